// The install report's words: every sentence it writes of the game, the loaders
// and the copies is chosen here, from the findings.

#include "CodePageChoice.h"
#include "Install.h"
#include "ListedWords.h"

#include "DataFileWords.h"
#include "LastLog.h"
#include "strobara/FolderOs.h"
#include "strobara/FolderWalk.h"
#include "strobara/Text.h"

#include <cstdint>
#include <string>
#include <vector>

// Turns a filled InstallFindings record into the plain-text install report, taking the record by
// const reference and writing to the FILE the caller passes. PrintInstall sets the order: verdict,
// game, loaders, Wine, Mod Loader, then the copies and their files, then the verdict again.
// InstallVerdictLine picks that verdict from the one cause in the findings. The reason and the fix
// for a copy that doesn't run come from WhyAndFix, which the copy lines share with the verdict, so
// both give the same advice. Indexes such as working, boxing and firstRefusing point into
// found.copies and must match the cause they are read under.
void PrintNearMisses(const std::vector<NearMiss>& misses, const std::string& shown,
                     std::FILE* out) {
    // Notepad's "Unicode" is the other common slip: said in the same line. Explorer
    // shows the name without its last extension, so say what the player sees.
    for (const NearMiss& miss : misses) {
        // Cuts at the last dot only, as Explorer does when it hides a known extension:
        // Strobara.dat.txt is shown as Strobara.dat, which is why the wrong name looks right to
        // the player. A name without a dot is kept whole.
        const std::size_t dot = miss.name.rfind('.');
        const std::string seen = dot == std::string::npos ? miss.name : miss.name.substr(0, dot);
        // An empty `shown` stands for the game folder and gives the bare name; otherwise the
        // folder is joined in front. The temporary strings behind both c_str() calls live until
        // the end of this full statement, so they must stay inside the call.
        std::fprintf(out,
                     "Found %s: rename it to Strobara.dat: Windows hides known file "
                     "extensions, so Explorer may show it as %s (View, then File name "
                     "extensions, shows the whole name)%s\n",
                     (shown.empty() ? miss.name : JoinPath(shown, miss.name)).c_str(), seen.c_str(),
                     miss.utf16 ? (std::string("; it ") + Utf16Reason).c_str() : "");
    }
}

namespace {

// "5,189,632"
std::string Grouped(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Works from the right, so a comma put in never shifts the places still to come: 5189632 gets
    // one at 4, then one at 1, and ends as 5,189,632. The test at > 3 comes before the
    // subtraction, so the unsigned index can't wrap and 632 gets no comma.
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& names) {
    std::string words;
    // The test for the first name comes before the one for the last, so a single name gets no "
    // and " in front. Two names give "a and b", and an empty list gives an empty string.
    for (std::size_t i = 0; i < names.size(); ++i)
        words += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return words;
}

// The folders of a loader's table as the report names them, from the table its
// walk takes: "the game folder, scripts, plugins and update, and the folders
// directly inside scripts, plugins and update".
template <std::size_t N> std::string FolderWords(const LoaderFolder (&folders)[N]) {
    std::vector<std::string> names, withSubfolders;
    for (const LoaderFolder& folder : folders) {
        // An empty path in the table means the game folder itself, which needs words of its own or
        // the list would show a gap.
        names.push_back(*folder.path ? folder.path : "the game folder");
        // Depth 1 means the folders directly inside this one. Asking the policy of the table keeps
        // the sentence in step with that table when a folder is added or its reach changes.
        if (Reaches(folder.policy, 1))
            withSubfolders.push_back(folder.path);
    }
    if (withSubfolders.empty())
        return Listed(names);
    return Listed(names) + ", and the folders directly inside " + Listed(withSubfolders);
}

// Where the profile comes from, for instance "[Folder.Config] Profile in
// modloader.ini"; `module`: the one UseIfModule names.
std::string ProfileSourceWords(ProfileSource source, const std::string& module) {
    // There is no default case, so a compiler that checks enum switches can point out a new source
    // that has no words yet. The return after the switch only serves a value outside the
    // enumerators.
    switch (source) {
    case ProfileSource::Default:
        return "no profile chosen, so Default";
    case ProfileSource::FolderConfig:
        return "[Folder.Config] Profile in modloader.ini";
    case ProfileSource::UseIfModule:
        return "UseIfModule: " + module + " is loaded";
    case ProfileSource::ModProfOption:
        return "-modprof on the game's command line";
    case ProfileSource::ModOption:
        return "-mod on the game's command line";
    case ProfileSource::NoModsOption:
        return "-nomods on the game's command line";
    }
    return "";
}

std::string ReleaseWords(GameRelease release) {
    // Only the LaterDigital name needs an article to read well after "is"; the other names stand
    // alone. PrintGame and GameProblem both go through here, so they name a release alike.
    return release == GameRelease::LaterDigital ? std::string("a ") + GameReleaseName(release)
                                                : GameReleaseName(release);
}

// What the executable on the disk is.
void PrintGame(const InstallFindings& found, std::FILE* out) {
    const GameExe& exe = found.exe;
    const char* const file = found.exeName.c_str();
    const std::string size = Grouped(exe.size) + " bytes";
    // Read is the only verdict that goes on past the switch. Each of the others prints one line
    // and returns, because the release and the code site say nothing useful about a file that
    // could not be read as the game.
    switch (exe.verdict) {
    case ExeVerdict::Read:
        break;
    case ExeVerdict::CantBeRead:
        std::fprintf(out, "Game: %s can't be read\n", file);
        return;
    case ExeVerdict::NoExecutable:
        std::fprintf(out, "Game: %s (%s) is not a Windows executable\n", file, size.c_str());
        return;
    case ExeVerdict::Not32Bit:
        std::fprintf(out, "Game: %s is not a 32-bit Windows executable\n", file);
        return;
    case ExeVerdict::CutShort:
        std::fprintf(out, "Game: %s is cut short (%s): copy the game's executable again\n", file,
                     size.c_str());
        return;
    case ExeVerdict::TooLarge:
        std::fprintf(out, "Game: %s is %s, larger than any release of the game\n", file,
                     size.c_str());
        return;
    }
    const std::string release = ReleaseWords(exe.release);
    // Must be asked before ReleaseIsPatched: an unidentified executable gets its own sentence, as
    // Strobara still treats it as 1.0 US. This branch doesn't return, so the check of the code
    // site below applies to it too.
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
        // Returns here because the line already says that the game is left alone; going on could
        // add a second reason for the same outcome.
        return;
    } else {
        // The size only picks a few extra words and decides nothing. 5189632 prints "1.0 US
        // (5,189,632 bytes: the compact exe)", while a size that is neither of the two prints just
        // the byte count.
        const char* known = exe.size == 5189632    ? ": the compact exe"
                            : exe.size == 14383616 ? ": the larger exe"
                                                   : "";
        std::fprintf(out, "Game: %s is 1.0 US (%s%s), the release Strobara is for\n", file,
                     size.c_str(), known);
    }
    // Reached for 1.0 US and for an unidentified executable. It is printed as a second line after
    // the one that names the release, since a file can carry the marks of a release and still lack
    // code at that place.
    if (!exe.siteIsCode)
        std::fprintf(out,
                     "Game: %s holds no code at 0x6D8470, where Strobara redirects the siren "
                     "query: Strobara will leave the game as it is\n",
                     file);
}

// Why Strobara leaves the game as it is, in a few words.
std::string GameProblem(const InstallFindings& found) {
    // The name may be empty when no executable was found, so the usual one stands in and no
    // sentence starts with a blank.
    const std::string file = found.exeName.empty() ? "gta_sa.exe" : found.exeName;
    switch (found.exe.verdict) {
    case ExeVerdict::Read:
        break;
    case ExeVerdict::CantBeRead:
        // CantBeRead covers two situations, told apart by the name: an empty one means there is no
        // file at all, any other means that the file exists and could not be read.
        return found.exeName.empty() ? "there is no gta_sa.exe in the game folder"
                                     : file + " can't be read";
    case ExeVerdict::NoExecutable:
        return file + " is not a Windows executable";
    case ExeVerdict::Not32Bit:
        return file + " is not a 32-bit Windows executable";
    case ExeVerdict::CutShort:
        return file + " is cut short";
    case ExeVerdict::TooLarge:
        return file + " is larger than any release of the game";
    }
    // An unidentified release is let through here, as in PrintGame, because Strobara patches it.
    // What stops such a game can then only be the code site named in the last return.
    if (found.exe.release != GameRelease::Unidentified && !ReleaseIsPatched(found.exe.release))
        return file + " is " + ReleaseWords(found.exe.release) + ", and Strobara needs 1.0 US";
    // The last reason left, given without a test of siteIsCode. Call this function only when the
    // findings say that the game is not patched; for a game that is fine it would still return
    // this sentence.
    return file + " holds no code at 0x6D8470, where Strobara redirects the siren query";
}

const char* LoaderKindWords(const LoaderFile& file) {
    switch (file.kind) {
    case LoaderKind::UltimateAsiLoader:
        return "Ultimate ASI Loader";
    case LoaderKind::SilentsAsiLoader:
        return "Silent's ASI Loader";
    case LoaderKind::GamesVorbis:
        return "the game's own Ogg Vorbis library, not an ASI loader";
    case LoaderKind::NotALoader:
        return "not an ASI loader";
    case LoaderKind::NotADll:
        return "not a Windows DLL, so no ASI loader";
    }
    return "";
}

void PrintLoaders(const InstallFindings& found, std::FILE* out) {
    // One line is printed for each finding, in the order in which they were recorded. What `file`
    // and `other` hold depends on the note: `other` is the loader that does the work for
    // SecondUal, but the name of an ini section for HiddenSection.
    for (const LoaderFinding& note : found.loaders.findings) {
        const char* const file = note.file.c_str();
        switch (note.note) {
        case LoaderNote::FileIs: {
            std::string words = LoaderKindWords(note.identified);
            // A version is added only for Ultimate ASI Loader and only if one was found, so the
            // line never ends in a stray space.
            if (note.identified.kind == LoaderKind::UltimateAsiLoader &&
                !note.identified.version.empty())
                words += " " + note.identified.version;
            // An unrelated DLL is named by the product in its version resource, so the player can
            // tell which mod or tool put it there.
            if (note.identified.kind == LoaderKind::NotALoader && !note.identified.product.empty())
                words += " (its version resource names it " + note.identified.product + ")";
            std::fprintf(out, "Loader: %s is %s\n", file, words.c_str());
            break;
        }
        case LoaderNote::NotImported:
            std::fprintf(out,
                         "Loader: gta_sa.exe does not load %s itself: it runs only if another "
                         "program or plug-in loads it\n",
                         file);
            break;
        case LoaderNote::SecondUal:
            std::fprintf(out,
                         "Loader: %s is a second Ultimate ASI Loader: it loads no plug-in, %s "
                         "does; keep one\n",
                         file, note.other.c_str());
            break;
        case LoaderNote::NoVorbisHooked:
            std::fprintf(out, "Loader: vorbisHooked.dll is missing: Silent's ASI Loader loads no "
                              "plug-in without it, and the game crashes when it plays Ogg "
                              "audio\n");
            break;
        case LoaderNote::HiddenSection:
            std::fprintf(out,
                         "Loader: %s starts with a UTF-8 byte-order mark: Windows reads its first "
                         "line as no section, so the loader ignores the keys of [%s] (Wine reads "
                         "them); save it as ANSI\n",
                         file, note.other.c_str());
            break;
        case LoaderNote::MarkReadByWine:
            std::fprintf(out,
                         "Loader: %s starts with a UTF-8 byte-order mark: Wine reads past it, so "
                         "the loader obeys all its keys here (Windows would not read those of "
                         "its first section: save it as ANSI if you also play on Windows)\n",
                         file);
            break;
        case LoaderNote::PluginsOff:
            std::fprintf(
                out, "Loader: %s sets LoadPlugins=0: Ultimate ASI Loader loads no plug-in\n", file);
            break;
        case LoaderNote::ScriptsOnly:
            std::fprintf(out,
                         "Loader: %s sets LoadFromScriptsOnly=1: no plug-in loads from the game "
                         "folder itself\n",
                         file);
            break;
        // Both notes share one sentence and differ only in what is loaded, so the two ini files
        // behind the setting are named in one place.
        case LoaderNote::SilentOnlyGtaSa:
        case LoaderNote::SilentNothing:
            std::fprintf(out,
                         "Loader: Silent's ASI Loader loads %s, as scripts\\global.ini and "
                         "scripts\\gta_sa\\settings.ini set it\n",
                         note.note == LoaderNote::SilentOnlyGtaSa
                             ? "only the plug-ins in scripts\\gta_sa"
                             : "no plug-in");
            break;
        case LoaderNote::TwoAsiLoaders:
            std::fprintf(out, "Loader: two ASI loaders, Ultimate ASI Loader and Silent's: each "
                              "loads the plug-ins, so every plug-in is loaded twice; keep one\n");
            break;
        case LoaderNote::ModLoaderInGame:
            std::fprintf(out, "Loader: Mod Loader (modloader.asi in the game folder)%s\n",
                         note.runs ? ", loaded by the ASI loader"
                                   : ": without an ASI loader it does not run");
            break;
        // For this note `file` holds the folder that modloader.asi is in, not a file name, which
        // is why the separator and the name are added in the format.
        case LoaderNote::ModLoaderInFolder:
            std::fprintf(out, "Loader: Mod Loader (%s%cmodloader.asi)%s\n", file,
                         g_folderOs.separator,
                         note.runs ? ", loaded by Ultimate ASI Loader (LoadExtraPlugins)"
                                   : ": only Ultimate ASI Loader loads it from there "
                                     "(LoadExtraPlugins), so it does not run");
            break;
        case LoaderNote::NoneFound:
            std::fprintf(out, "Loader: none found. The game loads no .asi file without an ASI "
                              "loader (for instance Ultimate ASI Loader saved as dinput8.dll in "
                              "the game folder)\n");
            break;
        }
    }
}

// Whether a copy or a list is a mod's, so that Mod Loader's profile and -mod may
// change what the game does.
[[nodiscard]] bool ModsMatter(const InstallFindings& found) {
    // One copy under modloader, or one data file with lists from mods, is enough. With no copies
    // at all the answer is false, and PrintModLoader then leaves out the lines that depend on it.
    for (const CopyFinding& copy : found.copies) {
        if (InModloader(copy.shown) || copy.dataFile.modLists)
            return true;
    }
    return false;
}

// Which profile Mod Loader takes, and from where, when it runs.
// What the loader there does with a plug-in named like a device, and a folder.
void PrintDevicePlugins(const InstallFindings& found, std::FILE* out) {
    // A folder with a device name hides all it holds from the loaders, so the advice is to move
    // its content out. The plug-ins in the next loop are themselves named like a device and need a
    // new name instead.
    for (const DevicePlugin& folder : found.deviceFolders)
        std::fprintf(out,
                     "Folder: %s: Windows keeps the name %s for a device, so no loader can read "
                     "it: move what it holds to the folder it is in\n",
                     folder.shown.c_str(), folder.device.c_str());
    for (const DevicePlugin& plugin : found.devicePlugins) {
        const std::string device = "Windows keeps the name " + plugin.device + " for a device";
        // The loader that meets the plug-in decides how bad it is: the first case stops the game,
        // the second passes over the file. The last branch takes every other loader value as Mod
        // Loader.
        const std::string does =
            plugin.loader == CopyLoader::UltimateAsiLoader
                ? "Ultimate ASI Loader makes the game crash as it starts (" + device + ")"
            : plugin.loader == CopyLoader::SilentsAsiLoader
                ? "Silent's ASI Loader can't load it (" + device + ") and goes on with the others"
                : "Mod Loader can't load it (" + device + ")";
        std::fprintf(out, "Plug-in: %s: %s; delete or rename it\n", plugin.shown.c_str(),
                     does.c_str());
    }
}

void PrintModLoader(const InstallFindings& found, std::FILE* out) {
    // An empty path means that there is no modloader folder to speak of, so the whole part is left
    // out rather than reported as a lack.
    if (found.modloader.empty())
        return;
    if (!found.modLoaderInstalled) {
        std::fprintf(out,
                     "Mod Loader: not installed (no modloader.asi in the game folder, nor in "
                     "%s): the game uses none of the mods under it, and Strobara reads none "
                     "of their lists\n",
                     found.modloader.c_str());
        // Nothing below applies without a running Mod Loader: profile, alphabet and UseIfModule
        // would all describe choices that nobody makes.
        return;
    }
    // The profile matters only where a copy or a list is a mod's.
    const bool matters = found.loaders.modLoader && ModsMatter(found);
    // The profile is also printed when some profile names a module, even if no copy or list is a
    // mod's: the UseIfModule lines below say "used instead" and need the profile they would
    // replace.
    if (matters || !found.useIfModule.empty())
        std::fprintf(out, "Mod Loader: profile %s (%s)\n", found.profile.c_str(),
                     ProfileSourceWords(found.profileSource, found.profileModule).c_str());
    // Only where it decides something: a name beyond ASCII, or an alphabet other
    // than the one most games run under.
    if (matters && (found.modNamesBeyondAscii || found.codePage != 1252))
        std::fprintf(out,
                     "Mod Loader: it reads names only in the alphabet Windows is set to for "
                     "older programs, here %s (code page %u); --code-page N checks another\n",
                     AlphabetOf(found.codePage), found.codePage);
    if (!found.unknownProfile.empty())
        std::fprintf(out, "Mod Loader: -modprof names %s, which no profile is; it is passed over\n",
                     found.unknownProfile.c_str());
    // A module the game may or may not load: the report can't know, and says so.
    constexpr std::size_t Named = 3;
    for (std::size_t i = 0; i < found.useIfModule.size() && i < Named; ++i)
        std::fprintf(out,
                     "Mod Loader: profile %s is used instead when %s is loaded as the game "
                     "starts (UseIfModule); this report takes it as not loaded\n",
                     found.useIfModule[i].first.c_str(), found.useIfModule[i].second.c_str());
    if (found.useIfModule.size() > Named)
        std::fprintf(out, "Mod Loader: %zu more profiles name a module in UseIfModule\n",
                     found.useIfModule.size() - Named);
    if (!found.commandLineAssumed && matters)
        std::fprintf(out, "Mod Loader: this report takes the game as started without options; if "
                          "your shortcut adds some (such as -mod Cop), check again with "
                          "--game-args \"-mod Cop\"\n");
}

std::string LoaderWords(const CopyLoad& load) {
    // Only Ultimate ASI Loader comes with its file name, because it can be saved under several DLL
    // names and the player must know which one is meant. None gives an empty string; PrintCopy
    // uses the result only for fates in which a loader took the copy.
    switch (load.loader) {
    case CopyLoader::UltimateAsiLoader:
        return load.loaderFile + ", Ultimate ASI Loader";
    case CopyLoader::SilentsAsiLoader:
        return "Silent's ASI Loader";
    case CopyLoader::ModLoader:
        return "Mod Loader";
    case CopyLoader::None:
        break;
    }
    return "";
}

// The first folder of a copy's place: scripts, plugins or update.
std::string TopFolder(const std::string& shown) {
    // Takes either separator. "scripts/siren/Strobara.asi" gives "scripts", and a copy in the game
    // folder itself, with no separator, gives an empty string.
    const std::size_t slash = shown.find_first_of("/\\");
    return slash == std::string::npos ? "" : shown.substr(0, slash);
}

const CopyFinding* Working(const InstallFindings& found) {
    // A negative index means that no copy works, and the result is then null. Otherwise the
    // pointer leads into found.copies, so it holds only while the findings live and that vector is
    // not changed.
    return found.working >= 0 ? &found.copies[static_cast<std::size_t>(found.working)] : nullptr;
}

} // namespace

std::string NotReadWords(const CopyFinding& copy) {
    // Answers from the fate first, as a copy that never runs reads no data file whatever its
    // state. Only DoesNothing leaves the switch, and there the reason decides.
    switch (copy.load.fate) {
    case CopyFate::Loads:
        return "";
    case CopyFate::DuplicateBox:
    case CopyFate::HandedBack:
    case CopyFate::SkippedByModLoader:
        return "this copy does not run";
    case CopyFate::NotLoaded:
        return "no loader loads this copy";
    case CopyFate::DoesNothing:
        break;
    }
    if (copy.load.why == CopyReason::NotAPlugin)
        return "Windows can't load this copy";
    if (copy.load.why == CopyReason::GameNotPatched)
        return "it leaves this game as it is";
    if (copy.load.why == CopyReason::NoDataFile)
        return "there is none";
    // What is left is a copy that ran and turned its data file down, so the words come from that
    // file. The reasons above must be tested first, because in those cases the data file is not
    // what stopped the copy.
    return RefusalWords(copy.dataFile);
}

namespace {

// The fix of a copy beside the one that works; "" when none works. Numbers only its
// data file lists go over first: deleting it would lose them.
std::string DeleteIt(const InstallFindings& found, const CopyFinding& copy) {
    const CopyFinding* const working = Working(found);
    // Deleting is only sound advice while another copy works. Callers take the empty string as the
    // sign to offer a different fix.
    if (working == nullptr)
        return "";
    for (const ListedLook& look : found.listed.looks) {
        if (look.reason == LookReason::OtherCopy && look.copy == copy.shown)
            return "copy the numbers only " + copy.data.shown + " lists (line " +
                   std::to_string(look.line) + ": " + std::to_string(look.model) +
                   (look.more > 0 ? ", and " + Plural(look.more, "more") : "") + ") into " +
                   working->data.shown + ", then delete it: " + working->shown +
                   " is the copy that works";
    }
    // Reached when no look names this copy, so nothing has to be carried over before it is
    // deleted.
    return "delete it: " + working->shown + " is the copy that works";
}

// Why a copy does nothing or is not loaded, and what mends it.
struct Why {
    // Written to follow a colon in the report, hence no capital and no full stop.
    std::string reason;
    std::string fix; // "" where nothing the player does mends it
};

Why WhyAndFix(const InstallFindings& found, const CopyFinding& copy) {
    const std::string deleteIt = DeleteIt(found, copy);
    // Chooses between two kinds of advice for every case below: where another copy works, deleting
    // this one replaces the mend, since repairing it would give the player two running copies. A
    // new case should pass its mend through here, unless nothing can be mended.
    const auto fix = [&](const std::string& mend) { return deleteIt.empty() ? mend : deleteIt; };
    const std::string both = "move " + copy.file + " and Strobara.dat";
    switch (copy.load.why) {
    // Neither has anything to explain: the first has no reason at all, and the second is a link to
    // a file that is loaded already, which PrintCopy words by itself.
    case CopyReason::None:
    case CopyReason::SameFile:
        return {};
    case CopyReason::NoAsiLoader:
        return {"no ASI loader runs",
                fix("install one: Ultimate ASI Loader saved as dinput8.dll in the game folder")};
    case CopyReason::PluginsOff: {
        // The ini file that sets it last is the one the loader goes by.
        std::string file = "its ini file";
        // There is no break on purpose of the rule above: a later note overwrites an earlier one,
        // so the last file wins. If no note carries the setting, the general words stay.
        for (const LoaderFinding& note : found.loaders.findings) {
            if (note.note == LoaderNote::PluginsOff)
                file = note.file;
        }
        return {"Ultimate ASI Loader's LoadPlugins is 0",
                fix("set LoadPlugins=1 in " + file + " ([GlobalSets])")};
    }
    case CopyReason::ScriptsOnly:
        return {"Ultimate ASI Loader's LoadFromScriptsOnly=1 keeps the game folder out",
                fix(both + " to scripts")};
    // Moving the copy up one level is enough, as the top folder itself is still read: for
    // "scripts/siren/Strobara.asi" the fix is to move both files to scripts.
    case CopyReason::NotRecursive:
        return {"Ultimate ASI Loader's LoadRecursively=0 keeps the folders inside " +
                    TopFolder(copy.shown) + " out",
                fix(both + " to " + TopFolder(copy.shown))};
    case CopyReason::FolderNotRead:
        // Silent's folder table is used only when that loader runs alone. With Ultimate ASI Loader
        // present, or neither flag set, the wider advice for Ultimate ASI Loader is given.
        if (found.loaders.silent && !found.loaders.ual)
            return {"Silent's ASI Loader loads plug-ins only from " +
                        FolderWords(SilentsAsiLoaderFolders),
                    fix(both + " to scripts or the game folder")};
        return {"Ultimate ASI Loader loads plug-ins only from " +
                    FolderWords(UltimateAsiLoaderFolders),
                fix(both + " to scripts, plugins or the game folder")};
    case CopyReason::SilentExcluded:
        return {"scripts\\gta_sa\\settings.ini excludes it ([excludes])",
                fix("take " + copy.file + " out of its [excludes]")};
    case CopyReason::SilentOnlyGtaSa:
        return {"Silent's ASI Loader loads only the plug-ins in scripts\\gta_sa, as its ini files "
                "set it",
                fix(both + " to scripts\\gta_sa")};
    case CopyReason::ModLoaderOff:
        return {"Mod Loader does not run", fix(both + " to the game folder")};
    // For this and the next two reasons PassedOverReason words why Mod Loader passes the copy
    // over; only the mend differs. Each mend also offers the game folder, where the rules for mods
    // don't reach the copy.
    case CopyReason::ModSwitchedOff:
        return {PassedOverReason(copy.load.choice, copy.load.mod),
                fix("switch the mod on, or " + both + " to the game folder")};
    case CopyReason::ModIgnoresFile:
        return {PassedOverReason(copy.load.choice, copy.load.mod),
                fix("take " + copy.file + " out of IgnoreFiles in modloader.ini, or " + both +
                    " to the game folder")};
    case CopyReason::ModSkipsName:
        return {PassedOverReason(copy.load.choice, copy.load.mod),
                fix("rename " + copy.file + ", or " + both + " to the game folder")};
    case CopyReason::NotAPlugin:
        return {"it is not a Windows plug-in (empty, cut short, or a saved web page)",
                fix("download Strobara again")};
    case CopyReason::GameNotPatched:
        // The fix is empty and bypasses `fix`, because neither moving nor deleting a copy changes
        // the game's executable. Callers leave such a reason without advice.
        return {"Strobara leaves this game as it is: " + GameProblem(found), ""};
    case CopyReason::NoDataFile:
        return {"there is no Strobara.dat beside it, so its load is refused",
                fix("put one beside it")};
    case CopyReason::DataFileRefuses:
        // "Below" holds because PrintInstall prints the lines of all copies before PrintCopyFiles
        // goes through their data files. Changing that order would make this wording wrong.
        return {"its Strobara.dat refuses the load (below)", fix("mend it")};
    }
    return {};
}

// The same in one line: the reason, then its fix.
std::string ReasonAndFix(const InstallFindings& found, const CopyFinding& copy) {
    const Why why = WhyAndFix(found, copy);
    // The separator is added only together with a fix, so a reason that nothing mends doesn't end
    // in a loose semicolon.
    return why.fix.empty() ? why.reason : why.reason + "; " + why.fix;
}

} // namespace

void PrintCopy(const InstallFindings& found, const CopyFinding& copy, std::FILE* out) {
    const char* const shown = copy.shown.c_str();
    const std::string loader = LoaderWords(copy.load);
    const std::string works = DeleteIt(found, copy);
    // The two fates that use this text need an instruction even when no copy works, so a plain
    // "delete it" stands in for the empty string. The fates with a reason go through ReasonAndFix
    // instead and get their own mend.
    const std::string deleteIt = works.empty() ? "delete it" : works;
    switch (copy.load.fate) {
    case CopyFate::Loads:
        // Under Wine, only once Wine takes the loader's DLL from the game folder.
        if (found.cause == InstallCause::WineTakesItsOwn)
            std::fprintf(out, "Strobara.asi: %s loads (%s) once Wine takes the game folder's %s\n",
                         shown, loader.c_str(), found.wineLoader.c_str());
        else
            std::fprintf(out, "Strobara.asi: %s loads (%s)\n", shown, loader.c_str());
        return;
    case CopyFate::NotLoaded:
        std::fprintf(out, "Strobara.asi: %s is not loaded: %s\n", shown,
                     ReasonAndFix(found, copy).c_str());
        return;
    case CopyFate::DoesNothing:
        std::fprintf(out, "Strobara.asi: %s is loaded (%s) and does nothing: %s\n", shown,
                     loader.c_str(), ReasonAndFix(found, copy).c_str());
        return;
    case CopyFate::DuplicateBox:
        std::fprintf(out,
                     "Strobara.asi: %s is loaded too (%s), so it shows the box \"Detected "
                     "another instance of this plugin\" at every start and stays unloaded; %s\n",
                     shown, loader.c_str(), deleteIt.c_str());
        return;
    case CopyFate::HandedBack:
        // A link is told apart from a second file of the same name: with one file under two paths
        // there is nothing to delete or mend, while a real second copy gets the advice to remove
        // it.
        if (copy.load.why == CopyReason::SameFile)
            std::fprintf(out,
                         "Strobara.asi: %s is the same file as %s (a link): Windows hands back "
                         "the copy it loaded already, so it starts no second time and shows no "
                         "box; nothing to mend\n",
                         shown, copy.load.sameAs.c_str());
        else
            std::fprintf(out,
                         "Strobara.asi: %s is not loaded again (%s): it loads plug-ins by file "
                         "name, and Windows hands back the copy loaded already (no box); %s\n",
                         shown, loader.c_str(), deleteIt.c_str());
        return;
    case CopyFate::SkippedByModLoader:
        std::fprintf(out,
                     "Strobara.asi: %s is skipped (Mod Loader): a plug-in of that name is loaded "
                     "already (Mod Loader's log says so); %s\n",
                     shown, deleteIt.c_str());
        return;
    }
}

namespace {

// The copy's files: its data file and lists as the module reads them, and its log.
void PrintCopyFiles(const InstallFindings& found, const CopyFinding& copy, std::FILE* out) {
    std::fprintf(out, "\n%s:\n", copy.shown.c_str());
    const CopyFinding* const working = Working(found);
    const std::string notRead = NotReadWords(copy);
    // Decides how much is worth saying about the data file. Copies that never read it get one line
    // and stop; the others fall out of the switch to the full account below.
    switch (copy.load.fate) {
    case CopyFate::DuplicateBox:
    case CopyFate::HandedBack:
    case CopyFate::SkippedByModLoader:
        std::fprintf(out, "Strobara does not read %s: %s\n", copy.data.shown.c_str(),
                     notRead.c_str());
        return;
    case CopyFate::NotLoaded:
        // With a working copy elsewhere, the data file of this one doesn't matter. Without one,
        // the player will probably get this copy loaded next, so its file is checked all the same,
        // under a heading that says it is only a supposition.
        if (working != nullptr) {
            std::fprintf(out, "Strobara does not read %s: %s\n", copy.data.shown.c_str(),
                         notRead.c_str());
            return;
        }
        std::fprintf(out, "If a loader loaded it:\n");
        break;
    case CopyFate::DoesNothing:
        // In both cases the data file is never looked at, so its faults would send the player
        // after the wrong thing. The other reasons go on to the details.
        if (copy.load.why == CopyReason::NotAPlugin ||
            copy.load.why == CopyReason::GameNotPatched) {
            std::fprintf(out, "Strobara does not read %s: %s\n", copy.data.shown.c_str(),
                         notRead.c_str());
            return;
        }
        // A copy without a data file beside the one that works needs none: asking
        // for one would ask for the box.
        if (working != nullptr && copy.load.why == CopyReason::NoDataFile && !copy.dataIsFolder) {
            std::fprintf(out,
                         "It has no Strobara.dat and needs none: delete it; %s is the copy "
                         "that works\n",
                         working->shown.c_str());
            return;
        }
        break;
    case CopyFate::Loads:
        break;
    }
    if (!copy.data.standsInFor.empty())
        std::fprintf(out,
                     "%s stands in for %s (Ultimate ASI Loader's update folder): Strobara "
                     "reads it\n",
                     copy.data.shown.c_str(), copy.data.standsInFor.c_str());
    // Written with fputs, not as a format: the words may quote text from the player's file, and a
    // percent sign in it must not be read as a conversion.
    std::fputs(WordsOf(copy.dataFile).c_str(), out);
    // A copy that does nothing beside the one that works is to be deleted, never
    // given a data file: that would show the box at every start.
    if (copy.dataFile.verdict == FileVerdict::NotThere && working == nullptr) {
        // Takes the file name and the one separator before it off the shown path:
        // "scripts/Strobara.asi" has 20 characters, less 12 and 1 leaves 7, "scripts". The size
        // test keeps the unsigned subtraction from wrapping when the copy lies in the game folder
        // and the path is just its name.
        const std::string relative =
            copy.shown.size() > copy.file.size()
                ? copy.shown.substr(0, copy.shown.size() - copy.file.size() - 1)
                : "";
        // The empty folder is passed on as it is, because PrintNearMisses takes it to mean the
        // game folder; the words for it are put in only for the lines after this one.
        PrintNearMisses(copy.nearMisses, relative, out);
        const std::string where = relative.empty() ? "the game folder" : relative;
        for (const std::string& other : copy.moveHere)
            std::fprintf(out, "Found %s: move it next to %s in %s\n", other.c_str(),
                         copy.file.c_str(), where.c_str());
    }
    // Stands outside the block above, so it is also printed when another copy works.
    if (copy.dataIsFolder)
        std::fprintf(out, "%s is a folder, not a file: put the data file in its place\n",
                     copy.data.shown.c_str());
    // Strobara writes its log beside the copy, unless the update folder holds one
    // to stand in for it too.
    PrintLog(copy.lastLog, copy.log.shown, copy.data.shown, out);
}

} // namespace

// The verdict, in one line: the report's first and its last.
namespace {

// The override the loader needs, as Wine spells it: "dinput8=n,b".
std::string NativeOverride(const InstallFindings& found) {
    // In Wine's notation n is the native DLL, here the one in the game folder, and b is Wine's
    // builtin one. The order counts: native is tried first, and Wine's own still serves if that
    // fails.
    return WineDllName(found.wineLoader) + "=n,b";
}

// Where the game runs under Wine, in a few words.
std::string WinePlaceWords(const InstallFindings& found) {
    switch (found.winePlace) {
    case WinePlace::Steam:
        return "Proton's prefix of Steam's app " + found.wineAppId + " (" + found.winePrefix + ")";
    case WinePlace::Lutris:
        return "the prefix of a Lutris game (" + found.winePrefix + ")";
    case WinePlace::Prefix:
        return "the Wine prefix above the game folder (" + found.winePrefix + ")";
    case WinePlace::Environment:
        return "the Wine prefix WINEPREFIX names (" + found.winePrefix + ")";
    // Neither value has a prefix to name, so the result is empty. PrintWine asks for these words
    // only after it has dealt with the unknown case.
    case WinePlace::NotWine:
    case WinePlace::NotFound:
        break;
    }
    return "";
}

// How to make Wine take the game folder's DLL, where the game is started from.
std::string WineFix(const InstallFindings& found) {
    const std::string override = NativeOverride(found);
    // Cuts the setting at its equals sign, since Lutris and winecfg take the name and the value in
    // separate fields: "dinput8=n,b" gives "dinput8".
    const std::string dll = override.substr(0, override.find('='));
    std::string fix;
    switch (found.winePlace) {
    // The percent signs around "command" are single, because this text reaches printf only as an
    // argument. In PrintWine the same option stands inside a format string and needs them doubled.
    case WinePlace::Steam:
        fix = "in Steam, set the game's launch options (Properties, General) to "
              "WINEDLLOVERRIDES=\"" +
              override + "\" %command%";
        break;
    case WinePlace::Lutris:
        fix = "in Lutris, the game's Configure, Runner options, DLL overrides: add " + dll +
              " with the value n,b";
        break;
    // Serves a prefix found by its folder or through WINEPREFIX. It needs found.winePrefix, which
    // it puts into the command the player is to run.
    default:
        fix = "run WINEPREFIX=\"" + found.winePrefix + "\" winecfg and, on Libraries, add " + dll +
              " as native then builtin; or start the game with WINEDLLOVERRIDES=\"" + override +
              "\"";
        break;
    }
    // Added to each of the fixes above, as it doesn't depend on where the game is started: Wine
    // has no builtin vorbisFile.dll that could take the loader's place.
    return fix + "; or save Ultimate ASI Loader as vorbisFile.dll (the game's own renamed "
                 "vorbisHooked.dll), which Wine has none of";
}

std::string OverrideSourceWords(OverrideSource source) {
    // Each text serves as the subject of "... set dinput8=b" in PrintWine, so new words must fit
    // in front of "set".
    switch (source) {
    case OverrideSource::LaunchOptions:
        return "Steam's launch options";
    case OverrideSource::Lutris:
        return "the Lutris game's settings";
    case OverrideSource::Environment:
        return "WINEDLLOVERRIDES";
    case OverrideSource::AppDefaults:
        return "the prefix's registry (for gta_sa.exe)";
    case OverrideSource::Registry:
        return "the prefix's registry";
    }
    return "";
}

// What the report says of Wine and the loader, when there is anything to say.
void PrintWine(const InstallFindings& found, std::FILE* out) {
    // Silent in two cases: no loader DLL for which Wine has a choice, or Wine takes the one in the
    // game folder already. Players on Windows or with a correct setup read nothing about Wine.
    if (found.wineLoader.empty() || found.wineLoads == WineLoads::GameFolders)
        return;
    const std::string override = NativeOverride(found);
    if (found.wineLoads == WineLoads::Unknown) {
        std::fprintf(out,
                     "Wine: if you play under Wine or Proton, Wine loads its own %s unless "
                     "told to take the game folder's (the Steam launch option "
                     "WINEDLLOVERRIDES=\"%s\" %%command%%, or that override in Lutris or "
                     "winecfg); this report found no Wine prefix for the game, so it could not "
                     "check that\n",
                     found.wineLoader.c_str(), override.c_str());
        return;
    }
    std::string why;
    // An override that exists but prefers the builtin DLL is a different matter from none at all:
    // the player must change a setting, so its place and value are quoted. Only without one does
    // the place of the game decide which settings are named as empty.
    if (found.wineOverridden)
        why = OverrideSourceWords(found.wineOverride.source) + " set " + found.wineOverride.dll +
              "=" + found.wineOverride.mode + ", which is not native first";
    else if (found.winePlace == WinePlace::Steam)
        why = "neither Steam's launch options nor the prefix's registry override it";
    else if (found.winePlace == WinePlace::Lutris)
        why = "neither the Lutris game's settings nor the prefix's registry override it";
    else
        why = "neither WINEDLLOVERRIDES nor the prefix's registry override it";
    std::fprintf(out,
                 "Wine: the game runs in %s; Wine loads its own %s, not the game folder's, "
                 "because %s: %s\n",
                 WinePlaceWords(found).c_str(), found.wineLoader.c_str(), why.c_str(),
                 WineFix(found).c_str());
}

} // namespace

std::string InstallVerdictLine(const InstallFindings& found) {
    // Null unless some copy works. The cases Works, WorksWithBox and ListUntried use it without a
    // test, so findings with one of these causes must have `working` set.
    const CopyFinding* const working = Working(found);
    switch (found.cause) {
    case InstallCause::Works: {
        // What the player asks: whether the vehicles they listed get a siren.
        const ListedVehicles& listed = found.listed;
        // With no line that needs a look, the verdict tells what was loaded. The count of vehicles
        // is added only if it was made and the game's vehicles are known; otherwise it would be a
        // number without ground.
        if (listed.looks.empty())
            return "Strobara will work: " + working->shown + " loads " +
                   CountsBySource(working->dataFile.sources) +
                   (listed.counted && listed.vehiclesKnown ? "; " + ListedCount(listed) : "");
        // The first look is told in full, so it and the lines it already speaks for are taken off.
        // With 5 lines and looks[0].more at 1, 3 are left: "need a look". The numbers are
        // unsigned, so lookLines must count at least those of the first look.
        const std::uint64_t more = listed.lookLines - 1 - listed.looks[0].more;
        // A list that gives no vehicle a siren still loads, but calling that "will work" would
        // mislead the player, so the opening is weaker.
        return (listed.sirens == 0 ? "Strobara will load, but " : "Strobara will work: ") +
               ListedCount(listed) + "; " + LookWords(listed.looks[0]) +
               (more == 0 ? ""
                          : "; " + Plural(more, "more line") + (more == 1 ? " needs" : " need") +
                                " a look, told above");
    }
    case InstallCause::WorksWithBox: {
        // The index is used without a test, so this cause must come with a valid `boxing`. As a
        // working copy exists here, DeleteIt has real advice to give.
        const CopyFinding& boxing = found.copies[static_cast<std::size_t>(found.boxing)];
        // What the player asks, after what they must do.
        const ListedVehicles& listed = found.listed;
        return "Strobara will work from " + working->shown + ", but " + boxing.shown +
               " shows the box \"Detected another instance of this plugin\" at every start: " +
               DeleteIt(found, boxing) +
               (listed.counted && listed.vehiclesKnown ? "; " + ListedCount(listed) : "");
    }
    case InstallCause::NoCopy:
        // Goes from the most exact explanation to the most general: a device-named folder, then a
        // copy that lies too deep, and only then the list of places searched. Each of the first
        // two returns, so just one fix is shown.
        if (!found.deviceFolders.empty())
            return "Strobara will not work: there is no Strobara.asi where a loader can read it; " +
                   found.deviceFolders[0].shown +
                   " is named like a device, so nothing in it is read: "
                   "move its files to the folder it is in";
        if (!found.deepCopies.empty()) {
            const DeepCopy& deep = found.deepCopies[0];
            return "Strobara will not work: " + deep.shown +
                   " is deeper than the loaders look; move it and its Strobara.dat into " +
                   (deep.moveTo.empty() ? "the game folder" : deep.moveTo);
        }
        return "Strobara will not work: there is no Strobara.asi where the loaders look (" +
               FolderWords(UltimateAsiLoaderFolders) +
               ", and the mods under modloader); nothing to check";
    case InstallCause::GameNotPatched:
        return "Strobara will not work: " + GameProblem(found);
    case InstallCause::NoCopyLoaded:
        // The fix of the first copy a loader could take.
        for (const CopyFinding& copy : found.copies) {
            const Why why = WhyAndFix(found, copy);
            if (!why.fix.empty())
                return "Strobara will not work: no loader loads any copy of it; " + why.fix;
        }
        return "Strobara will not work: no loader loads any copy of it";
    case InstallCause::TwoAsiLoaders:
        return "Strobara will not work: two ASI loaders load every plug-in twice; keep one";
    case InstallCause::WineTakesItsOwn:
        return "Strobara will not work: under Wine, Wine loads its own " + found.wineLoader +
               " instead of Ultimate ASI Loader's in the game folder, so no plug-in loads; " +
               WineFix(found);
    case InstallCause::GameFaults:
        // Looks for the plug-in that Ultimate ASI Loader meets, as that is the loader that crashes
        // on such a name; with the others the game goes on. The plain sentence after the loop
        // serves when none is listed.
        for (const DevicePlugin& plugin : found.devicePlugins) {
            if (plugin.loader == CopyLoader::UltimateAsiLoader)
                return "Strobara will not work: the game crashes as it starts, because Ultimate "
                       "ASI Loader meets " +
                       plugin.shown + ", a plug-in named like a Windows device; " +
                       (found.copies.empty()
                            ? "it may be a copy of Strobara: rename it Strobara.asi, or delete it"
                            : "delete or rename it");
        }
        return "Strobara will not work: the game crashes as it starts";
    case InstallCause::LoaderUncertain: {
        // The general words stay if no finding names a file. The loop stops at the first
        // NotImported note, so the verdict names one loader even if several are not imported.
        std::string loader = "the ASI loader";
        for (const LoaderFinding& note : found.loaders.findings) {
            if (note.note == LoaderNote::NotImported) {
                loader = note.file;
                break;
            }
        }
        return "Strobara may not work: gta_sa.exe does not load " + loader +
               " itself, so it runs only if something else loads it";
    }
    case InstallCause::ListUntried:
        // The words come from the working copy's data file: it loads, but something in its lists
        // leaves the outcome open, hence "may not".
        return "Strobara may not work: " + RefusalWords(working->dataFile);
    case InstallCause::CopyRefuses: {
        // `firstRefusing` must be a valid index for this cause. One copy is enough for the
        // verdict; PrintCopy gives the reasons of the others in their own lines.
        const CopyFinding& first = found.copies[static_cast<std::size_t>(found.firstRefusing)];
        std::string why;
        switch (first.load.why) {
        case CopyReason::NotAPlugin:
            why = "it is not a Windows plug-in: download Strobara again";
            break;
        case CopyReason::NoDataFile:
            why = "there is no Strobara.dat beside it; put one beside it";
            break;
        // Every other reason is put down to the data file, whose own refusal words then say which
        // line or fault it is.
        default:
            why = RefusalWords(first.dataFile);
            break;
        }
        return "Strobara will not work: " + first.shown + " does nothing: " + why;
    }
    }
    return "";
}

void PrintInstall(const InstallFindings& found, std::FILE* out) {
    // Made once and printed twice, at the top and at the end, so the two can't differ. The repeat
    // helps in a console, where a long report scrolls the first line out of sight.
    const std::string verdict = InstallVerdictLine(found);
    std::fprintf(out, "%s\n", verdict.c_str());
    // Filled only when a second folder also holds gta_sa.exe. The choice is told before all else,
    // because every path below is meant within the chosen folder.
    if (!found.otherExeFolder.empty())
        std::fprintf(out,
                     "Two folders hold gta_sa.exe: %s and %s. Taking %s, which holds the game's "
                     "data folder\n",
                     found.otherExeFolder.c_str(), found.game.c_str(), found.game.c_str());
    std::fprintf(out, "Game folder: %s\n", found.game.c_str());
    PrintGame(found, out);
    PrintLoaders(found, out);
    PrintWine(found, out);
    PrintModLoader(found, out);
    PrintDevicePlugins(found, out);
    // These copies lie beyond the reach of the loaders and are kept apart from found.copies, so
    // they get this line and no account of their data files.
    for (const DeepCopy& deep : found.deepCopies)
        std::fprintf(out,
                     "Strobara.asi: %s is deeper than the loaders look (Ultimate ASI Loader reads "
                     "%s): move it and its Strobara.dat into %s\n",
                     deep.shown.c_str(), FolderWords(UltimateAsiLoaderFolders).c_str(),
                     deep.moveTo.empty() ? "the game folder" : deep.moveTo.c_str());
    // Two passes over the same copies: first one line on the fate of each, so they can be compared
    // at a glance, then the longer part on their files. The reason that points to "below" relies
    // on this order.
    for (const CopyFinding& copy : found.copies)
        PrintCopy(found, copy, out);
    for (const CopyFinding& copy : found.copies)
        PrintCopyFiles(found, copy, out);
    PrintLooks(found.listed, out);
    std::fprintf(out, "\n%s\n", verdict.c_str());
}
