#pragma once

// The report of a whole game install: the game folder, what it shows of a loader,
// every copy of Strobara where loaders look, each copy's fate, data file, drop-ins
// and last log. Found first, as data; then told by one printer, the verdict first
// and last.

#include "DataFile.h"
#include "GameExe.h"
#include "LastLog.h"
#include "Listed.h"
#include "Loaders.h"
#include "StartingGame.h"

#include <cstdio>
#include <string>
#include <vector>

// What the player most likely meant when a folder has no Strobara.dat: a
// Strobara.dat.txt (or .bak, ...) or a Strobara.txt in it, and whether it is saved
// as UTF-16 (Notepad's "Unicode", the other common slip).
struct NearMiss {
    std::string name; // "" for none
    bool utf16 = false;
};
[[nodiscard]] std::vector<NearMiss> FindNearMisses(const Listings& listings,
                                                   const std::string& folder);
// `shown` names the folder in the report ("" for none).
void PrintNearMisses(const std::vector<NearMiss>& misses, const std::string& shown, std::FILE* out);

// What the install report found; its value is the checker's exit code.
enum class InstallVerdict {
    Loads = 0,          // a loader loads Strobara, and every vehicle listed gets a siren
    WontLoad = 1,       // it will not load, may not, or shows its box
    NothingToCheck = 2, // no copy of Strobara.asi
};

// A file a copy reads, as the report names it, and the one it stands in for.
struct CopyData {
    std::string path;
    std::string shown;
    std::string standsInFor; // Ultimate ASI Loader's update folder redirects it
};

// One copy of Strobara, by its content, whatever its name.
struct CopyFinding {
    std::string folder; // whole
    std::string file;   // its name: Strobara.asi, or a renamed copy
    std::string shown;  // relative to the game folder
    CopyLoad load;
    CopyData data, log;
    bool dataIsFolder = false;
    DataFileFindings dataFile;
    bool dataRead = false;             // dataFile holds what the module makes of it
    std::vector<std::string> moveHere; // data files elsewhere that are this copy's
    std::vector<NearMiss> nearMisses;  // when it has no data file
    LogFindings lastLog;               // of its Strobara.log
};

// Why the install works or not, as the first and the last line say it.
enum class InstallCause {
    Works,
    WorksWithBox,    // one works, a later copy shows the box
    NoCopy,          // no copy where a loader looks
    GameNotPatched,  // Strobara leaves this game as it is
    NoCopyLoaded,    // no loader loads any copy
    TwoAsiLoaders,   // every plug-in is loaded twice
    LoaderUncertain, // the loader runs only if something else loads it
    ListUntried,     // longer than any list tried in the game
    CopyRefuses,     // the copies loaded all refuse: the first one's reason
    GameFaults,      // Ultimate ASI Loader meets a plug-in named like a device
    WineTakesItsOwn, // under Wine, Wine's own DLL of the loader's name loads instead
};

// What decides the cause, in the order it is asked: the first that holds wins.
struct CauseFacts {
    bool winesOwn = false; // Wine loads its own DLL of the name the loader has
    bool faults = false;   // a loader meets a plug-in named like a device
    bool patched = false;  // Strobara patches the game
    bool anyRun = false;   // a loader takes some copy
    bool twoAsiLoaders = false;
    bool works = false;           // a copy's load completes
    bool loaderUncertain = false; // the loader runs only if something else loads it
    bool untried = false;         // the working copy's list is longer than any tried
    bool box = false;             // a later copy shows the box
};
[[nodiscard]] InstallCause CauseOf(const CauseFacts& facts);

// A plug-in named like a Windows device (CON.asi): Windows opens the device for
// it, so nothing reads it; what the loader that takes its folder does with it.
struct DevicePlugin {
    std::string shown;  // relative to the game folder (or a folder's, so named)
    std::string device; // CON, COM1, ...
    CopyLoader loader = CopyLoader::None;
};

// A copy of Strobara in a folder no loader reads, by its name: where it is, and
// where to move it.
struct DeepCopy {
    std::string shown;  // the copy, relative to the game folder
    std::string moveTo; // the folder to move it and its data file into ("" the game folder)
};

struct InstallFindings {
    std::string game;
    // A folder nearer the checker that holds gta_sa.exe but no data folder, passed
    // over for the game's; "" for none.
    std::string otherExeFolder;
    std::string exeName;
    GameExe exe;
    bool patched = false; // Strobara patches this executable
    Loaders loaders;
    // Mod Loader: its folder, whether it is there to run, the profile it takes.
    std::string modloader;
    bool modLoaderInstalled = false;
    std::string profile, unknownProfile;
    ProfileSource profileSource = ProfileSource::Default;
    std::string profileModule;        // the module that chose it (UseIfModule)
    unsigned codePage = 0;            // the ANSI code page Mod Loader reads names in
    bool modNamesBeyondAscii = false; // a name under modloader the code page decides on
    // Profiles a module not known to be loaded would choose: {profile, module}.
    std::vector<std::pair<std::string, std::string>> useIfModule;
    bool commandLineAssumed = false;
    // Under Wine: where the game runs, and what Wine does with the loader's DLL
    // when Wine has one of its name (`wineLoader`, "" when it has none).
    WinePlace winePlace = WinePlace::NotWine;
    std::string winePrefix, wineAppId, wineLoader;
    WineLoads wineLoads = WineLoads::GameFolders;
    bool wineOverridden = false; // an override decides; then `wineOverride` is it
    WineOverride wineOverride;
    std::vector<CopyFinding> copies; // in the order the loaders take them
    std::vector<DevicePlugin> devicePlugins;
    // Folders a loader would read whose name Windows keeps for a device: none can
    // be listed, so nothing in them is read.
    std::vector<DevicePlugin> deviceFolders; // no loader named
    // Where no loader finds a copy: copies deeper than they look, by their name.
    std::vector<DeepCopy> deepCopies;

    // What becomes of the vehicles the player listed, when a copy works.
    ListedVehicles listed;

    int working = -1;       // the copy that works
    int boxing = -1;        // the first copy that shows the box
    int firstRefusing = -1; // the first loaded copy whose load is refused
    InstallCause cause = InstallCause::NoCopy;
    InstallVerdict verdict = InstallVerdict::NothingToCheck;
};

// A data file the player gives alone, and its name as they gave it.
struct AskedFile {
    std::string path;
    std::string shown;
};

// Finds what the game will do with every copy: the install report's answers,
// which every check asks. `asked`: a data file whose copy's reading is wanted
// whatever that copy's fate, named as given. May throw std::bad_alloc.
[[nodiscard]] InstallFindings FindInstall(const StartingGame& game,
                                          const AskedFile* asked = nullptr);

// What becomes of every vehicle the player listed, in the working copy's data file
// and lists, in those it passes over and in the data files of copies that do not
// run. May throw std::bad_alloc.
[[nodiscard]] ListedVehicles FindListed(const StartingGame& game, const InstallFindings& found);

// The copy whose data file is at `path` (the same file), or null.
[[nodiscard]] const CopyFinding* CopyOfDataFile(const InstallFindings& found,
                                                const std::string& path);
// The copy whose search reads the mods' lists: the one that works, else the first
// whose data file was read (as if a loader loaded it); null for none.
[[nodiscard]] const CopyFinding* ReadingCopy(const InstallFindings& found);

// The verdict, in one line: the report's first and its last.
[[nodiscard]] std::string InstallVerdictLine(const InstallFindings& found);
// Why Strobara does not read a copy's data file: "this copy does not run".
[[nodiscard]] std::string NotReadWords(const CopyFinding& copy);

// Tells the findings: the verdict, the game, the loaders, the copies, each copy's
// files, the verdict again.
void PrintInstall(const InstallFindings& found, std::FILE* out);
// The line of a copy alone, as the install report tells it.
void PrintCopy(const InstallFindings& found, const CopyFinding& copy, std::FILE* out);
