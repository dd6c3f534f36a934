#pragma once

// The list rule's steps and what the search knows of a game before it walks, for
// the search (DropIns.cpp) and the judge of one list (ListJudge.cpp), which take
// the same steps. Each step is one decision, of Mod Loader's or of Strobara's own,
// at one name on the way from the game folder to a list: it goes on (File), or it
// stops there as a drop-in of that kind, and why.

#include "strobara/DropIns.h"

#include <string>

namespace listrule {

struct Step {
    DropInKind kind = DropInKind::File;
    ModChoice choice;

    [[nodiscard]] bool GoesOn() const { return kind == DropInKind::File; }
};

// At a file whose name ends in .strobara, Strobara's: a name Windows keeps for a
// device is never opened (its read may never end); a folder of that name is no
// list; a path too long for the system's calls can't be opened.
[[nodiscard]] Step AtListFile(const std::string& path, const FolderEntry& entry);
// At a folder directly under modloader, Mod Loader's: its scan passes over a name
// that starts with '.' or '*'; then its selection decides (a name outside the
// code page among its reasons).
[[nodiscard]] Step AtMod(const ModSelection& selection, const std::string& name);
// At a folder inside a mod: Mod Loader's scan passes over a name that starts with
// '.' or '*' and can't enter one outside the code page; Windows can't list a
// folder named like a device; and Strobara looks inside only where the path
// leaves room for the listing's "\*".
[[nodiscard]] Step AtFolderInMod(const ModSelection& selection, const std::string& path,
                                 const FolderEntry& entry);
// At a list of a mod Mod Loader uses: Mod Loader's rule for the file by its path
// inside the mod, then Strobara's at the list.
[[nodiscard]] Step AtFileInMod(const ModSelection& selection, const std::string& path,
                               const FolderEntry& entry, const std::string& inMod);

// The path as the log shows it: relative to the game folder when inside it, its
// control characters escaped.
[[nodiscard]] std::string Shown(const std::string& path, const std::string& gameFolder);

// What the search knows of the game before it walks: the modloader folder, whether
// Mod Loader runs, and whether Strobara's own folder is a mod's.
struct Ground {
    std::string modloader;
    bool modloaderThere = false;
    FolderId root;
    ModPlace own;      // Strobara's own folder, under modloader or not
    bool mods = false; // the search reads the mods' lists
};
[[nodiscard]] Ground GroundOf(const std::string& ownFolder, const std::string& gameFolder,
                              const GameStart& start, const KnownGame& known);
// The settings the caller read for this folder, or read here into `readHere`.
[[nodiscard]] const ModLoaderSettings& SettingsFor(const Ground& ground, const GameStart& start,
                                                   const KnownGame& known,
                                                   const FolderLister& folders,
                                                   ModLoaderSettings* readHere);

} // namespace listrule
