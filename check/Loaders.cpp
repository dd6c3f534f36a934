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

[[nodiscard]] bool Imported(const std::vector<std::string>& imports, const std::string& name) {
    for (const std::string& imported : imports) {
        if (AsciiLower(imported) == AsciiLower(name))
            return true;
    }
    return false;
}

// Whether a loader takes plug-ins from the folder (relative to the game, in lower
// case, '\\' between names) as its folders lie; `sub`: from one directly inside one.
template <std::size_t N>
[[nodiscard]] bool TakesFrom(const LoaderFolder (&folders)[N], const std::string& folder,
                             bool* sub) {
    for (const LoaderFolder& taken : folders) {
        const std::string path = taken.path;
        if (folder == path) {
            *sub = false;
            return true;
        }
        if (!path.empty() && taken.policy.depth != 0 && folder.size() > path.size() + 1 &&
            folder.compare(0, path.size() + 1, path + '\\') == 0 &&
            (taken.policy.depth == AnyDepth ||
             folder.find('\\', path.size() + 1) == std::string::npos)) {
            *sub = true;
            return true;
        }
    }
    return false;
}

} // namespace

CopyLoad Loaders::TakeNext(const std::string& relative, const std::string& file, bool inAMod) {
    CopyLoad load;
    std::string folder = AsciiLower(relative);
    for (char& c : folder)
        c = c == '/' ? '\\' : c;
    bool sub = false;
    const bool ualFolder = TakesFrom(UltimateAsiLoaderFolders, folder, &sub);
    bool silentSub = false;
    const bool silentFolder = TakesFrom(SilentsAsiLoaderFolders, folder, &silentSub);
    if (inAMod) {
        if (!modLoader) {
            load.why = CopyReason::ModLoaderOff;
            return load;
        }
        load.loader = CopyLoader::ModLoader;
        load.fate = CopyFate::Loads;
        return load;
    }
    const bool byUal =
        ual && ualPlugins && ualFolder && (folder.empty() ? ualRoot : !sub || ualSubfolders);
    bool bySilent = silent && silentFolder &&
                    (folder == "scripts\\gta_sa" ? silentAll || silentGtaSa : silentAll);
    // An exclude names one file: the first it matches, the game folder's before
    // scripts'; scripts\gta_sa is never excluded.
    if (bySilent && !byUal && folder != "scripts\\gta_sa") {
        for (std::size_t i = 0; i < silentExcludes.size(); ++i) {
            if (!silentExcludeUsed[i] && silentExcludes[i] == AsciiLower(file)) {
                silentExcludeUsed[i] = true;
                load.why = CopyReason::SilentExcluded;
                return load;
            }
        }
    }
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

Loaders FindLoaders(const std::string& game, const Listing& top,
                    const std::vector<std::string>& imports) {
    Loaders loaders;
    const auto note = [&loaders](LoaderNote what, const std::string& file) -> LoaderFinding& {
        loaders.findings.push_back({what, file, {}, "", false});
        return loaders.findings.back();
    };
    for (const char* const* name = UltimateAsiLoaderNames; *name != nullptr; ++name) {
        const std::string found = NamedFile(top, *name);
        if (found.empty())
            continue;
        const LoaderFile file = IdentifyLoaderFile(JoinPath(game, found), found);
        const bool loaded = Imported(imports, found);
        note(LoaderNote::FileIs, found).identified = file;
        const bool loader =
            file.kind == LoaderKind::UltimateAsiLoader || file.kind == LoaderKind::SilentsAsiLoader;
        if (loader && !loaded) {
            note(LoaderNote::NotImported, found);
            loaders.uncertain = true;
        }
        if (file.kind == LoaderKind::UltimateAsiLoader) {
            // A second copy of it finds the first one's mutex and loads nothing.
            if (!loaders.ual) {
                loaders.ual = true;
                loaders.ualName = found;
            } else {
                note(LoaderNote::SecondUal, found).other = loaders.ualName;
            }
        }
        if (file.kind == LoaderKind::SilentsAsiLoader) {
            if (NamedFile(top, "vorbisHooked.dll").empty())
                note(LoaderNote::NoVorbisHooked, "vorbisHooked.dll");
            else
                loaders.silent = true;
        }
    }

    // An ini file through the profile calls; a section a UTF-8 mark hides is told.
    const auto profileOf = [&](const std::string& relative, const std::string& bytes) {
        ProfileRead read = ParseProfile(bytes);
        if (!read.hiddenSection.empty())
            note(LoaderNote::HiddenSection, relative).other = read.hiddenSection;
        return std::move(read.profile);
    };
    const auto readProfile = [&](const std::string& relative, Profile* profile) {
        std::string bytes;
        if (!ReadBytes(JoinPath(game, relative), &bytes))
            return false;
        *profile = profileOf(relative, bytes);
        return true;
    };
    // Ultimate ASI Loader's switches: its own ini, then the shared ones; the last
    // file that sets a key wins.
    if (loaders.ual) {
        const std::string own = loaders.ualName.substr(0, loaders.ualName.size() - 4) + ".ini";
        long plugins = 1, scriptsOnly = 0, recursively = 1;
        for (const std::string& relative :
             {own, std::string("global.ini"), JoinPath("scripts", "global.ini"),
              JoinPath("plugins", "global.ini"), JoinPath("update", "global.ini")}) {
            Profile profile;
            if (!readProfile(relative, &profile))
                continue;
            if (ProfileInteger(profile, "globalsets", "loadplugins", &plugins) && plugins == 0)
                note(LoaderNote::PluginsOff, relative);
            if (ProfileInteger(profile, "globalsets", "loadfromscriptsonly", &scriptsOnly) &&
                scriptsOnly != 0)
                note(LoaderNote::ScriptsOnly, relative);
            static_cast<void>(
                ProfileInteger(profile, "globalsets", "loadrecursively", &recursively));
            const auto sets = profile.find("globalsets");
            if (sets != profile.end()) {
                const auto extra = sets->second.find("loadextraplugins");
                if (extra != sets->second.end())
                    loaders.ualExtraModLoader =
                        AsciiLower(extra->second).find("modloader\\modloader.asi") !=
                        std::string::npos;
            }
        }
        loaders.ualPlugins = plugins != 0;
        loaders.ualRoot = scriptsOnly == 0;
        loaders.ualSubfolders = recursively != 0;
    }
    // Silent's: relative to the current folder, which is the game folder.
    if (loaders.silent) {
        long global = 1, exclusive = -1;
        Profile profile;
        if (readProfile(JoinPath("scripts", "global.ini"), &profile))
            static_cast<void>(ProfileInteger(profile, "globalsets", "loadplugins", &global));
        // Read once: through the profile calls, and every line after "[excludes]" as
        // a file name, later sections too, as Silent's reads these bytes itself.
        const std::string settingsIni = JoinPath(JoinPath("scripts", "gta_sa"), "settings.ini");
        std::string bytes;
        if (ReadBytes(JoinPath(game, settingsIni), &bytes)) {
            static_cast<void>(ProfileInteger(profileOf(settingsIni, bytes), "exclusivesets",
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
                if (!line.empty() && line[0] != ';') {
                    loaders.silentExcludes.push_back(AsciiLower(line));
                    loaders.silentExcludeUsed.push_back(false);
                }
            }
        }
        loaders.silentAll = exclusive == 1 || (exclusive != 0 && global != 0);
        loaders.silentGtaSa = exclusive != -1 || global != 0;
        if (!loaders.silentAll)
            note(loaders.silentGtaSa ? LoaderNote::SilentOnlyGtaSa : LoaderNote::SilentNothing, "");
    }
    loaders.twoAsiLoaders = loaders.ual && loaders.silent;
    if (loaders.twoAsiLoaders)
        note(LoaderNote::TwoAsiLoaders, "");

    // Mod Loader: any ASI loader loads it from the game folder; from modloader only
    // Ultimate ASI Loader does, through LoadExtraPlugins.
    const bool asiLoader = loaders.ual || loaders.silent;
    const std::string modloader = NamedFolder(top, "modloader");
    ModLoaderPlace place;
    place.inGameFolder = !NamedFile(top, "modloader.asi").empty();
    place.inModloader = !modloader.empty() &&
                        !NamedFile(ListingOf(JoinPath(game, modloader)), "modloader.asi").empty();
    place.asiLoader = asiLoader ? Known::Yes : Known::No;
    place.ualLoadsModloaderFolder =
        loaders.ual && loaders.ualExtraModLoader ? Known::Yes : Known::No;
    loaders.modLoaderInstalled = place.inGameFolder || place.inModloader;
    loaders.modLoader = ModLoaderRuns(place);
    if (place.inGameFolder)
        note(LoaderNote::ModLoaderInGame, "modloader.asi").runs = loaders.modLoader;
    else if (place.inModloader)
        note(LoaderNote::ModLoaderInFolder, modloader).runs = loaders.modLoader;
    if (!asiLoader && !loaders.uncertain)
        note(LoaderNote::NoneFound, "");
    return loaders;
}
