#include "Install.h"

#include "CheckerOs.h"
#include "LastLog.h"
#include "Listings.h"
#include "PeFile.h"
#include "PeLayout.h"
#include "Walk.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/FolderWalk.h"
#include "strobara/ModLoader.h"
#include "strobara/ModuleMark.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// What the module makes of a copy's data file, in the game as the loaders leave
// it; for a copy no loader loads, as if one did.
[[nodiscard]] DataFileFindings DataFileOf(const StartingGame& game, const CopyFinding& copy) {
    return FindDataFile(game, game.Known(copy.load.fate != CopyFate::NotLoaded), copy.data.path,
                        copy.data.shown);
}

// A file a loader may take, and whether it is Strobara: by its name, or by its
// version resource whatever its name; and whether Windows can load it.
struct Candidate {
    bool strobara = false;
    bool plugin = false;
};

// Whether a section of initialized data holds the mark only Strobara carries.
[[nodiscard]] bool CarriesTheMark(const PeFile& image) {
    const std::string_view mark(ModuleMark, sizeof ModuleMark - 1);
    for (const PeSection& section : image.Sections()) {
        if ((section.characteristics & SectionInitializedData) == 0 ||
            section.rawSize < mark.size())
            continue;
        const std::string_view data(image.Bytes().data() + section.rawOffset, section.rawSize);
        if (data.find(mark) != std::string_view::npos)
            return true;
    }
    return false;
}

Candidate CandidateOf(const std::string& path, const std::string& name) {
    Candidate found;
    const bool named = SameName(name, "Strobara.asi");
    // A renamed copy is an image of Strobara's size, not a plug-in of megabytes:
    // those are not read through for their version. Bytes appended to an image are
    // no part of it, and cost nothing.
    constexpr std::size_t LargestRenamedCopy = 4 * 1024 * 1024;
    std::vector<char> bytes;
    if (!ReadImageBytes(path, named ? 64 * 1024 * 1024 : LargestRenamedCopy + 1, &bytes))
        return {named, false};
    if (!named && bytes.size() > LargestRenamedCopy)
        return {false, true};
    const PeFile image(bytes);
    found.plugin = image.Verdict() == PeVerdict::Read && !image.SectionsCutShort();
    if (named)
        found.strobara = true;
    else if (found.plugin) {
        // Its version resource, else the module's own mark in the data it carries.
        const std::map<std::string, std::string> version = VersionOf(image);
        const auto original = version.find("OriginalFilename");
        found.strobara =
            (original != version.end() && SameName(original->second, "Strobara.asi")) ||
            CarriesTheMark(image);
    }
    return found;
}

struct Install {
    explicit Install(const StartingGame& checked)
        : listings(checked.listings), game(checked.folder) {}

    const Listings& listings;
    std::string game;
    std::uint32_t volume = 0;           // the game's, for its walks
    std::vector<CopyFinding> copies;    // in loading order
    std::vector<std::string> dataFiles; // every folder looked at that holds Strobara.dat
    // Plug-ins named like a device, by folder and name: never read, not even for
    // their content.
    std::vector<std::pair<std::string, std::string>> devices;
    std::vector<std::string> deviceFolders; // folders a loader would read, named so

    std::string Relative(const std::string& folder) const {
        return folder.size() > game.size() ? folder.substr(game.size() + 1) : "";
    }

    // A file of a copy's folder as the report names it: relative to the game.
    std::string ReportName(const std::string& folder, const std::string& name) const {
        const std::string relative = Relative(folder);
        return WithControlsEscaped(relative.empty() ? name : JoinPath(relative, name));
    }

    // The copies of Strobara in a folder and those its policy walks into, in the
    // order the loader takes them, and the folders that hold a Strobara.dat.
    void Folder(const std::string& start, const WalkPolicy& policy) {
        WalkFolders(
            listings, start, policy, volume,
            [this](const std::string& folder, const Listing& entries) { Copies(folder, entries); },
            [this](const std::string& folder) { deviceFolders.push_back(folder); });
    }

    void Copies(const std::string& folder, const Listing& entries) {
        for (const FolderEntry& entry : entries.entries) {
            if (entry.folder || !EndsWithName(entry.name, ".asi"))
                continue;
            if (!DeviceNameOf(entry.name).empty()) {
                devices.emplace_back(folder, entry.name);
                continue;
            }
            const std::string path = JoinPath(folder, entry.name);
            const Candidate candidate = CandidateOf(path, entry.name);
            if (!candidate.strobara)
                continue;
            CopyFinding copy;
            copy.folder = folder;
            copy.file = entry.name;
            copy.shown = ReportName(folder, entry.name);
            if (!candidate.plugin)
                copy.load.why = CopyReason::NotAPlugin;
            copies.push_back(copy);
        }
        if (!NamedFile(entries, "Strobara.dat").empty() ||
            !NamedFolder(entries, "Strobara.dat").empty())
            dataFiles.push_back(folder);
    }

    void Find(const Listing& top, const ModSelection& selection) {
        for (const LoaderFolder& folder : UltimateAsiLoaderFolders) {
            const std::string name = NamedFolder(top, folder.path);
            if (!*folder.path)
                Folder(game, folder.policy);
            else if (!name.empty())
                Folder(JoinPath(game, name), folder.policy);
        }
        const std::string modloader = NamedFolder(top, "modloader");
        if (!modloader.empty()) {
            // In the order Mod Loader installs the mods: by priority, then the
            // shorter name, then by its bytes. The first with a copy runs it.
            std::vector<std::pair<long, std::string>> mods;
            for (const FolderEntry& entry : listings.Of(JoinPath(game, modloader)).entries) {
                if (entry.folder && !SwitchedOffName(entry.name))
                    mods.emplace_back(selection.Priority(entry.name), entry.name);
            }
            std::stable_sort(mods.begin(), mods.end(), [](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first;
                return ModInstalledBefore(a.second, b.second);
            });
            for (const auto& [priority, mod] : mods) {
                const std::string folder = JoinPath(JoinPath(game, modloader), mod);
                const std::size_t first = copies.size();
                Folder(folder, ModLoaderMod);
                // A mod's files, by their paths inside it as Mod Loader writes them.
                const std::string modloaderPath = JoinPath(game, modloader);
                const auto inMod = [&modloaderPath](const CopyFinding& copy) {
                    return InWalk(ModPlaceOf(modloaderPath, copy.folder).inMod, copy.file);
                };
                std::stable_sort(copies.begin() + static_cast<std::ptrdiff_t>(first), copies.end(),
                                 [&inMod](const CopyFinding& a, const CopyFinding& b) {
                                     return ModFileInstalledBefore(inMod(a), inMod(b));
                                 });
            }
        }
    }

    // The data file a copy reads: beside it, or, with Ultimate ASI Loader, the one at
    // the same place in its update folder, which stands in for it. So for the log.
    CopyData DataOf(const std::string& copy, bool ual, const std::string& update,
                    const char* file) const {
        CopyData data{JoinPath(copy, file), ReportName(copy, file), ""};
        const std::string relative = Relative(copy);
        const bool inUpdate =
            !update.empty() && (SameName(relative, update.c_str()) ||
                                SameName(relative.substr(0, update.size() + 1),
                                         (update + g_folderOs.separator).c_str()));
        if (!ual || update.empty() || inUpdate)
            return data;
        const std::string folder =
            relative.empty() ? JoinPath(game, update) : JoinPath(JoinPath(game, update), relative);
        const std::string over = JoinPath(folder, file);
        const PathFacts facts = FactsOf(over.c_str());
        if (facts.exists && !facts.folder)
            data = {over, ReportName(folder, file), data.shown};
        return data;
    }
};

} // namespace

std::vector<NearMiss> FindNearMisses(const Listings& listings, const std::string& folder) {
    std::vector<NearMiss> misses;
    for (const FolderEntry& entry : listings.Of(folder).entries) {
        const std::string& name = entry.name;
        const bool extended = name.size() > 13 && SameName(name.substr(0, 13), "Strobara.dat.");
        if (entry.folder || !(extended || SameName(name, "Strobara.txt")))
            continue;
        std::string start;
        const bool utf16 = ReadFileStart(JoinPath(folder, name), 512, &start) &&
                           LooksLikeUtf16(start.data(), start.size());
        misses.push_back({name, utf16});
    }
    return misses;
}

namespace {

// Which loader takes each copy, in the order they take them, by their folders,
// their settings and, in a mod, Mod Loader's rules for the mod and the file; and
// where each copy's data file and log are. What a copy does once taken is not
// asked here. The copies that are no Windows plug-in (as the walk found them).
std::vector<bool> TakeCopies(Install& install, const StartingGame& game,
                             const std::string& update) {
    const Loaders& loaders = game.loaders;
    const ModSelection& selection = game.Selection();
    const std::string modloader = ModloaderFolderOf(game.folder);
    Loaders::Taken taken;
    std::vector<bool> noPlugin;
    for (CopyFinding& copy : install.copies) {
        const std::string relative = install.Relative(copy.folder);
        const ModPlace place = ModPlaceOf(modloader, copy.folder);
        const bool inAMod = !place.mod.empty();
        noPlugin.push_back(copy.load.why == CopyReason::NotAPlugin);
        copy.load = loaders.TakeNext(relative, copy.file, inAMod, &taken);
        if (inAMod && copy.load.fate != CopyFate::NotLoaded) {
            // The mod, then the copy as a file of it: the rules every list of that
            // mod meets.
            const ModChoice choice = selection.Mod(place.mod);
            const ModChoice file = choice.verdict == ModVerdict::On
                                       ? ModFileChoice(selection, InWalk(place.inMod, copy.file))
                                       : choice;
            if (file.verdict != ModVerdict::On) {
                copy.load.fate = CopyFate::NotLoaded;
                copy.load.why = choice.verdict != ModVerdict::On ? CopyReason::ModSwitchedOff
                                : file.verdict == ModVerdict::FileIgnored
                                    ? CopyReason::ModIgnoresFile
                                    : CopyReason::ModSkipsName;
                copy.load.mod = place.mod;
                copy.load.choice = file;
            }
        }
        copy.data = install.DataOf(copy.folder, loaders.ual, update, "Strobara.dat");
        copy.log = install.DataOf(copy.folder, loaders.ual, update, "Strobara.log");
        copy.dataIsFolder = FactsOf(copy.data.path.c_str()).folder;
    }
    return noPlugin;
}

// Whether the copy's data file is the one asked for.
[[nodiscard]] bool IsAsked(const CopyFinding& copy, const AskedFile* asked) {
    return asked != nullptr && SameFile(asked->path, copy.data.path);
}

// What each copy taken does, in loading order, as the module's load decides it:
// the first whose load completes works; one that refuses (no Strobara.dat, one
// that refuses, a game it doesn't patch) does nothing and releases its claim, so
// the next loads as if it were the first; one Windows can't load never starts;
// the module in memory already is handed back for the same file (a link), by
// Silent's for the same name, and Mod Loader skips a name loaded; any other copy
// meets the claim and shows the box. Whether any copy was taken at all.
bool CopyFates(std::vector<CopyFinding>& copies, const std::vector<bool>& noPlugin,
               const StartingGame& game, InstallFindings& found) {
    // Only the copy that works stays in memory: a copy that refuses, or shows the
    // box, fails its load and is unmapped again.
    std::vector<std::size_t> started;
    bool anyRun = false;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        CopyFinding& copy = copies[i];
        // 1. The loaders: a copy none takes never runs (TakeNext).
        if (copy.load.fate == CopyFate::NotLoaded)
            continue;
        anyRun = true;
        // 2. Windows: a file that is no plug-in never starts.
        if (noPlugin[i]) {
            copy.load.fate = CopyFate::DoesNothing;
            copy.load.why = CopyReason::NotAPlugin;
            if (found.firstRefusing < 0)
                found.firstRefusing = static_cast<int>(i);
            continue;
        }
        const auto same = std::find_if(started.begin(), started.end(), [&](std::size_t at) {
            return SameFile(JoinPath(copies[at].folder, copies[at].file),
                            JoinPath(copy.folder, copy.file));
        });
        const auto sameName = std::find_if(started.begin(), started.end(), [&](std::size_t at) {
            return SameName(copies[at].file, copy.file.c_str());
        });
        // 3. Windows: the same file (a link) is the module loaded already.
        if (same != started.end()) {
            copy.load.fate = CopyFate::HandedBack;
            copy.load.why = CopyReason::SameFile;
            copy.load.sameAs = copies[*same].shown;
            continue;
        }
        // 4. Silent's loads by bare name: Windows hands back the one of that name.
        if (sameName != started.end() && copy.load.loader == CopyLoader::SilentsAsiLoader) {
            copy.load.fate = CopyFate::HandedBack;
            continue;
        }
        // 5. Mod Loader: a plug-in of a name loaded already is skipped.
        if (sameName != started.end() && copy.load.loader == CopyLoader::ModLoader) {
            copy.load.fate = CopyFate::SkippedByModLoader;
            continue;
        }
        // 6. Strobara's guard: the copy that works holds the claim, any other shows
        // the box.
        if (found.working >= 0) {
            copy.load.fate = CopyFate::DuplicateBox;
            if (found.boxing < 0)
                found.boxing = static_cast<int>(i);
            continue;
        }
        // 7. Strobara's load: a game it does not patch, no Strobara.dat, or one that
        // refuses, and it does nothing and lets the claim go; else it works.
        copy.dataRead = true;
        copy.dataFile = DataFileOf(game, copy);
        copy.load.fate = CopyFate::Loads;
        if (!found.patched) {
            copy.load.fate = CopyFate::DoesNothing;
            copy.load.why = CopyReason::GameNotPatched;
        } else if (copy.dataFile.verdict == FileVerdict::NotThere) {
            copy.load.fate = CopyFate::DoesNothing;
            copy.load.why = CopyReason::NoDataFile;
        } else if (copy.dataFile.verdict != FileVerdict::Loads &&
                   copy.dataFile.refusal != Refusal::Untried) {
            copy.load.fate = CopyFate::DoesNothing;
            copy.load.why = CopyReason::DataFileRefuses;
        } else {
            found.working = static_cast<int>(i);
            started.push_back(i);
        }
        if (copy.load.fate == CopyFate::DoesNothing && found.firstRefusing < 0)
            found.firstRefusing = static_cast<int>(i);
    }
    return anyRun;
}

// What lies beside each copy for the advice: its last log, a data file saved under
// another name, and, when no copy works, data files in folders of no copy, for the
// copy that would work with them: the last one loaded (beside an earlier one it
// would leave a later one to show the box).
void FindAdvice(Install& install, const InstallFindings& found) {
    for (CopyFinding& copy : install.copies) {
        copy.lastLog = FindLog(copy.log.path, copy.data.path.c_str());
        // Told only when no copy works.
        if (copy.dataRead && copy.dataFile.verdict == FileVerdict::NotThere && found.working < 0)
            copy.nearMisses = FindNearMisses(install.listings, copy.folder);
    }
    int lastRun = -1;
    for (std::size_t i = 0; i < install.copies.size(); ++i) {
        if (install.copies[i].load.fate == CopyFate::DoesNothing &&
            install.copies[i].load.why == CopyReason::NoDataFile)
            lastRun = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < install.copies.size(); ++i) {
        CopyFinding& copy = install.copies[i];
        const bool loaded = copy.load.fate != CopyFate::NotLoaded;
        if (!copy.dataRead || copy.dataFile.verdict != FileVerdict::NotThere ||
            found.working >= 0 || (loaded && static_cast<int>(i) != lastRun) ||
            (!loaded && lastRun >= 0))
            continue;
        for (const std::string& other : install.dataFiles) {
            const bool ofACopy =
                std::any_of(install.copies.begin(), install.copies.end(),
                            [&](const CopyFinding& c) { return c.folder == other; });
            if (!ofACopy)
                copy.moveHere.push_back(install.ReportName(other, "Strobara.dat"));
        }
    }
}

// Copies of Strobara by their name where no loader looks: in the folders of the
// game folder but its own (a zip unpacked into a folder of its name) and deeper in
// scripts and plugins than a loader reads, a few levels down and so many folders
// at most (a game folder may hold a tree of thousands). Where to move each: the
// folder a loader reads nearest it.
std::vector<DeepCopy> FindDeepCopies(const StartingGame& game, const Install& install) {
    constexpr int Deepest = 5;
    constexpr std::size_t MostFolders = 2000;
    // The game's own folders hold no plug-in; Mod Loader's has rules of its own.
    const char* const passedOver[] = {"anim",   "audio", "data",     "models",
                                      "movies", "text",  "modloader"};
    std::vector<DeepCopy> deep;
    struct Place {
        std::string path, relative;
        int depth;
    };
    std::vector<Place> waiting;
    for (const FolderEntry& entry : game.listings.Of(game.folder).entries) {
        if (entry.folder && !entry.reparsePoint &&
            std::none_of(std::begin(passedOver), std::end(passedOver),
                         [&](const char* name) { return SameName(entry.name, name); }))
            waiting.push_back({JoinPath(game.folder, entry.name), entry.name, 1});
    }
    std::size_t listed = 0;
    while (!waiting.empty() && listed++ < MostFolders) {
        const Place at = waiting.back();
        waiting.pop_back();
        for (const FolderEntry& entry : game.listings.Of(at.path).entries) {
            if (entry.folder) {
                if (!entry.reparsePoint && at.depth < Deepest && DeviceNameOf(entry.name).empty())
                    waiting.push_back({JoinPath(at.path, entry.name),
                                       JoinPath(at.relative, entry.name), at.depth + 1});
                continue;
            }
            if (!SameName(entry.name, "Strobara.asi"))
                continue;
            // Where to move it: the nearest folder above it that Ultimate ASI Loader
            // reads, by the walk's own table.
            const std::size_t up = at.relative.rfind(g_folderOs.separator);
            std::string moveTo = up == std::string::npos ? "" : at.relative.substr(0, up);
            for (;;) {
                std::string key = AsciiLower(moveTo);
                std::replace(key.begin(), key.end(), g_folderOs.separator, '\\');
                int depth = 0;
                if (moveTo.empty() || LoaderFolderOf(UltimateAsiLoaderFolders, key, &depth))
                    break;
                const std::size_t cut = moveTo.rfind(g_folderOs.separator);
                moveTo = cut == std::string::npos ? "" : moveTo.substr(0, cut);
            }
            deep.push_back({install.ReportName(at.path, entry.name), WithControlsEscaped(moveTo)});
        }
    }
    std::sort(deep.begin(), deep.end(),
              [](const DeepCopy& a, const DeepCopy& b) { return a.shown < b.shown; });
    return deep;
}

// What the loaders do with a plug-in named like a device, in the order they meet
// those: an exclude of Silent's that names one is used up by it, never by a copy of
// Strobara, whose names are no device's. Whether one makes the game fault.
bool FindDevicePlugins(const Install& install, const StartingGame& game, InstallFindings& found) {
    bool faults = false;
    const std::string modloader = ModloaderFolderOf(game.folder);
    Loaders::Taken taken;
    for (const auto& [folder, name] : install.devices) {
        const std::string relative = install.Relative(folder);
        const bool inAMod = !ModPlaceOf(modloader, folder).mod.empty();
        const CopyLoad load = game.loaders.TakeNext(relative, name, inAMod, &taken);
        if (load.fate == CopyFate::NotLoaded)
            continue;
        found.devicePlugins.push_back(
            {install.ReportName(folder, name), DeviceNameOf(name), load.loader});
        faults = faults || load.loader == CopyLoader::UltimateAsiLoader;
    }
    return faults;
}

[[nodiscard]] bool BeyondAscii(const std::string& name) {
    return std::any_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// What the report tells of Mod Loader, from the game's selection.
void FindModLoader(const StartingGame& game, InstallFindings& found) {
    const ModSelection& selection = game.Selection();
    found.modloader = game.modloader;
    found.modLoaderInstalled = game.loaders.modLoaderInstalled;
    found.profile = selection.ProfileName();
    found.profileSource = selection.Source();
    found.profileModule = selection.SourceModule();
    found.codePage = game.codePage;
    const std::string modloader = JoinPath(game.folder, game.modloader);
    for (const FolderEntry& entry : game.listings.Of(modloader).entries)
        found.modNamesBeyondAscii = found.modNamesBeyondAscii || BeyondAscii(entry.name);
    found.unknownProfile = selection.UnknownProfileAsked();
    found.useIfModule = selection.UseIfModuleNotLoaded();
    found.commandLineAssumed = game.commandLineGiven && !game.start.arguments.empty();
}

} // namespace

InstallCause CauseOf(const CauseFacts& facts) {
    return facts.winesOwn                   ? InstallCause::WineTakesItsOwn
           : facts.faults                   ? InstallCause::GameFaults
           : !facts.patched && facts.anyRun ? InstallCause::GameNotPatched
           : !facts.anyRun                  ? InstallCause::NoCopyLoaded
           : facts.twoAsiLoaders            ? InstallCause::TwoAsiLoaders
           : !facts.works                   ? InstallCause::CopyRefuses
           : facts.loaderUncertain          ? InstallCause::LoaderUncertain
           : facts.untried                  ? InstallCause::ListUntried
           : facts.box                      ? InstallCause::WorksWithBox
                                            : InstallCause::Works;
}

InstallFindings FindInstall(const StartingGame& game, const AskedFile* asked) {
    InstallFindings found;
    found.game = game.folder;
    found.exeName = game.exeName;
    found.exe = game.exe;
    found.patched = game.patched;
    found.loaders = game.loaders;
    FindModLoader(game, found);
    const Listing& top = game.listings.Of(game.folder);

    Install install(game);
    install.volume = GameVolume(game.folder);
    install.Find(top, game.Selection());
    for (const std::string& folder : install.deviceFolders)
        found.deviceFolders.push_back({WithControlsEscaped(install.Relative(folder)),
                                       DeviceNameOf(NameOf(folder)), CopyLoader::None});
    if (install.copies.empty()) {
        // A plug-in named like a device may be the only copy; the game faults on it all
        // the same.
        if (FindDevicePlugins(install, game, found)) {
            found.cause = InstallCause::GameFaults;
            found.verdict = InstallVerdict::WontLoad;
            return found;
        }
        found.deepCopies = FindDeepCopies(game, install);
        found.cause = InstallCause::NoCopy;
        found.verdict =
            found.deepCopies.empty() ? InstallVerdict::NothingToCheck : InstallVerdict::WontLoad;
        return found;
    }
    const std::vector<bool> noPlugin = TakeCopies(install, game, NamedFolder(top, "update"));
    // The file asked for is named as the player gave it, in every part that names it.
    for (CopyFinding& copy : install.copies) {
        if (IsAsked(copy, asked))
            copy.data.shown = asked->shown;
    }
    const bool anyRun = CopyFates(install.copies, noPlugin, game, found);
    // A copy not loaded is told what its data file would do only when none works;
    // the one asked for, whatever it does.
    for (CopyFinding& copy : install.copies) {
        const bool told = copy.load.fate == CopyFate::NotLoaded && found.working < 0;
        if (!copy.dataRead && (told || IsAsked(copy, asked))) {
            copy.dataRead = true;
            copy.dataFile = DataFileOf(game, copy);
        }
    }
    FindAdvice(install, found);
    const bool faults = FindDevicePlugins(install, game, found);
    found.copies = std::move(install.copies);

    // Under Wine, the loader runs only if Wine takes the game folder's DLL.
    found.winePlace = game.wine.place;
    found.winePrefix = game.wine.prefix;
    found.wineAppId = game.wine.appId;
    if (game.loaders.ual && WineHasItsOwn(game.loaders.ualName)) {
        const WineDecision wine = WineLoadsOf(game.wine, game.loaders.ualName);
        found.wineLoader = game.loaders.ualName;
        found.wineLoads = wine.loads;
        found.wineOverridden = wine.by != nullptr;
        if (wine.by != nullptr)
            found.wineOverride = *wine.by;
    }
    const bool ualLoadsOne =
        std::any_of(found.copies.begin(), found.copies.end(), [&](const CopyFinding& copy) {
            const bool byUal = copy.load.loader == CopyLoader::UltimateAsiLoader ||
                               (copy.load.loader == CopyLoader::ModLoader && !game.loaders.silent);
            return byUal && copy.load.fate != CopyFate::NotLoaded;
        });

    CauseFacts facts;
    facts.winesOwn = ualLoadsOne && found.wineLoads == WineLoads::WinesOwn;
    facts.faults = faults;
    facts.patched = found.patched;
    facts.anyRun = anyRun;
    facts.twoAsiLoaders = game.loaders.twoAsiLoaders;
    facts.works = found.working >= 0;
    facts.loaderUncertain = game.loaders.uncertain;
    facts.untried =
        found.working >= 0 &&
        found.copies[static_cast<std::size_t>(found.working)].dataFile.refusal == Refusal::Untried;
    facts.box = found.boxing >= 0;
    found.cause = CauseOf(facts);
    found.listed = FindListed(game, found);
    // Exit 0 only when every line listed does what it says.
    found.verdict = found.cause == InstallCause::Works && found.listed.lookLines == 0
                        ? InstallVerdict::Loads
                        : InstallVerdict::WontLoad;
    return found;
}

const CopyFinding* CopyOfDataFile(const InstallFindings& found, const std::string& path) {
    for (const CopyFinding& copy : found.copies) {
        if (SameFile(path, copy.data.path))
            return &copy;
    }
    return nullptr;
}

const CopyFinding* ReadingCopy(const InstallFindings& found) {
    if (found.working >= 0)
        return &found.copies[static_cast<std::size_t>(found.working)];
    for (const CopyFinding& copy : found.copies) {
        if (copy.dataRead && copy.dataFile.searched)
            return &copy;
    }
    return nullptr;
}
