#pragma once

// Game folders as players lay them out, written to the disk for one row of the
// checker's table: each file's bytes, or what it is (the module, a loader's DLL, a
// link, a device), and how old it is.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace install {

// Where the builder takes the files it copies: the module, the DLLs that stand in
// for loaders and other DLLs players have, the example data file.
struct Sources {
    std::string module;
    std::string fixtures;
    std::string example;
};
// Set once, from the test program's command line.
Sources& TheSources();

enum class Kind {
    Bytes,
    Folder,
    Module,
    ModuleWithoutFileName,
    ModuleWithLoopedResources,
    ModuleWithZeros,
    ModuleCut,
    Fixture,
    Example,
    GameExe,
    GameExeWithoutSite,
    GameExeWithShortSite,
    Utf16,
    LinkTo,
    HardLinkTo,
    DevZero,
    Fifo,
};

struct Content {
    Kind kind = Kind::Bytes;
    // The bytes; the fixture's name; the text to save as UTF-16; a link's target.
    std::string text;
    std::uint64_t number = 0;

    Content(const char* bytes) : text(bytes) {}
    Content(std::string bytes) : text(std::move(bytes)) {}
    Content(Kind k, std::string t = "", std::uint64_t n = 0)
        : kind(k), text(std::move(t)), number(n) {}
};

inline Content Folder() {
    return {Kind::Folder};
}
// The module as it ships.
inline Content Module() {
    return {Kind::Module};
}
// The module whose version resource names no file: its OriginalFilename key
// damaged, as a broken tool leaves it.
inline Content ModuleWithoutFileName() {
    return {Kind::ModuleWithoutFileName};
}
// The module whose resource root's version entry points back at the root itself,
// as a broken tool leaves it: no version resource can be read from it.
inline Content ModuleWithLoopedResources() {
    return {Kind::ModuleWithLoopedResources};
}
// The module with so many zero bytes appended, as a broken tool leaves it.
inline Content ModuleWithZeros(std::uint64_t count) {
    return {Kind::ModuleWithZeros, "", count};
}
// The module's first 4 KiB, as a download that broke off leaves it.
inline Content ModuleCut() {
    return {Kind::ModuleCut};
}
// A DLL of the build's fixtures: ual, silent, gamevorbis, enb, reshade.
inline Content Fixture(const char* name) {
    return {Kind::Fixture, name};
}
// The example data file of the demo and the release.
inline Content ExampleFile() {
    return {Kind::Example};
}
// The least executable of a release (see GameExeBytes), its release mark at this
// address.
inline Content GameExe(std::uint32_t markAddress = 0x82457C) {
    return {Kind::GameExe, "", markAddress};
}
// Its code section not executable: no code at the siren query.
inline Content GameExeWithoutSite() {
    return {Kind::GameExeWithoutSite};
}
// Its code ends two bytes into the siren query: the jump's other three lie past it.
inline Content GameExeWithShortSite() {
    return {Kind::GameExeWithShortSite};
}
// Text (UTF-8 here) saved as UTF-16 with its mark, as Notepad's "Unicode" saves it.
inline Content Utf16(std::string text) {
    return {Kind::Utf16, std::move(text)};
}
// A symbolic or a hard link to another path of the same folder.
inline Content LinkTo(std::string path) {
    return {Kind::LinkTo, std::move(path)};
}
inline Content HardLinkTo(std::string path) {
    return {Kind::HardLinkTo, std::move(path)};
}
// A symbolic link to /dev/zero: a "file" that never ends.
inline Content DevZero() {
    return {Kind::DevZero};
}
inline Content Fifo() {
    return {Kind::Fifo};
}

enum class Age { Now, TwoHours };

struct File {
    std::string path; // relative, '/' between folders
    Content content;
    Age age = Age::Now;
};

struct Install {
    // A game: gta_sa.exe (GameExe) first, then Ultimate ASI Loader as dinput8.dll
    // when `loader`; the files after them, in order (a file may replace either).
    bool game = false;
    bool loader = false;
    std::vector<File> files;
    // The folder under the row's own folder that the files go in ("" for itself).
    std::string root;

    Install Under(std::string folder) const {
        Install moved = *this;
        moved.root = std::move(folder);
        return moved;
    }
};

// Only the files.
inline Install Files(std::vector<File> files) {
    return {false, false, std::move(files), ""};
}
// A game, with Ultimate ASI Loader as dinput8.dll, as most installs have it.
inline Install Game(std::vector<File> files) {
    return {true, true, std::move(files), ""};
}
inline Install GameWithoutLoader(std::vector<File> files) {
    return {true, false, std::move(files), ""};
}

// The least an executable of a release is: a 32-bit PE image based at 0x400000
// whose first section (0x424000 to 0x426000) holds the release mark and the import
// table of the DLLs the game loads itself (vorbisFile.dll, dinput8.dll, d3d9.dll),
// and whose second is code at 0x6D8000 to 0x6D9000, where the siren query is.
std::string GameExeBytes(std::uint32_t markAddress = 0x82457C);

// Writes the install into `folder` (which exists); the error, or "".
std::string Write(const Install& install, const std::string& folder);

} // namespace install
