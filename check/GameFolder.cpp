/*
 * Finds the game folder by climbing from a start folder, and collects the vehicles that the game
 * and its mods define. GameOf asks for both the vehicles and Mod Loader's settings on first use
 * and keeps them; reading the vehicles may itself ask for the settings, to learn which mods are
 * on. Files are merged in reading order, the game's first and the mods' after, so a later
 * definition of a model number replaces an earlier one.
 */
#include "GameFolder.h"

#include "GameStart.h"
#include "Listings.h"
#include "Walk.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ModLoader.h"
#include "strobara/PathNames.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// A path relative to the game folder, found whatever the case of each of its
// names, as the game finds them; "" when some part is not there.
std::string Resolve(const std::string& game, const std::string& relative, bool folder) {
    std::string at = game;
    std::size_t from = 0;
    while (from <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", from);
        if (end == std::string::npos)
            end = relative.size();
        const std::string part = relative.substr(from, end - from);
        from = end + 1;
        if (part.empty() || part == ".")
            continue;
        // from has already moved past this part, so it exceeds the size only at the end: in
        // "data/vehicles.ide" (17 characters) it is 5 after "data" and 18 after the file name.
        // Every part before the last must be a folder, whatever the caller asked for.
        const bool last = from > relative.size();
        const std::string name = NamedEntry(ListingOf(at), part.c_str(), last ? folder : true);
        if (name.empty())
            return "";
        at = JoinPath(at, name);
    }
    return at;
}

// Reads one IDE file into names; one that can't be read whole adds none.
void ReadIdeFile(const std::string& path, const std::string& shown, VehicleNames* names) {
    const OpenDataFile file(path);
    if (!file.Opened())
        return;
    DataText text({g_dataFileOs.read, file.file});
    // Collected apart from names, so that a read error halfway leaves names as it was.
    VehicleNames read;
    ReadIde(text, &read);
    if (text.ReadError() != 0)
        return;
    // Assignment, not insert: a number already there takes the newer definition.
    for (auto& [number, vehicle] : read.byNumber)
        names->byNumber[number] = std::move(vehicle);
    names->filesRead.push_back(shown);
}

// The IDE files that the lines "IDE path" of a game data file name.
std::vector<std::string> IdeLinesOf(const std::string& path) {
    std::vector<std::string> named;
    const OpenDataFile file(path);
    if (!file.Opened())
        return named;
    DataText text({g_dataFileOs.read, file.file});
    char line[DataLineBufferSize];
    // Stops after 1000 names, so a broken or endless list can't grow without bound.
    while (text.NextPiece(line, sizeof line) && named.size() < 1000) {
        const char* c = line;
        while (*c == ' ' || *c == '\t')
            ++c;
        // The tests run from left to right and stop at the first mismatch, so a line shorter than
        // four characters is never read past its terminating zero.
        if ((c[0] != 'I' && c[0] != 'i') || (c[1] != 'D' && c[1] != 'd') ||
            (c[2] != 'E' && c[2] != 'e') || (c[3] != ' ' && c[3] != '\t'))
            continue;
        c += 4;
        while (*c == ' ' || *c == '\t')
            ++c;
        const char* end = c;
        // The path ends at a line end or a # comment, and the blanks before that are trimmed: "IDE
        // data\a.ide  # cars" gives "data\a.ide". Spaces inside a path are kept.
        while (*end != '\0' && *end != '\r' && *end != '\n' && *end != '#')
            ++end;
        while (end > c && (end[-1] == ' ' || end[-1] == '\t'))
            --end;
        if (end > c)
            named.emplace_back(c, end);
    }
    if (text.ReadError() != 0)
        named.clear(); // what it names is not known
    return named;
}

// Every .ide file of a mod, as Mod Loader walks it.
void IdeFilesUnder(const std::string& mod, std::uint32_t volume, std::vector<std::string>* found) {
    WalkFolders(mod, ModLoaderMod, volume,
                [found](const std::string& folder, const Listing& entries) {
                    for (const FolderEntry& entry : entries.entries) {
                        if (!entry.folder && EndsWithName(entry.name, ".ide"))
                            found->push_back(JoinPath(folder, entry.name));
                    }
                });
}

} // namespace

// Climbs one folder at a time and stops at the first with both gta_sa.exe and data. If none has
// both, the nearest with gta_sa.exe is taken; if there is none of those either, game is set to ""
// and the result is false.
bool FindGameFolder(const std::string& start, std::string* game, std::FILE* out) {
    std::string nearest;
    for (std::string at = start;;) {
        const Listing& entries = ListingOf(at);
        if (!NamedFile(entries, "gta_sa.exe").empty()) {
            // A copy of gta_sa.exe in scripts, say, is no game: the game has its data.
            if (!NamedFolder(entries, "data").empty()) {
                if (!nearest.empty() && out != nullptr)
                    std::fprintf(out,
                                 "Two folders hold gta_sa.exe: %s and %s. Taking %s, which holds "
                                 "the game's data folder\n",
                                 nearest.c_str(), at.c_str(), at.c_str());
                *game = at;
                return true;
            }
            if (nearest.empty())
                nearest = at;
        }
        const std::size_t slash = at.find_last_of("/\\");
        // The climb ends at a name without a separator, at a leading separator, or at a path as
        // short as "C:\", which has nothing above it.
        if (slash == std::string::npos || slash == 0 || at.size() <= 3)
            break;
        at.erase(slash);
    }
    *game = nearest;
    return !nearest.empty();
}

namespace {

VehicleNames ReadGameVehicles(GameOf& checked) {
    const std::string& game = checked.folder;
    VehicleNames names;
    // Cuts off the game folder and the separator after it, so it may be given only paths that
    // begin with the game folder, as Resolve and JoinPath build them here.
    const auto shownOf = [&](const std::string& path) { return path.substr(game.size() + 1); };
    // The game's own: vehicles.ide, and those the data files name, each once.
    std::vector<std::string> gameFiles;
    const std::string vehicles = Resolve(game, "data/vehicles.ide", false);
    if (!vehicles.empty())
        gameFiles.push_back(vehicles);
    for (const char* list : {"data/default.dat", "data/gta.dat"}) {
        const std::string path = Resolve(game, list, false);
        if (path.empty())
            continue;
        for (const std::string& named : IdeLinesOf(path)) {
            const std::string ide = Resolve(game, named, false);
            // Duplicates are compared after Resolve, so vehicles.ide, already first in the list,
            // is not read again when a data file names it too.
            if (!ide.empty() &&
                std::find(gameFiles.begin(), gameFiles.end(), ide) == gameFiles.end())
                gameFiles.push_back(ide);
        }
    }
    for (const std::string& ide : gameFiles)
        ReadIdeFile(ide, shownOf(ide), &names);
    // A mod's only when Mod Loader is there to use it and uses that mod.
    const std::string modloader = Resolve(game, "modloader", true);
    // The modloader folder alone is not enough: modloader.asi must lie in the game folder or in
    // that folder, or the mods' files are left out.
    const bool modLoader =
        !modloader.empty() && (!Resolve(game, "modloader.asi", false).empty() ||
                               !NamedFile(ListingOf(modloader), "modloader.asi").empty());
    if (modLoader) {
        const ModSelection& selection = *checked.Settings().selection;
        std::vector<std::string> mods;
        const std::uint32_t volume = GameVolume(game);
        for (const FolderEntry& entry : ListingOf(modloader).entries) {
            if (entry.folder && !SwitchedOffName(entry.name) &&
                selection.Mod(entry.name).verdict == ModVerdict::On)
                IdeFilesUnder(JoinPath(modloader, entry.name), volume, &mods);
        }
        // The order decides which mod wins where two define the same number: the one whose path
        // sorts last.
        std::sort(mods.begin(), mods.end(), [](const std::string& a, const std::string& b) {
            return g_folderOs.compareNames(a, b) < 0;
        });
        for (const std::string& ide : mods)
            ReadIdeFile(ide, shownOf(ide), &names);
    }
    return names;
}

} // namespace

const VehicleNames* GameOf::Vehicles() {
    // A flag of its own marks the reading as done, because null is also a valid answer: a game
    // without vehicles is not searched again at each call.
    if (!vehiclesRead_ && isGame_) {
        vehicles_ = std::make_unique<VehicleNames>(ReadGameVehicles(*this));
        if (vehicles_->byNumber.empty())
            vehicles_.reset();
    }
    vehiclesRead_ = true;
    return vehicles_.get();
}

// The assumed start is taken at the first call and kept, so AssumeGameStart and AssumeGameImports
// must come before it to have an effect on this game.
const ModLoaderSettings& GameOf::Settings() {
    if (settings_ == nullptr)
        settings_ = std::make_unique<ModLoaderSettings>(
            ReadModLoaderSettings(g_folderOs.onDisk(JoinPath(folder, "modloader")),
                                  AssumedGameStart(), CheckerFolderLists()));
    return *settings_;
}

GameOf GameAbove(const std::string& folder) {
    std::string game;
    // No stream is passed, so a choice between two folders with gta_sa.exe is made silently here.
    if (!FindGameFolder(folder, &game))
        return GameOf(folder, false);
    return GameOf(game, true);
}
