#include "strobara/DropIns.h"

#include "ListRule.h"
#include "strobara/FolderOs.h"
#include "strobara/FolderWalk.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

using namespace listrule;

DropIn JudgeListPath(const std::string& path, const std::string& ownFolder,
                     const std::string& gameFolder, const GameStart& start,
                     const KnownGame& known) {
    const FolderLister& folders = known.folders != nullptr ? *known.folders : SystemFolders();
    const Ground ground = GroundOf(ownFolder, gameFolder, start, known);
    DropIn judged{DropInKind::File, path, Shown(path, gameFolder), 0, {}, {}, {}};
    // Where the rule stops: at the list, or at a folder on the way, which the search
    // then names as it would meet it.
    const auto stop = [&](const Step& step, const std::string& mod, const std::string& at) {
        judged.kind = step.kind;
        judged.choice = step.choice;
        judged.mod = mod;
        if (at != path) {
            judged.path = at;
            judged.shown = Shown(at, gameFolder);
            judged.size = 0;
        }
        return judged;
    };
    // The list as its folder lists it (a list that is not there is judged by its
    // name alone).
    const std::string folder = FolderPartOf(path);
    FolderEntry entry;
    entry.name = NameOf(path);
    std::vector<FolderEntry> listed;
    if (folders.ListAll(folder, &listed)) {
        for (const FolderEntry& each : listed) {
            if (g_folderOs.compareNames(each.name, entry.name) == 0)
                entry = each;
        }
    }
    judged.size = entry.size;
    ModLoaderSettings readHere;
    // The list rule, whose steps the search takes too. 1. Strobara: a list beside it is read, by
    // Mod Loader's file rule of its mod when Mod Loader loaded it from one.
    if (g_folderOs.compareNames(folder, ownFolder) == 0) {
        if (!ground.own.underModloader || !ground.mods)
            return stop(AtListFile(path, entry), "", path);
        const ModSelection& selection =
            *SettingsFor(ground, start, known, folders, &readHere).selection;
        return stop(AtFileInMod(selection, path, entry, InWalk(ground.own.inMod, entry.name)),
                    ground.own.mod, path);
    }
    // 2. Strobara: elsewhere, only the lists of the mods under modloader.
    const ModPlace place = ModPlaceOf(ground.modloader, folder);
    if (!ground.modloaderThere || !place.underModloader)
        return stop({DropInKind::NotSearched, {}}, "", path);
    // 3. Strobara, by the loaders: the mods' lists only where Mod Loader runs.
    if (!ground.mods)
        return stop({DropInKind::ModLoaderAbsent, {}}, "", ground.modloader);
    // 4. Mod Loader: a file directly in modloader is no mod's.
    if (place.mod.empty())
        return stop({DropInKind::OutsideAMod, {}}, "", path);
    // 5. Mod Loader: the mod, by its name and its selection.
    const ModSelection& selection =
        *SettingsFor(ground, start, known, folders, &readHere).selection;
    const std::string modFolder = JoinPath(ground.modloader, place.mod);
    const Step mod = AtMod(selection, place.mod);
    if (!mod.GoesOn())
        return stop(mod, place.mod, path);
    // 6. Mod Loader and Strobara: each folder between the mod and the list, one by
    // one, as the walk enters them. Left out: a folder the walk met already through
    // a link, which it does not enter again.
    std::string at = modFolder;
    std::string inMod;
    for (std::size_t from = 0; from < place.inMod.size();) {
        std::size_t slash = place.inMod.find('\\', from);
        if (slash == std::string::npos)
            slash = place.inMod.size();
        FolderEntry sub;
        sub.name = place.inMod.substr(from, slash - from);
        sub.folder = true;
        from = slash + 1;
        std::vector<FolderEntry> entries;
        if (!folders.List(at, &entries))
            return stop({DropInKind::FolderNotListed, {}}, place.mod, at);
        at = JoinPath(at, sub.name);
        inMod = InWalk(inMod, sub.name);
        const Step step = AtFolderInMod(selection, at, sub);
        // A folder whose lists Mod Loader does not use: the list is told; one Strobara
        // can't look inside is told by itself, as the search tells it.
        if (!step.GoesOn())
            return stop(step, place.mod, step.kind == DropInKind::PassedOver ? path : at);
    }
    std::vector<FolderEntry> entries;
    if (!folders.List(at, &entries))
        return stop({DropInKind::FolderNotListed, {}}, place.mod, at);
    // 7. Mod Loader's rule for the file, then Strobara's at the list.
    return stop(AtFileInMod(selection, path, entry, InWalk(inMod, entry.name)), place.mod, path);
}
