#include "GameStart.h"

#include "strobara/ModLoader.h"
#include "strobara/Text.h"

#include <algorithm>
#include <iterator>

namespace {

// The modules every game has loaded when Strobara and Mod Loader start: the
// game, the system's first DLLs, Strobara itself. Lower case.
const char* const EveryGamesModules[] = {"gta_sa.exe", "ntdll.dll", "kernel32.dll",
                                         "kernelbase.dll", "strobara.asi"};

// Those, and (once the install report read them) the DLLs the executable of the
// game checked imports.
std::vector<std::string> LoadedModules(std::begin(EveryGamesModules), std::end(EveryGamesModules));

[[nodiscard]] bool LoadedAtStart(const std::string& name) {
    const std::string lower = AsciiLower(name);
    // GetModuleHandle takes a name without an extension for a DLL.
    const std::string dll = lower.find('.') == std::string::npos ? lower + ".dll" : lower;
    return std::find(LoadedModules.begin(), LoadedModules.end(), dll) != LoadedModules.end();
}

// The game's start the player told of (--game-args), with the modules known to be
// loaded at it.
GameStart GameStartAssumed = [] {
    GameStart start;
    start.moduleLoaded = LoadedAtStart;
    return start;
}();

} // namespace

void AssumeGameStart(const GameStart& start) {
    GameStartAssumed = start;
    GameStartAssumed.moduleLoaded = LoadedAtStart;
}

void AssumeGameImports(const std::vector<std::string>& imports) {
    // The game checked now: another game's imports are no longer loaded.
    LoadedModules.assign(std::begin(EveryGamesModules), std::end(EveryGamesModules));
    for (const std::string& name : imports) {
        const std::string lower = AsciiLower(name);
        if (std::find(LoadedModules.begin(), LoadedModules.end(), lower) == LoadedModules.end())
            LoadedModules.push_back(lower);
    }
}

const GameStart& AssumedGameStart() {
    return GameStartAssumed;
}
