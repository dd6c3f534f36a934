#include "StartingGame.h"

#include "Walk.h"
#include "strobara/DataFileOs.h"
#include "strobara/DataLine.h"
#include "strobara/FolderOs.h"
#include "strobara/PathNames.h"
#include "strobara/Text.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The modules every game has loaded when Strobara and Mod Loader start: the game,
// the system's first DLLs, Strobara itself. Lower case.
const char* const EveryGamesModules[] = {"gta_sa.exe", "ntdll.dll", "kernel32.dll",
                                         "kernelbase.dll", "strobara.asi"};

// Whether Strobara patches this executable at all.
[[nodiscard]] bool Patches(const GameExe& exe) {
    return exe.verdict == ExeVerdict::Read &&
           (exe.release == GameRelease::Unidentified || ReleaseIsPatched(exe.release)) &&
           exe.siteIsCode;
}

// Those modules and the DLLs the executable imports: loaded at every start, so a
// profile's UseIfModule that names one is in use. Lower case.
std::vector<std::string> ModulesAtStart(const std::vector<std::string>& imports) {
    std::vector<std::string> modules(std::begin(EveryGamesModules), std::end(EveryGamesModules));
    for (const std::string& name : imports) {
        const std::string lower = AsciiLower(name);
        if (std::find(modules.begin(), modules.end(), lower) == modules.end())
            modules.push_back(lower);
    }
    return modules;
}

// As GetModuleHandleA finds a module: by its file name in any case, a name without
// an extension being a DLL's.
[[nodiscard]] bool AmongModules(const void* modules, const std::string& name) {
    const auto& loaded = *static_cast<const std::vector<std::string>*>(modules);
    const std::string lower = AsciiLower(name);
    const std::string file = lower.find('.') == std::string::npos ? lower + ".dll" : lower;
    return std::find(loaded.begin(), loaded.end(), file) != loaded.end();
}

// A path relative to the game folder, found whatever the case of each of its
// names, as the game finds them; "" when some part is not there.
std::string Resolve(const Listings& listings, const std::string& game, const std::string& relative,
                    bool folder) {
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
        const bool last = from > relative.size();
        const std::string name = NamedEntry(listings.Of(at), part.c_str(), last ? folder : true);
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
    VehicleNames read;
    ReadIde(text, &read);
    if (text.ReadError() != 0)
        return;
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
    while (text.NextPiece(line, sizeof line) && named.size() < 1000) {
        const char* c = line;
        while (*c == ' ' || *c == '\t')
            ++c;
        if ((c[0] != 'I' && c[0] != 'i') || (c[1] != 'D' && c[1] != 'd') ||
            (c[2] != 'E' && c[2] != 'e') || (c[3] != ' ' && c[3] != '\t'))
            continue;
        c += 4;
        while (*c == ' ' || *c == '\t')
            ++c;
        const char* end = c;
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

// The vehicles the game defines: data\vehicles.ide and the IDE files the game's
// data files name, each once; then every .ide file of the mods Mod Loader uses,
// as it walks them, where it runs once a loader loads a copy of Strobara (the
// lists a copy reads are judged in the game that copy runs in).
VehicleNames ReadVehicles(const StartingGame& game) {
    const Listings& listings = game.listings;
    VehicleNames names;
    const auto shownOf = [&](const std::string& path) {
        return path.substr(game.folder.size() + 1);
    };
    std::vector<std::string> gameFiles;
    const std::string vehicles = Resolve(listings, game.folder, "data/vehicles.ide", false);
    if (!vehicles.empty())
        gameFiles.push_back(vehicles);
    for (const char* list : {"data/default.dat", "data/gta.dat"}) {
        const std::string path = Resolve(listings, game.folder, list, false);
        if (path.empty())
            continue;
        for (const std::string& named : IdeLinesOf(path)) {
            const std::string ide = Resolve(listings, game.folder, named, false);
            if (!ide.empty() &&
                std::find(gameFiles.begin(), gameFiles.end(), ide) == gameFiles.end())
                gameFiles.push_back(ide);
        }
    }
    for (const std::string& ide : gameFiles)
        ReadIdeFile(ide, shownOf(ide), &names);
    ModLoaderPlace loaded = game.loaders.modLoaderPlace;
    loaded.asiLoader = loaded.ualLoadsModloaderFolder = Known::Unknown;
    if (game.modloader.empty() || !ModLoaderRuns(loaded))
        return names;
    const std::string modloader = JoinPath(game.folder, game.modloader);
    std::vector<std::string> mods;
    const std::uint32_t volume = GameVolume(game.folder);
    for (const FolderEntry& entry : listings.Of(modloader).entries) {
        if (!entry.folder || SwitchedOffName(entry.name) ||
            game.Selection().Mod(entry.name).verdict != ModVerdict::On)
            continue;
        WalkFolders(listings, JoinPath(modloader, entry.name), ModLoaderMod, volume,
                    [&mods](const std::string& folder, const Listing& listing) {
                        for (const FolderEntry& file : listing.entries) {
                            if (!file.folder && EndsWithName(file.name, ".ide"))
                                mods.push_back(JoinPath(folder, file.name));
                        }
                    });
    }
    std::sort(mods.begin(), mods.end(), [](const std::string& a, const std::string& b) {
        return g_folderOs.compareNames(a, b) < 0;
    });
    for (const std::string& ide : mods)
        ReadIdeFile(ide, shownOf(ide), &names);
    return names;
}

} // namespace

GameFolderFound FindGameFolder(const std::string& start, const Listings& listings) {
    GameFolderFound found;
    std::string nearest;
    for (std::string at = start;;) {
        const Listing& entries = listings.Of(at);
        if (!NamedFile(entries, "gta_sa.exe").empty()) {
            // A copy of gta_sa.exe in scripts, say, is no game: the game has its data.
            if (!NamedFolder(entries, "data").empty()) {
                found = {true, at, nearest};
                return found;
            }
            if (nearest.empty())
                nearest = at;
        }
        const std::size_t slash = at.find_last_of("/\\");
        if (slash == std::string::npos || slash == 0 || at.size() <= 3)
            break;
        at.erase(slash);
    }
    found.found = !nearest.empty();
    found.folder = nearest;
    return found;
}

std::unique_ptr<const StartingGame> StartingGameOf(const std::string& folder, bool isGame,
                                                   const CheckOptions& options) {
    auto game = std::make_unique<StartingGame>();
    game->folder = folder;
    game->isGame = isGame;
    game->commandLineGiven = options.gameArgumentsGiven;
    game->codePage = options.codePage;
    const Listing& top = game->listings.Of(folder);
    if (isGame) {
        game->exeName = NamedFile(top, "gta_sa.exe");
        game->exe = ReadGameExe(JoinPath(folder, game->exeName));
        game->patched = Patches(game->exe);
    }
    // The start Mod Loader sees: the command line told, the modules loaded, the code
    // page.
    game->modulesLoaded = ModulesAtStart(game->exe.imports);
    game->start.arguments = options.gameArguments;
    game->start.moduleLoaded = AmongModules;
    game->start.modules = &game->modulesLoaded;
    game->start.inCodePage = g_folderOs.inCodePage;
    game->start.codePage = options.codePage;
    if (isGame) {
        game->wine = FindWineSetup(folder, game->exeName, game->listings);
        game->loaders = FindLoaders(folder, game->listings, game->exe.imports,
                                    game->wine.place == WinePlace::NotWine ? ProfileDialect::Windows
                                                                           : ProfileDialect::Wine);
    }
    game->modloader = NamedFolder(top, "modloader");
    game->settings = ReadModLoaderSettings(ModloaderFolderOf(folder), game->start, game->listings);
    if (isGame)
        game->vehicles = ReadVehicles(*game);
    return game;
}

std::unique_ptr<const StartingGame> StartingGameAbove(const std::string& folder,
                                                      const CheckOptions& options) {
    const Listings listings;
    const GameFolderFound found = FindGameFolder(folder, listings);
    return StartingGameOf(found.found ? found.folder : folder, found.found, options);
}
