#include "Loaders.h"

#include "Listings.h"
#include "Profile.h"
#include "strobara/DataFileOs.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/FolderWalk.h"
#include "strobara/Text.h"

#include <cstdlib>
#include <map>

namespace {

// An ini file whole, as the profile calls read it (up to 16 MiB: no loader's ini
// comes near, and a larger one costs the checker no more); false when it can't be
// read.
[[nodiscard]] bool ReadBytes(const std::string& path, std::string* bytes) {
    return ReadFileStart(path, 16 * 1024 * 1024, bytes);
}

// Both sides are lowered, since an import table and the disk often spell one DLL in different
// case.
[[nodiscard]] bool Imported(const std::vector<std::string>& imports, const std::string& name) {
    for (const std::string& imported : imports) {
        if (AsciiLower(imported) == AsciiLower(name))
            return true;
    }
    return false;
}

} // namespace

// The loaders' rule for one plug-in, in the order they decide. Left out: the
// loaders' order among the plug-ins they take (the walk of their folders gives
// it), and what a loaded plug-in does (CopyFates).
CopyLoad Loaders::TakeNext(const std::string& relative, const std::string& file, bool inAMod,
                           Taken* taken) const {
    CopyLoad load;
    std::string folder = AsciiLower(relative);
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    // 1. Each loader's walk of its folders reaches this one or not, by the depth its
    // policy enters (the one table the walk takes).
    int ualDepth = 0, silentDepth = 0;
    const bool ualFolder = LoaderFolderOf(UltimateAsiLoaderFolders, folder, &ualDepth) != nullptr;
    const bool sub = ualDepth > 0;
    const bool silentFolder =
        LoaderFolderOf(SilentsAsiLoaderFolders, folder, &silentDepth) != nullptr;
    // 2. Mod Loader alone takes a plug-in from a mod, when it runs; whether it uses
    // the mod and the file is its selection's (TakeCopies).
    if (inAMod) {
        if (!modLoader) {
            load.why = CopyReason::ModLoaderOff;
            return load;
        }
        load.loader = CopyLoader::ModLoader;
        load.fate = CopyFate::Loads;
        return load;
    }
    // 3. Ultimate ASI Loader: LoadPlugins, then LoadFromScriptsOnly for the game
    // folder, LoadRecursively for a folder inside scripts, plugins or update.
    const bool byUal =
        ual && ualPlugins && ualFolder && (folder.empty() ? ualRoot : !sub || ualSubfolders);
    // 4. Silent's: its ini files switch all folders or scripts\gta_sa alone.
    bool bySilent = silent && silentFolder &&
                    (folder == "scripts\\gta_sa" ? silentAll || silentGtaSa : silentAll);
    // 5. Silent's excludes: one names one file, the first it matches, the game
    // folder's before scripts'; scripts\gta_sa is never excluded.
    if (bySilent && !byUal && folder != "scripts\\gta_sa") {
        taken->silentExcludeUsed.resize(silentExcludes.size());
        for (std::size_t i = 0; i < silentExcludes.size(); ++i) {
            if (!taken->silentExcludeUsed[i] && silentExcludes[i] == AsciiLower(file)) {
                taken->silentExcludeUsed[i] = true;
                load.why = CopyReason::SilentExcluded;
                return load;
            }
        }
    }
    // 6. Neither takes it: why, the first reason that holds.
    if (!byUal && !bySilent) {
        load.why = !ual && !silent                             ? CopyReason::NoAsiLoader
                   : ual && !ualPlugins                        ? CopyReason::PluginsOff
                   : ual && folder.empty() && !ualRoot         ? CopyReason::ScriptsOnly
                   : ual && ualFolder && sub && !ualSubfolders ? CopyReason::NotRecursive
                   : silent && !ual && !silentAll && (folder.empty() || folder == "scripts")
                       ? CopyReason::SilentOnlyGtaSa
                       : CopyReason::FolderNotRead;
        return load;
    }
    load.loader = byUal ? CopyLoader::UltimateAsiLoader : CopyLoader::SilentsAsiLoader;
    load.loaderFile = byUal ? ualName : "";
    load.fate = CopyFate::Loads;
    return load;
}

namespace {

// The loaders' findings, in the order the report tells them.
struct LoaderNotes {
    Loaders* loaders;
    ProfileDialect dialect; // whose profile calls the loaders' ini files meet
    LoaderFinding& Note(LoaderNote what, const std::string& file) const {
        loaders->findings.push_back({what, file, {}, "", false});
        return loaders->findings.back();
    }
};

// Which DLLs of the game folder are ASI loaders, by their content, and which of
// them the game loads: Ultimate ASI Loader's first copy (a second finds its
// mutex and loads nothing), Silent's only with vorbisHooked.dll beside it.
void IdentifyAsiLoaders(const std::string& game, const Listing& top,
                        const std::vector<std::string>& imports, const LoaderNotes& notes) {
    Loaders& loaders = *notes.loaders;
    for (const char* const* name = UltimateAsiLoaderNames; *name != nullptr; ++name) {
        const std::string found = NamedFile(top, *name);
        if (found.empty())
            continue;
        const LoaderFile file = IdentifyLoaderFile(JoinPath(game, found), found);
        const bool loaded = Imported(imports, found);
        notes.Note(LoaderNote::FileIs, found).identified = file;
        const bool loader =
            file.kind == LoaderKind::UltimateAsiLoader || file.kind == LoaderKind::SilentsAsiLoader;
        if (loader && !loaded) {
            notes.Note(LoaderNote::NotImported, found);
            loaders.uncertain = true;
        }
        if (file.kind == LoaderKind::UltimateAsiLoader) {
            if (!loaders.ual) {
                loaders.ual = true;
                loaders.ualName = found;
            } else {
                notes.Note(LoaderNote::SecondUal, found).other = loaders.ualName;
            }
        }
        if (file.kind == LoaderKind::SilentsAsiLoader) {
            if (NamedFile(top, "vorbisHooked.dll").empty())
                notes.Note(LoaderNote::NoVorbisHooked, "vorbisHooked.dll");
            else
                loaders.silent = true;
        }
    }
}

// An ini file through the profile calls; a section a UTF-8 mark hides is told.
Profile ProfileOf(const std::string& relative, const std::string& bytes, const LoaderNotes& notes) {
    ProfileRead read = ParseProfile(bytes, notes.dialect);
    if (!read.hiddenSection.empty())
        notes.Note(LoaderNote::HiddenSection, relative).other = read.hiddenSection;
    else if (read.utf8Mark && notes.dialect == ProfileDialect::Wine)
        notes.Note(LoaderNote::MarkReadByWine, relative);
    return std::move(read.profile);
}

[[nodiscard]] bool ReadProfile(const std::string& game, const std::string& relative,
                               const LoaderNotes& notes, Profile* profile) {
    std::string bytes;
    if (!ReadBytes(JoinPath(game, relative), &bytes))
        return false;
    *profile = ProfileOf(relative, bytes, notes);
    return true;
}

// Ultimate ASI Loader's switches: its own ini, then the shared ones; the last
// file that sets a key wins.
void ReadUltimateAsiLoaderSwitches(const std::string& game, const LoaderNotes& notes) {
    Loaders& loaders = *notes.loaders;
    const std::string own = loaders.ualName.substr(0, loaders.ualName.size() - 4) + ".ini";
    long plugins = 1, scriptsOnly = 0, recursively = 1;
    for (const std::string& relative :
         {own, std::string("global.ini"), JoinPath("scripts", "global.ini"),
          JoinPath("plugins", "global.ini"), JoinPath("update", "global.ini")}) {
        Profile profile;
        if (!ReadProfile(game, relative, notes, &profile))
            continue;
        if (ProfileInteger(profile, "globalsets", "loadplugins", &plugins) && plugins == 0)
            notes.Note(LoaderNote::PluginsOff, relative);
        if (ProfileInteger(profile, "globalsets", "loadfromscriptsonly", &scriptsOnly) &&
            scriptsOnly != 0)
            notes.Note(LoaderNote::ScriptsOnly, relative);
        static_cast<void>(ProfileInteger(profile, "globalsets", "loadrecursively", &recursively));
        const auto sets = profile.find("globalsets");
        if (sets != profile.end()) {
            const auto extra = sets->second.find("loadextraplugins");
            if (extra != sets->second.end())
                loaders.ualExtraModLoader =
                    AsciiLower(extra->second).find("modloader\\modloader.asi") != std::string::npos;
        }
    }
    loaders.ualPlugins = plugins != 0;
    loaders.ualRoot = scriptsOnly == 0;
    loaders.ualSubfolders = recursively != 0;
}

// Silent's, relative to the current folder, which is the game folder: its two
// ini files through the profile calls, and every line after "[excludes]" as a
// file name, later sections too, as Silent's reads these bytes itself.
void ReadSilentsSwitches(const std::string& game, const LoaderNotes& notes) {
    Loaders& loaders = *notes.loaders;
    long global = 1, exclusive = -1;
    Profile profile;
    if (ReadProfile(game, JoinPath("scripts", "global.ini"), notes, &profile))
        static_cast<void>(ProfileInteger(profile, "globalsets", "loadplugins", &global));
    const std::string settingsIni = JoinPath(JoinPath("scripts", "gta_sa"), "settings.ini");
    std::string bytes;
    if (ReadBytes(JoinPath(game, settingsIni), &bytes)) {
        static_cast<void>(ProfileInteger(ProfileOf(settingsIni, bytes, notes), "exclusivesets",
                                         "loadplugins", &exclusive));
        bool excludes = false;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = bytes.find('\n', at);
            if (end == std::string::npos)
                end = bytes.size();
            std::string line = bytes.substr(at, end - at);
            at = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!excludes) {
                excludes = AsciiLower(line) == "[excludes]";
                continue;
            }
            if (!line.empty() && line[0] != ';')
                loaders.silentExcludes.push_back(AsciiLower(line));
        }
    }
    loaders.silentAll = exclusive == 1 || (exclusive != 0 && global != 0);
    loaders.silentGtaSa = exclusive != -1 || global != 0;
    if (!loaders.silentAll)
        notes.Note(loaders.silentGtaSa ? LoaderNote::SilentOnlyGtaSa : LoaderNote::SilentNothing,
                   "");
}

// Mod Loader: any ASI loader loads it from the game folder; from modloader only
// Ultimate ASI Loader does, through LoadExtraPlugins.
void PlaceModLoader(const std::string& game, const Listing& top, const Listings& listings,
                    const LoaderNotes& notes) {
    Loaders& loaders = *notes.loaders;
    const bool asiLoader = loaders.ual || loaders.silent;
    const std::string modloader = NamedFolder(top, "modloader");
    ModLoaderPlace& place = loaders.modLoaderPlace;
    place.inGameFolder = !NamedFile(top, "modloader.asi").empty();
    place.inModloader = !modloader.empty() &&
                        !NamedFile(listings.Of(JoinPath(game, modloader)), "modloader.asi").empty();
    place.asiLoader = asiLoader ? Known::Yes : Known::No;
    place.ualLoadsModloaderFolder =
        loaders.ual && loaders.ualExtraModLoader ? Known::Yes : Known::No;
    loaders.modLoaderInstalled = place.inGameFolder || place.inModloader;
    loaders.modLoader = ModLoaderRuns(place);
    if (place.inGameFolder)
        notes.Note(LoaderNote::ModLoaderInGame, "modloader.asi").runs = loaders.modLoader;
    else if (place.inModloader)
        notes.Note(LoaderNote::ModLoaderInFolder, modloader).runs = loaders.modLoader;
}

} // namespace

Loaders FindLoaders(const std::string& game, const Listings& listings,
                    const std::vector<std::string>& imports, ProfileDialect dialect) {
    Loaders loaders;
    const LoaderNotes notes{&loaders, dialect};
    const Listing& top = listings.Of(game);
    IdentifyAsiLoaders(game, top, imports, notes);
    if (loaders.ual)
        ReadUltimateAsiLoaderSwitches(game, notes);
    if (loaders.silent)
        ReadSilentsSwitches(game, notes);
    loaders.twoAsiLoaders = loaders.ual && loaders.silent;
    if (loaders.twoAsiLoaders)
        notes.Note(LoaderNote::TwoAsiLoaders, "");
    PlaceModLoader(game, top, listings, notes);
    if (!loaders.ual && !loaders.silent && !loaders.uncertain)
        notes.Note(LoaderNote::NoneFound, "");
    return loaders;
}
