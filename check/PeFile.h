#pragma once

// A Windows image read from the bytes of a file: the game's executable and the
// DLLs players put beside it. Hostile bytes: every offset and length is the
// file's own, and checked.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The file's bytes, at most `most` of them, and its whole size; false when it
// can't be opened or a read fails.
[[nodiscard]] bool ReadFileBytes(const std::string& path, std::size_t most,
                                 std::vector<char>* bytes, std::uint64_t* size);

// The bytes of a Windows image, at most `most` of them, up to the end of its last
// section's data: what a download or a tool appends after that is no part of the
// image, and is not read. A file that is no image is read no further than the
// start that shows it. One open and its reads: thousands of plug-ins are read so.
[[nodiscard]] bool ReadImageBytes(const std::string& path, std::size_t most,
                                  std::vector<char>* bytes);

enum class PeVerdict {
    Read,         // a 32-bit Windows image whose headers are in the file
    NoExecutable, // not a Windows image at all
    Not32Bit,     // a Windows image, but not a 32-bit one
    CutShort,     // its headers end past the end of the file
};

struct PeSection {
    std::uint32_t address = 0, virtualSize = 0, rawSize = 0, rawOffset = 0, characteristics = 0;
};

// The headers and the section table of an image in memory; the bytes stay the
// caller's.
class PeFile {
  public:
    explicit PeFile(const std::vector<char>& bytes);
    // It keeps a reference to the bytes: a temporary would be gone at once.
    explicit PeFile(std::vector<char>&& bytes) = delete;

    [[nodiscard]] PeVerdict Verdict() const { return verdict; }
    // A section's data ends past the end of the file; it is cut to what is there.
    [[nodiscard]] bool SectionsCutShort() const { return sectionsCut; }
    // Where the last section's data ends in the file, as the section table says.
    [[nodiscard]] std::uint64_t DataEnd() const { return dataEnd; }
    [[nodiscard]] std::uint32_t ImageBase() const { return imageBase; }
    [[nodiscard]] const std::vector<PeSection>& Sections() const { return sections; }
    [[nodiscard]] const std::vector<char>& Bytes() const { return bytes; }
    // Whether the optional header holds the count of data directories.
    [[nodiscard]] bool HasDirectories() const { return directoriesAt != 0; }
    // The address of a data directory (0 the exports, 1 the imports, 2 the
    // resources); 0 when the image has none.
    [[nodiscard]] std::uint32_t Directory(std::uint32_t index) const;

    [[nodiscard]] bool U32(std::uint64_t offset, std::uint32_t* value) const;
    [[nodiscard]] std::uint32_t U16(std::uint64_t offset) const; // 0 past the end
    // The file offset of an address relative to the image; false outside the
    // sections' file data.
    [[nodiscard]] bool Offset(std::uint32_t rva, std::uint64_t* offset) const;
    // A zero-ended ASCII text at an address, at most `most` bytes.
    [[nodiscard]] std::string Text(std::uint32_t rva, std::size_t most = 256) const;
    // A 32-bit value at an address of the loaded image, read where the section table
    // puts it in the file; false where the file holds no data for it.
    [[nodiscard]] bool ImageValue(std::uint32_t address, std::uint32_t* value) const;

  private:
    const std::vector<char>& bytes;
    PeVerdict verdict = PeVerdict::NoExecutable;
    bool sectionsCut = false;
    std::uint64_t dataEnd = 0;
    std::uint32_t imageBase = 0;
    std::uint64_t directoriesAt = 0;
    std::uint32_t directoryCount = 0;
    std::vector<PeSection> sections;
};

// What the checker reads of a DLL: its exports, imports and version strings.
struct PeImage {
    bool read = false; // a 32-bit PE image whose headers are in the file
    std::vector<std::string> exports;
    std::vector<std::string> imports;           // DLL names, as written
    std::map<std::string, std::string> version; // the version resource's strings
    bool vorbisHookedMark = false;              // "vorbishooked" in ASCII, any case
};

// The names of the DLLs an image imports, as written.
std::vector<std::string> ImportsOf(const PeFile& image);
// Its version resource's strings.
std::map<std::string, std::string> VersionOf(const PeFile& image);

PeImage ReadPeImage(const std::string& path);
// The same from the file's bytes.
PeImage ReadPeBytes(const std::vector<char>& bytes);
