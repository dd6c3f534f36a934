/*
 * Lays out one test folder on the disk from a list of files, some copied from the paths in
 * TheSources, some built in memory, some links or devices. Write puts the list in order and hands
 * each entry to WriteOne, which takes its bytes from ModuleBytes, GameExeBytes or AsUtf16 where
 * the kind needs them. Errors travel back as text, "" meaning none, and the first one ends the
 * work. TheSources must be filled before a kind that copies from it is written.
 */
#include "Install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace install {

Sources& TheSources() {
    static Sources sources;
    return sources;
}

namespace {

// Overwrites in place. The bytes must fit inside the image: past its end the string would grow,
// and an offset beyond the end throws. A plain literal stops at its first zero byte, so callers
// with zeros inside pass a length.
void Put(std::string& image, std::size_t offset, const std::string& bytes) {
    image.replace(offset, bytes.size(), bytes);
}

// Lowest byte first, as PE fields are stored: 0x2D8000 becomes 00 80 2D 00.
std::string Word(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// UTF-8 to UTF-16LE; the rows hold only well-formed text.
std::string AsUtf16(const std::string& text) {
    std::string out = "\xff\xfe";
    auto unit = [&out](std::uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes; its remaining low bits start the
        // code, and each following byte adds six more.
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        std::uint32_t code = length == 1   ? byte
                             : length == 2 ? byte & 0x1F
                             : length == 3 ? byte & 0x0F
                                           : byte & 0x07;
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        // Beyond 16 bits a character takes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

// at() throws std::out_of_range when a field lies past the end, and nothing here catches it, so a
// module too short for its headers ends Write by exception.
std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}
std::uint32_t U16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes.at(at)) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8;
}

// Points the version entry (type 16) of the image's resource root at the root.
bool LoopResources(std::string& image) {
    // The file offset of the PE header stands at 0x3C. From that header, the section count is at
    // 6, the optional header's size at 20 and the optional header itself at 24; the section table
    // follows it. The 96 below is where the data directories start in a 32-bit image.
    const std::size_t pe = U32(image, 0x3C);
    const std::size_t sections = U16(image, pe + 6);
    const std::size_t optional = pe + 24;
    const std::size_t table = optional + U16(image, pe + 20);
    const std::uint32_t resources = U32(image, optional + 96 + 2 * 8); // data directory 2
    for (std::size_t i = 0; i < sections; ++i) {
        const std::size_t header = table + 40 * i;
        const std::uint32_t address = U32(image, header + 12);
        const std::uint32_t size = U32(image, header + 16);
        // The directory gives an address in memory, so the section that holds it must be found to
        // get a file offset. With a section at 0x5000 stored at 0x3000, resources at 0x5010 lie at
        // 0x3010 in the file.
        if (resources < address || resources >= address + size)
            continue;
        const std::size_t root = U32(image, header + 20) + (resources - address);
        // A resource directory has a 16-byte header, ending in the counts of named and numbered
        // entries, then 8 bytes per entry. Named entries have their top bit set, so they can't be
        // mistaken for type 16.
        const std::size_t entries = U16(image, root + 12) + U16(image, root + 14);
        for (std::size_t e = 0; e < entries; ++e) {
            const std::size_t entry = root + 16 + 8 * e;
            if (U32(image, entry) == 16) {
                // The top bit marks a subdirectory and the rest is its offset from the root, here
                // 0. A reader that goes down this entry meets the root's entries again.
                Put(image, entry + 4, Word(0x80000000)); // a directory, at the root
                return true;
            }
        }
    }
    return false;
}

// The module's bytes, as the content asks for them.
std::string ModuleBytes(const Content& content, std::string& error) {
    std::string bytes;
    if (!ReadWhole(TheSources().module, bytes)) {
        error = "no module at " + TheSources().module;
        return bytes;
    }
    switch (content.kind) {
    case Kind::ModuleWithoutFileName: {
        // The key in UTF-16LE, 16 characters in 32 bytes; the length is given because of the
        // zeros.
        const std::string key("O\0r\0i\0g\0i\0n\0a\0l\0F\0i\0l\0e\0n\0a\0m\0e\0", 32);
        std::string damaged = key;
        // Byte 30 is the low half of the last letter. The key keeps its length, so the sizes and
        // offsets around it still hold, and the search below can go on from the same place without
        // finding it again.
        damaged[30] = 'X';
        for (std::size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at))
            bytes.replace(at, key.size(), damaged);
        break;
    }
    case Kind::ModuleWithLoopedResources:
        if (!LoopResources(bytes))
            error = "the module has no version resource to loop";
        break;
    case Kind::ModuleWithZeros:
        bytes.append(content.number, '\0');
        break;
    case Kind::ModuleCut:
        bytes.resize(4096);
        break;
    default:
        break;
    }
    return bytes;
}

std::string WriteOne(const File& file, const fs::path& folder, const std::string& rowFolder) {
    const fs::path path = folder / file.path;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // A later file may take the path of an earlier one. Without the removal, writing would go
    // through an old link into its target, and copying or linking would fail on the existing name.
    fs::remove(path, ec);
    std::string error;
    const Content& content = file.content;
    switch (content.kind) {
    case Kind::Bytes: {
        // "{G}" in a file's text is the row's folder: Lutris' settings name the
        // prefix by its whole path.
        std::string text = content.text;
        // Filled with the row's folder, not with `folder`, which also includes the install's root.
        for (std::size_t at = text.find("{G}"); at != std::string::npos;
             at = text.find("{G}", at + rowFolder.size()))
            text.replace(at, 3, rowFolder);
        if (!WriteWhole(path, text))
            error = "can't write " + path.string();
        break;
    }
    case Kind::Folder:
        fs::create_directories(path, ec);
        break;
    case Kind::Module:
    case Kind::ModuleWithoutFileName:
    case Kind::ModuleWithLoopedResources:
    case Kind::ModuleWithZeros:
    case Kind::ModuleCut: {
        std::string bytes = ModuleBytes(content, error);
        if (error.empty() && !WriteWhole(path, bytes))
            error = "can't write " + path.string();
        break;
    }
    case Kind::Fixture: {
        // Each fixture's folder holds its one DLL.
        const fs::path dir = fs::path(TheSources().fixtures) / content.text;
        fs::path dll;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().extension() == ".dll")
                dll = entry.path();
        // A missing fixture folder leaves `dll` empty too, as the iterator then starts at its end.
        if (dll.empty() || !fs::copy_file(dll, path, ec))
            error = "no fixture DLL in " + dir.string();
        break;
    }
    case Kind::Example:
        if (!fs::copy_file(TheSources().example, path, ec))
            error = "no example file at " + TheSources().example;
        break;
    case Kind::GameExe:
        WriteWhole(path, GameExeBytes(static_cast<std::uint32_t>(content.number)));
        break;
    case Kind::GameExeWithoutSite: {
        std::string image = GameExeBytes();
        // 0x160 is the second section's header and 36 the place of its flags there; the new value
        // is readable, writable data without the execute bit.
        Put(image, 0x160 + 36, Word(0xC0000040)); // data, not code
        WriteWhole(path, image);
        break;
    }
    case Kind::GameExeWithShortSite: {
        std::string image = GameExeBytes();
        // The code's four bytes start at 0x470 in the section, so this size takes in the first
        // two. The others stay in the file, outside the section.
        Put(image, 0x160 + 16, Word(0x472)); // the code's raw size
        WriteWhole(path, image);
        break;
    }
    case Kind::Utf16:
        WriteWhole(path, AsUtf16(content.text));
        break;
    case Kind::LinkTo:
        fs::create_symlink(folder / content.text, path, ec);
        break;
    case Kind::HardLinkTo:
        // Unlike a symbolic link, a hard link needs its target to exist, so the target must come
        // earlier in the list.
        fs::create_hard_link(folder / content.text, path, ec);
        break;
    case Kind::DevZero:
        fs::create_symlink("/dev/zero", path, ec);
        break;
    case Kind::Fifo:
        if (mkfifo(path.c_str(), 0644) != 0)
            error = "can't make the FIFO " + path.string();
        break;
    }
    // Picks up what the filesystem calls left in `ec`, unless a case has already given a message
    // of its own.
    if (error.empty() && ec)
        error = path.string() + ": " + ec.message();
    // Done last, since writing would make the file new again. A folder aged here becomes new once
    // a later file is put into it.
    if (error.empty() && file.age == Age::TwoHours) {
        struct timeval now;
        gettimeofday(&now, nullptr);
        struct timeval times[2] = {now, now};
        times[0].tv_sec -= 7200;
        times[1].tv_sec -= 7200;
        // lutimes sets the times of a link itself, not of its target, which for DevZero would be
        // the device.
        if (lutimes(path.c_str(), times) != 0)
            error = "can't age " + path.string();
    }
    return error;
}

} // namespace

// The file is laid out as headers to 0x200, the first section to 0x2200 and the code to 0x3200,
// which is 12800. Sections keep their addresses relative to the image base, so file offset 0x200
// is 0x824000 in memory. The fields left at zero are not filled in.
std::string GameExeBytes(std::uint32_t markAddress) {
    std::string image(12800, '\0');
    Put(image, 0, "MZ");
    Put(image, 0x3C, "\x40");
    Put(image, 0x40, std::string("PE\0\0\x4c\x01\x02\0", 8));
    // The optional header's size, 0xE0, puts the section table at 0x58 + 0xE0 = 0x138; 0x10B marks
    // a 32-bit image.
    Put(image, 0x54, std::string("\xe0\0\x02\x01\x0b\x01", 6));
    Put(image, 0x74, Word(0x400000));              // image base
    Put(image, 0xB4, Word(16));                    // data directories
    Put(image, 0xC0, Word(0x424100) + Word(0x50)); // the import table
    Put(image, 0x138, std::string(".relmark", 8)); // the first section
    Put(image, 0x140, Word(0x2000) + Word(0x424000) + Word(0x2000) + Word(0x200));
    Put(image, 0x160, std::string(".game\0\0\0", 8)); // the code
    Put(image, 0x168, Word(0x1000) + Word(0x2D8000) + Word(0x1000) + Word(0x2200));
    Put(image, 0x160 + 36, Word(0x60000020));                 // code, executable
    // The default 0x82457C falls at file offset 0x77C. Addresses from 0x824000 to 0x825FFC keep
    // the mark inside the first section.
    Put(image, 0x200 + markAddress - 0x824000, Word(0x94BF)); // the release mark
    // Three import descriptors (only their names are read), then an empty one.
    Put(image, 0x300 + 12, Word(0x424200));
    // Descriptors are 20 bytes long with the name's address at 12, hence 12, 32 and 52. The names
    // start at 0x424200, and "vorbisFile.dll" with its zero takes 15 bytes, so the second is at
    // 0x42420F.
    Put(image, 0x300 + 32, Word(0x42420F));
    Put(image, 0x300 + 52, Word(0x42421B));
    Put(image, 0x400, std::string("vorbisFile.dll\0dinput8.dll\0d3d9.dll\0", 36));
    // In memory this is 0x400000 + 0x2D8000 + 0x470 = 0x6D8470.
    Put(image, 0x2200 + 0x470, "\x55\x8b\xec\xc3"); // push ebp; mov ebp, esp; ret
    return image;
}

std::string Write(const Install& install, const std::string& folder) {
    const fs::path root = fs::path(folder) / install.root;
    std::error_code ec;
    fs::create_directories(root, ec);
    std::vector<File> files;
    if (install.game)
        files.push_back({"gta_sa.exe", GameExe()});
    if (install.loader)
        files.push_back({"dinput8.dll", Fixture("ual")});
    // The row's files come last, so one named gta_sa.exe or dinput8.dll replaces the standard one.
    files.insert(files.end(), install.files.begin(), install.files.end());
    for (const File& file : files) {
        std::string error = WriteOne(file, root, folder);
        // Files written before the failure stay on the disk.
        if (!error.empty())
            return error;
    }
    return "";
}

} // namespace install
