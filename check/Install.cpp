#include "Install.h"

#include "Check.h"
#include "CheckerOs.h"
#include "GameExe.h"
#include "GameFolder.h"
#include "Ide.h"
#include "LastLog.h"
#include "Listings.h"
#include "LoaderFiles.h"
#include "Loaders.h"
#include "strobara/DataFileOs.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ModLoader.h"

#include <algorithm>
#include <vector>

namespace {

// Which profile Mod Loader takes, and from where, when it runs.
void ReportModLoader(const std::string& game, const Listing& top, const ModSelection& selection,
                     std::FILE* out) {
    const std::string name = Named(top, "modloader", true);
    if (name.empty())
        return;
    const std::string modloader = Join(game, name);
    const GameStart& start = AssumedGameStart();
    if (Named(top, "modloader.asi", false).empty() &&
        Named(ListingOf(modloader), "modloader.asi", false).empty()) {
        std::fprintf(out,
                     "Mod Loader: not installed (no modloader.asi in the game folder, nor in "
                     "%s): the game uses none of the mods under it, and Strobara reads none "
                     "of their lists\n",
                     name.c_str());
        return;
    }
    std::fprintf(out, "Mod Loader: profile %s (%s)\n", selection.ProfileName().c_str(),
                 ProfileSourceWords(selection).c_str());
    if (!selection.UnknownProfileAsked().empty())
        std::fprintf(out, "Mod Loader: -modprof names %s, which no profile is; it is passed over\n",
                     selection.UnknownProfileAsked().c_str());
    if (start.arguments.empty())
        std::fprintf(out, "Mod Loader: no command line assumed for the game; if a shortcut starts "
                          "it with options, give them as --game-args \"-mod Cop\"\n");
}

// "5,189,632"
std::string Grouped(std::uint64_t number) {
    std::string digits = std::to_string(number);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// What the executable on the disk is; false when Strobara will not patch it.
[[nodiscard]] bool ReportGame(const GameExe& exe, const std::string& name, std::FILE* out) {
    const char* const file = name.c_str();
    const std::string size = Grouped(exe.size) + " bytes";
    switch (exe.verdict) {
    case ExeVerdict::Read:
        break;
    case ExeVerdict::CantBeRead:
        std::fprintf(out, "Game: %s can't be read\n", file);
        return false;
    case ExeVerdict::NoExecutable:
        std::fprintf(out, "Game: %s (%s) is not a Windows executable\n", file, size.c_str());
        return false;
    case ExeVerdict::Not32Bit:
        std::fprintf(out, "Game: %s is not a 32-bit Windows executable\n", file);
        return false;
    case ExeVerdict::CutShort:
        std::fprintf(out, "Game: %s is cut short (%s): copy the game's executable again\n", file,
                     size.c_str());
        return false;
    case ExeVerdict::TooLarge:
        std::fprintf(out, "Game: %s is %s, larger than any release of the game\n", file,
                     size.c_str());
        return false;
    }
    const std::string release = exe.release == GameRelease::LaterDigital
                                    ? std::string("a ") + GameReleaseName(exe.release)
                                    : GameReleaseName(exe.release);
    if (exe.release == GameRelease::Unidentified) {
        std::fprintf(out,
                     "Game: %s (%s) is no release Strobara can tell apart (none of the marks "
                     "of 1.0 US, 1.01, 3.0 or a later release is in it): Strobara takes it "
                     "for 1.0 US and patches it\n",
                     file, size.c_str());
    } else if (!ReleaseIsPatched(exe.release)) {
        std::fprintf(out,
                     "Game: %s is %s. Strobara needs 1.0 US; this is %s: Strobara will leave the "
                     "game as it is\n",
                     file, release.c_str(), release.c_str());
        return false;
    } else {
        const char* known = exe.size == 5189632    ? ": the compact exe"
                            : exe.size == 14383616 ? ": the larger exe"
                                                   : "";
        std::fprintf(out, "Game: %s is 1.0 US (%s%s), the release Strobara is for\n", file,
                     size.c_str(), known);
    }
    if (!exe.siteIsCode) {
        std::fprintf(out,
                     "Game: %s holds no code at 0x6D8470, where Strobara redirects the siren "
                     "query: Strobara will leave the game as it is\n",
                     file);
        return false;
    }
    return true;
}

// The data file a copy of Strobara reads, and the one it stands in for, if any.
struct CopyData {
    std::string path;
    std::string shown;
    std::string standsInFor;
};

struct Install {
    std::string game;
    std::vector<std::string> copies;    // folders holding Strobara.asi, in loading order
    std::vector<std::string> dataFiles; // every folder looked at that holds Strobara.dat

    std::string Relative(const std::string& folder) const {
        return folder.size() > game.size() ? folder.substr(game.size() + 1) : "";
    }

    // One folder's files; its first-level subfolders' before them when asked, as
    // the ASI loader takes scripts and plugins.
    void Folder(const std::string& folder, bool subfoldersFirst, bool anyDepth) {
        const Listing& entries = ListingOf(folder);
        if (subfoldersFirst || anyDepth) {
            for (const FolderEntry& entry : entries.entries) {
                // Mod Loader's switched-off mods, and links, are passed over; and,
                // as Strobara does, a folder whose path is too long to look inside.
                const std::string path = Join(folder, entry.name);
                if (entry.folder && entry.name[0] != '.' && !entry.reparsePoint &&
                    FitsToLookInside(path))
                    Folder(path, false, anyDepth);
            }
        }
        if (!Named(entries, "Strobara.asi", false).empty())
            copies.push_back(folder);
        if (!Named(entries, "Strobara.dat", false).empty() ||
            !Named(entries, "Strobara.dat", true).empty())
            dataFiles.push_back(folder);
    }

    void Find(const Listing& top, const ModSelection& selection) {
        Folder(game, false, false);
        for (const char* sub : {"scripts", "plugins", "update"}) {
            const std::string name = Named(top, sub, true);
            if (!name.empty())
                Folder(Join(game, name), true, false);
        }
        const std::string modloader = Named(top, "modloader", true);
        if (!modloader.empty()) {
            // In the order Mod Loader installs the mods: by priority, then the
            // shorter name, then by its bytes. The first with a copy runs it.
            std::vector<std::pair<long, std::string>> mods;
            for (const FolderEntry& entry : ListingOf(Join(game, modloader)).entries) {
                if (entry.folder && entry.name[0] != '.' && !entry.reparsePoint)
                    mods.emplace_back(selection.Priority(entry.name), entry.name);
            }
            std::stable_sort(mods.begin(), mods.end(), [](const auto& a, const auto& b) {
                if (a.first != b.first)
                    return a.first < b.first;
                if (a.second.size() != b.second.size())
                    return a.second.size() < b.second.size();
                return a.second < b.second;
            });
            for (const auto& [priority, mod] : mods)
                Folder(Join(Join(game, modloader), mod), false, true);
        }
    }

    // A file of a copy's folder as the report names it: relative to the game.
    std::string ReportName(const std::string& folder, const char* name) const {
        const std::string relative = Relative(folder);
        return relative.empty() ? name : Join(relative, name);
    }

    // What the player most likely meant, when a copy has no Strobara.dat. A data
    // file beside another copy is that copy's: moving it would only make two.
    void NearMisses(const std::string& folder, std::FILE* out) const {
        ReportNearMisses(folder, Relative(folder), out);
        const std::string where = Relative(folder).empty() ? "the game folder" : Relative(folder);
        for (const std::string& other : dataFiles) {
            if (other != folder && std::find(copies.begin(), copies.end(), other) == copies.end())
                std::fprintf(out, "Found %s: move it next to Strobara.asi in %s\n",
                             ReportName(other, "Strobara.dat").c_str(), where.c_str());
        }
    }

    // The data file a copy reads: beside it, or, with Ultimate ASI Loader, the one at
    // the same place in its update folder, which stands in for it. So for the log.
    CopyData DataOf(const std::string& copy, bool ual, const std::string& update,
                    const char* file = "Strobara.dat") const {
        CopyData data{Join(copy, file), ReportName(copy, file), ""};
        const std::string relative = Relative(copy);
        const bool inUpdate =
            !update.empty() && (SameName(relative, update.c_str()) ||
                                SameName(relative.substr(0, update.size() + 1),
                                         (update + g_folderOs.separator).c_str()));
        if (!ual || update.empty() || inUpdate)
            return data;
        const std::string folder =
            relative.empty() ? Join(game, update) : Join(Join(game, update), relative);
        const std::string over = Join(folder, file);
        const PathFacts facts = FactsOf(over.c_str());
        if (facts.exists && !facts.folder)
            data = {over, ReportName(folder, file), data.shown};
        return data;
    }
};

} // namespace

void ReportNearMisses(const std::string& folder, const std::string& shown, std::FILE* out) {
    for (const FolderEntry& entry : ListingOf(folder).entries) {
        const std::string& name = entry.name;
        const bool extended = name.size() > 13 && SameName(name.substr(0, 13), "Strobara.dat.");
        if (!entry.folder && (extended || SameName(name, "Strobara.txt")))
            std::fprintf(out,
                         "Found %s: rename it to Strobara.dat: Windows hides known file "
                         "extensions\n",
                         (shown.empty() ? name : Join(shown, name)).c_str());
    }
}

namespace {

// The copy's folder relative to the game folder, and whether it is in a mod.
struct CopyPlace {
    std::string relative;
    std::string mod; // the mod's folder name, for a copy under modloader
};

CopyPlace PlaceOf(const std::string& game, const std::string& folder) {
    CopyPlace place;
    place.relative = folder.size() > game.size() ? folder.substr(game.size() + 1) : "";
    const std::size_t slash = place.relative.find_first_of("/\\");
    if (slash != std::string::npos &&
        g_folderOs.compareNames(place.relative.substr(0, slash), "modloader") == 0) {
        const std::size_t end = place.relative.find_first_of("/\\", slash + 1);
        place.mod =
            place.relative.substr(slash + 1, end == std::string::npos ? end : end - slash - 1);
    }
    return place;
}

const char* FateWords(CopyFate fate) {
    switch (fate) {
    case CopyFate::Loads:
        return "loads";
    case CopyFate::DuplicateBox:
        return "is loaded too, so it shows the box \"Detected another instance of this "
               "plugin\" and stays unloaded; keep one copy";
    case CopyFate::HandedBack:
        return "is not loaded again: it loads plug-ins by file name, and Windows hands back the "
               "copy already loaded (no box)";
    case CopyFate::SkippedByModLoader:
        return "is skipped: a module of that name is loaded already (Mod Loader's log says so)";
    case CopyFate::DoesNothing:
        return "does nothing";
    case CopyFate::NotLoaded:
        break;
    }
    return "is not loaded";
}

} // namespace

InstallVerdict ReportInstall(const std::string& game, std::FILE* out) {
    std::fprintf(out, "Game folder: %s\n", game.c_str());
    const Listing& top = ListingOf(game);
    const std::string exe = Named(top, "gta_sa.exe", false);
    const GameExe read = ReadGameExe(Join(game, exe));
    const bool patched = ReportGame(read, exe, out);
    Loaders loaders = ReportLoaders(game, top, read.imports, out);
    // Mod Loader's files are read once for the report's own words and each copy.
    const std::string modloader = Named(top, "modloader", true);
    const ModSelection selection = ReadModSelection(
        Join(game, modloader.empty() ? std::string("modloader") : modloader), AssumedGameStart());
    ReportModLoader(game, top, selection, out);
    Install install;
    install.game = game;
    install.Find(top, selection);
    if (install.copies.empty()) {
        std::fprintf(out, "Strobara.asi: not found in the game folder, scripts, plugins or a "
                          "mod folder under modloader; nothing to check\n");
        return InstallVerdict::NothingToCheck;
    }
    // Which loader takes each copy, in the order they are loaded: the ASI loader's
    // folders, then Mod Loader's mods. The first copy whose load completes is the
    // one that works: a copy that refuses (no Strobara.dat, one that refuses, a
    // game it doesn't patch) does nothing and releases its claim, so the next one
    // loads as if it were the first.
    const std::string update = Named(top, "update", true);
    std::vector<CopyLoad> fates;
    std::string loaded;
    bool anyRun = false;
    bool box = false;
    for (const std::string& copy : install.copies) {
        const CopyPlace place = PlaceOf(game, copy);
        CopyLoad load = loaders.Copy(place.relative, !place.mod.empty(), loaded.empty());
        if (!place.mod.empty() && load.fate != CopyFate::NotLoaded) {
            const ModChoice choice = selection.Mod(place.mod);
            if (choice.verdict != ModVerdict::On) {
                load.fate = CopyFate::NotLoaded;
                load.why = PassedOverReason(choice, place.mod);
            }
        }
        anyRun = anyRun || load.fate != CopyFate::NotLoaded;
        if (load.fate == CopyFate::Loads) {
            const FileVerdict data =
                DataFileVerdict(install.DataOf(copy, loaders.ual, update).path.c_str());
            if (!patched) {
                load.fate = CopyFate::DoesNothing;
                load.why = "Strobara leaves this game as it is (above)";
            } else if (data != FileVerdict::Loads) {
                load.fate = CopyFate::DoesNothing;
                load.why = data == FileVerdict::NotThere
                               ? "there is no Strobara.dat beside it, so its load is refused"
                               : "its Strobara.dat refuses the load (below)";
            } else {
                loaded = copy;
            }
        }
        box = box || load.fate == CopyFate::DuplicateBox;
        fates.push_back(load);
    }
    for (std::size_t i = 0; i < install.copies.size(); ++i) {
        const CopyLoad& load = fates[i];
        const std::string shown = install.ReportName(install.copies[i], "Strobara.asi");
        switch (load.fate) {
        case CopyFate::NotLoaded:
            std::fprintf(out, "Strobara.asi: %s is not loaded: %s\n", shown.c_str(),
                         load.why.c_str());
            break;
        case CopyFate::DoesNothing:
            // The fix: delete it when another copy works, else mend it.
            std::fprintf(out, "Strobara.asi: %s is loaded (%s) and does nothing: %s%s\n",
                         shown.c_str(), load.loader.c_str(), load.why.c_str(),
                         loaded.empty()
                             ? ""
                             : ("; delete it: " + install.ReportName(loaded, "Strobara.asi") +
                                " is the copy that works")
                                   .c_str());
            break;
        default:
            std::fprintf(out, "Strobara.asi: %s %s (%s)\n", shown.c_str(), FateWords(load.fate),
                         load.loader.c_str());
            break;
        }
    }
    InstallVerdict found =
        patched && !loaded.empty() && !box && !loaders.uncertain && !loaders.twoAsiLoaders
            ? InstallVerdict::Loads
            : InstallVerdict::WontLoad;
    if (!anyRun)
        std::fprintf(out, "Strobara will not load: no loader loads any copy of it\n");
    else if (loaders.uncertain)
        std::fprintf(out, "Strobara may not load: the loader runs only if something else loads "
                          "it\n");
    for (std::size_t i = 0; i < install.copies.size(); ++i) {
        const std::string& copy = install.copies[i];
        std::fprintf(out, "\n%s:\n", install.ReportName(copy, "Strobara.asi").c_str());
        const CopyData copyData = install.DataOf(copy, loaders.ual, update);
        // A copy without a data file beside the one that works needs none: "Strobara
        // would not load without it" would ask for the box.
        if (fates[i].fate == CopyFate::DoesNothing && !loaded.empty() &&
            !FactsOf(copyData.path.c_str()).exists) {
            std::fprintf(out,
                         "It has no Strobara.dat and needs none: delete it; %s is the copy "
                         "that works\n",
                         install.ReportName(loaded, "Strobara.asi").c_str());
            continue;
        }
        const std::string& data = copyData.path;
        const std::string& dataShown = copyData.shown;
        if (!copyData.standsInFor.empty())
            std::fprintf(out,
                         "%s stands in for %s (Ultimate ASI Loader's update folder): Strobara "
                         "reads it\n",
                         dataShown.c_str(), copyData.standsInFor.c_str());
        const FileVerdict verdict = CheckDataFile(data.c_str(), dataShown, out);
        // A copy that does nothing beside the one that works is to be deleted,
        // never given a data file: that would show the box at every start.
        if (verdict == FileVerdict::NotThere && (loaded.empty() || copy == loaded))
            install.NearMisses(copy, out);
        if (FactsOf(data.c_str()).folder)
            std::fprintf(out, "%s is a folder, not a file: put the data file in its place\n",
                         install.ReportName(copy, "Strobara.dat").c_str());
        // Strobara writes its log beside the copy, unless the update folder holds one
        // to stand in for it too.
        const CopyData log = install.DataOf(copy, loaders.ual, update, "Strobara.log");
        ReportLog(log.path, log.shown, data.c_str(), dataShown, out);
        // The copy that loads decides; the others don't run.
        if (copy == loaded && verdict != FileVerdict::Loads)
            found = InstallVerdict::WontLoad;
    }
    return found;
}

void HoldTheWindow(std::FILE* out, std::FILE* in) {
    if (!g_consoleIsOwnAlone())
        return;
    std::fprintf(out, "\nPress Enter to close this window.\n");
    std::fflush(out);
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) {
    }
}
