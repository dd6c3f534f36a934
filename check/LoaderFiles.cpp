#include "LoaderFiles.h"

#include "GameExe.h"

#include <algorithm>
#include <cstring>

namespace {

// Far larger than any loader or game executable; a larger file is read no further.
constexpr std::size_t LargestImage = 64 * 1024 * 1024;

struct Section {
    std::uint32_t address = 0, virtualSize = 0, rawSize = 0, rawOffset = 0;
};

class Image {
  public:
    explicit Image(const std::vector<char>& bytes) : bytes(bytes) {}

    [[nodiscard]] bool U32(std::uint64_t offset, std::uint32_t* value) const {
        if (offset + 4 > bytes.size())
            return false;
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
        *value = at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
                 std::uint32_t{at[3]} << 24;
        return true;
    }

    [[nodiscard]] std::uint32_t U16(std::uint64_t offset) const {
        if (offset + 2 > bytes.size())
            return 0;
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
        return at[0] | std::uint32_t{at[1]} << 8;
    }

    // The file offset of an address relative to the image; false outside the
    // sections' file data.
    [[nodiscard]] bool Offset(std::uint32_t rva, std::uint64_t* offset) const {
        for (const Section& section : sections) {
            const std::uint32_t into = rva - section.address;
            if (rva >= section.address && into < section.rawSize) {
                *offset = std::uint64_t{section.rawOffset} + into;
                return true;
            }
        }
        return false;
    }

    // A zero-ended ASCII text at an address, at most `most` bytes.
    std::string Text(std::uint32_t rva, std::size_t most = 256) const {
        std::uint64_t at = 0;
        std::string text;
        if (!Offset(rva, &at))
            return text;
        while (at < bytes.size() && bytes[at] != '\0' && text.size() < most)
            text += bytes[at++];
        return text;
    }

    bool Headers(std::uint32_t* directories, std::uint64_t* directory) {
        std::uint32_t pe = 0, signature = 0;
        if (bytes.size() < 0x40 || bytes[0] != 'M' || bytes[1] != 'Z' || !U32(0x3C, &pe) ||
            !U32(pe, &signature) || signature != 0x00004550)
            return false;
        const std::uint64_t file = std::uint64_t{pe} + 4;
        const std::uint64_t optional = file + 20;
        if (U16(file) != 0x14C || U16(optional) != 0x10B)
            return false;
        const std::uint32_t count = U16(file + 2);
        const std::uint64_t table = optional + U16(file + 16);
        if (count > 96 || table + 40ull * count > bytes.size() || !U32(optional + 92, directories))
            return false;
        *directory = optional + 96;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t at = table + 40ull * i;
            Section section;
            if (!U32(at + 8, &section.virtualSize) || !U32(at + 12, &section.address) ||
                !U32(at + 16, &section.rawSize) || !U32(at + 20, &section.rawOffset))
                return false;
            if (std::uint64_t{section.rawOffset} + section.rawSize > bytes.size())
                section.rawSize = static_cast<std::uint32_t>(
                    bytes.size() > section.rawOffset ? bytes.size() - section.rawOffset : 0);
            sections.push_back(section);
        }
        return true;
    }

    const std::vector<char>& bytes;
    std::vector<Section> sections;
};

// UTF-16 at a file offset, up to its zero: the text and where it ends.
std::string Utf16Ascii(const Image& image, std::uint64_t at, std::uint64_t end,
                       std::uint64_t* after) {
    std::string text;
    while (at + 2 <= end) {
        const std::uint32_t unit = image.U16(at);
        at += 2;
        if (unit == 0)
            break;
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    *after = at;
    return text;
}

std::uint64_t Aligned(std::uint64_t at) {
    return (at + 3) & ~std::uint64_t{3};
}

// The strings of a version resource block and its children (VS_VERSIONINFO,
// StringFileInfo, StringTable, String), every length checked.
void VersionBlock(const Image& image, std::uint64_t at, std::uint64_t end, int depth,
                  std::map<std::string, std::string>* strings) {
    while (depth < 6 && at + 6 <= end) {
        const std::uint32_t length = image.U16(at);
        const std::uint32_t valueLength = image.U16(at + 2);
        const std::uint32_t type = image.U16(at + 4);
        if (length < 6 || at + length > end)
            return;
        const std::uint64_t blockEnd = at + length;
        std::uint64_t after = 0;
        const std::string key = Utf16Ascii(image, at + 6, blockEnd, &after);
        std::uint64_t value = Aligned(after);
        if (depth == 3 && type == 1 && valueLength > 0) {
            std::uint64_t ignored = 0;
            (*strings)[key] = Utf16Ascii(image, value, blockEnd, &ignored);
        } else {
            // A binary value (the fixed file info) is counted in bytes, a text one in
            // characters; the children follow it.
            const std::uint64_t valueBytes = type == 1 ? 2ull * valueLength : valueLength;
            const std::uint64_t children = Aligned(value + valueBytes);
            if (depth == 0 || key == "StringFileInfo" || depth == 2)
                VersionBlock(image, children, blockEnd, depth + 1, strings);
        }
        at = Aligned(blockEnd);
    }
}

// The first resource entry below a resource directory: by id when given, else the
// first there is. Its offset within the resource section.
bool ResourceEntry(const Image& image, std::uint64_t base, std::uint64_t directory, int id,
                   std::uint32_t* entry) {
    const std::uint32_t named = image.U16(directory + 12);
    const std::uint32_t numbered = image.U16(directory + 14);
    for (std::uint32_t i = 0; i < named + numbered && i < 4096; ++i) {
        std::uint32_t name = 0, offset = 0;
        if (!image.U32(directory + 16 + 8ull * i, &name) ||
            !image.U32(directory + 20 + 8ull * i, &offset))
            return false;
        if (id < 0 || name == static_cast<std::uint32_t>(id)) {
            *entry = offset;
            return true;
        }
    }
    static_cast<void>(base);
    return false;
}

void ReadVersion(const Image& image, std::uint32_t rva, PeImage* pe) {
    std::uint64_t base = 0;
    if (rva == 0 || !image.Offset(rva, &base))
        return;
    // Type 16 (a version), then its first name, then its first language.
    std::uint64_t directory = base;
    std::uint32_t entry = 0;
    for (int level = 0; level < 3; ++level) {
        if (!ResourceEntry(image, base, directory, level == 0 ? 16 : -1, &entry))
            return;
        const bool deeper = (entry & 0x80000000u) != 0;
        if (deeper != (level < 2))
            return;
        directory = base + (entry & 0x7FFFFFFFu);
    }
    std::uint32_t dataRva = 0, size = 0;
    std::uint64_t data = 0;
    if (!image.U32(directory, &dataRva) || !image.U32(directory + 4, &size) ||
        !image.Offset(dataRva, &data))
        return;
    VersionBlock(image, data, std::min<std::uint64_t>(data + size, image.bytes.size()), 0,
                 &pe->version);
}

void ReadExports(const Image& image, std::uint32_t rva, PeImage* pe) {
    std::uint64_t at = 0;
    std::uint32_t names = 0, table = 0;
    if (rva == 0 || !image.Offset(rva, &at) || !image.U32(at + 24, &names) ||
        !image.U32(at + 32, &table))
        return;
    std::uint64_t nameTable = 0;
    if (!image.Offset(table, &nameTable))
        return;
    for (std::uint32_t i = 0; i < names && i < 100000; ++i) {
        std::uint32_t name = 0;
        if (!image.U32(nameTable + 4ull * i, &name))
            return;
        pe->exports.push_back(image.Text(name));
    }
}

void ReadImports(const Image& image, std::uint32_t rva, PeImage* pe) {
    std::uint64_t at = 0;
    if (rva == 0 || !image.Offset(rva, &at))
        return;
    for (int i = 0; i < 1024; ++i, at += 20) {
        std::uint32_t name = 0;
        if (!image.U32(at + 12, &name) || name == 0)
            return;
        pe->imports.push_back(image.Text(name));
    }
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

[[nodiscard]] bool Has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

const char* const SilentsExports[] = {"ov_open_callbacks", "ov_clear",         "ov_time_total",
                                      "ov_time_tell",      "ov_read",          "ov_info",
                                      "ov_time_seek",      "ov_time_seek_page"};

std::string VersionString(const PeImage& pe, const char* key) {
    const auto found = pe.version.find(key);
    return found != pe.version.end() ? found->second : "";
}

} // namespace

const char* const UltimateAsiLoaderNames[] = {
    "d3d8.dll",      "d3d9.dll",      "d3d10.dll",      "d3d11.dll",     "d3d12.dll",
    "dxgi.dll",      "dinput.dll",    "dinput8.dll",    "ddraw.dll",     "dsound.dll",
    "msacm32.dll",   "msvfw32.dll",   "version.dll",    "wininet.dll",   "winmm.dll",
    "winhttp.dll",   "xlive.dll",     "vorbisfile.dll", "binkw32.dll",   "bink2w32.dll",
    "xinput1_1.dll", "xinput1_2.dll", "xinput1_3.dll",  "xinput1_4.dll", "xinput9_1_0.dll",
    "xinputuap.dll", nullptr};

PeImage ReadPeImage(const std::string& path) {
    std::vector<char> bytes;
    std::uint64_t size = 0;
    if (!ReadFileBytes(path, LargestImage, &bytes, &size))
        return PeImage();
    return ReadPeBytes(bytes);
}

PeImage ReadPeBytes(const std::vector<char>& bytes) {
    PeImage pe;
    Image image(bytes);
    std::uint32_t directories = 0;
    std::uint64_t directory = 0;
    if (!image.Headers(&directories, &directory))
        return pe;
    pe.read = true;
    std::uint32_t exports = 0, imports = 0, resources = 0;
    if (directories > 0)
        static_cast<void>(image.U32(directory, &exports));
    if (directories > 1)
        static_cast<void>(image.U32(directory + 8, &imports));
    if (directories > 2)
        static_cast<void>(image.U32(directory + 16, &resources));
    ReadExports(image, exports, &pe);
    ReadImports(image, imports, &pe);
    ReadVersion(image, resources, &pe);
    const char mark[] = "vorbishooked";
    const std::size_t length = sizeof mark - 1;
    for (std::size_t i = 0; i + length <= bytes.size() && !pe.vorbisHookedMark; ++i) {
        if ((bytes[i] | 0x20) == 'v' && Lower(std::string(bytes.data() + i, length)) == mark)
            pe.vorbisHookedMark = true;
    }
    return pe;
}

LoaderFile IdentifyLoaderFile(const std::string& path, const std::string& name) {
    LoaderFile file;
    file.name = name;
    const PeImage pe = ReadPeImage(path);
    if (!pe.read || pe.exports.empty())
        return file; // NotADll
    const std::string productName = VersionString(pe, "ProductName");
    const std::string internalName = VersionString(pe, "InternalName");
    // Not by its description alone: the loader's demo plug-ins share it.
    const bool ualVersion = productName.rfind("Ultimate-ASI-Loader", 0) == 0 ||
                            internalName.rfind("Ultimate-ASI-Loader", 0) == 0;
    const bool ualExports =
        Has(pe.exports, "IsUltimateASILoader") || Has(pe.exports, "GetMemoryModule") ||
        Has(pe.exports, "GetOverloadPathA") || Has(pe.exports, "GetOverloadPathW");
    const bool proxyOfAnother =
        Lower(name) == "vorbisfile.dll" && Has(pe.exports, "DirectInput8Create");
    if (ualVersion || ualExports || proxyOfAnother) {
        file.kind = LoaderKind::UltimateAsiLoader;
        file.version = VersionString(pe, "FileVersion");
        return file;
    }
    bool onlyVorbis = pe.exports.size() == 8;
    for (const char* exported : SilentsExports)
        onlyVorbis = onlyVorbis && Has(pe.exports, exported);
    if (onlyVorbis && pe.version.empty() && pe.vorbisHookedMark) {
        file.kind = LoaderKind::SilentsAsiLoader;
        return file;
    }
    const bool vorbis =
        std::count_if(pe.exports.begin(), pe.exports.end(),
                      [](const std::string& e) { return e.rfind("ov_", 0) == 0; }) >= 8;
    file.kind = Lower(name) == "vorbisfile.dll" && vorbis ? LoaderKind::GamesVorbis
                                                          : LoaderKind::NotALoader;
    file.product = !productName.empty() ? productName : VersionString(pe, "FileDescription");
    return file;
}
