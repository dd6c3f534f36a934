#pragma once

// The folder calls behind the drop-in search, with paths in UTF-8. The module
// points these at Windows, the Linux checker at its own; tests may swap in their
// own.

#include <cstdint>
#include <string>
#include <vector>

// A folder by what it is on its volume, not by the path that led to it.
struct FolderId {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    // Volumes without a drive letter under Wine all have serial 0: the creation
    // time tells two folders with the same index apart there.
    std::uint64_t created = 0;

    bool operator<(const FolderId& other) const {
        if (volume != other.volume)
            return volume < other.volume;
        if (index != other.index)
            return index < other.index;
        return created < other.created;
    }
    bool operator==(const FolderId& other) const {
        return volume == other.volume && index == other.index && created == other.created;
    }
};

struct FolderEntry {
    std::string name;
    bool folder = false;
    bool reparsePoint = false; // a junction or a symbolic link (a Unix link under Wine)
    std::uint64_t size = 0;
    FolderId id; // of a folder, as far as the listing tells (the volume's left to the caller)
};

struct FolderOs {
    char separator;
    // How many UTF-16 units longer the game's own path to a file may be than the one
    // these calls take: 0 on Windows. Under Wine, Linux's "/x" is "Z:\x", or far
    // shorter under a prefix's drive_c: a path that close to the limit may or may
    // not be too long in the game.
    unsigned pathSlack;
    // The folders and the files whose name ends in .strobara (any case) in the folder;
    // others may come too. False when the folder can't be listed.
    bool (*list)(const std::string& folder, std::vector<FolderEntry>* entries);
    // Every entry of the folder but . and .., each folder with its id: for the
    // checker, which looks for more than drop-ins.
    bool (*listAll)(const std::string& folder, std::vector<FolderEntry>* entries);
    // Only the entries whose name ends in .strobara: cheap in a folder of many files.
    bool (*listDropIns)(const std::string& folder, std::vector<FolderEntry>* entries);
    bool (*identify)(const std::string& folder, FolderId* id);
    // The path with its last name as it stands on the disk, whatever the case it was
    // given in (as Windows finds it); the path itself when there is none.
    std::string (*onDisk)(const std::string& path);
    std::string (*currentFolder)(); // full path
    std::string (*mainFolder)();    // of the process's main executable
    // Compares names as Windows does, case-blind (folded to upper case): <0, 0, >0.
    int (*compareNames)(const std::string& a, const std::string& b);
    // A name as the system's ANSI calls give it (see GameStart), in that code page
    // (0: the system's own, as the module meets names).
    bool (*inCodePage)(unsigned codePage, const std::string& utf8, std::string* ansi);
};

extern FolderOs g_folderOs;
