#pragma once

// The game under Wine: which prefix it runs in (Proton's for a Steam game, the one
// that holds drive_c above the game folder, Lutris', WINEPREFIX) and what makes
// Wine load a DLL from the game folder instead of its own (the environment the
// game starts with, the prefix's registry). Found from the files of Wine, Steam
// and Lutris before a word is written.

#include "Listings.h"

#include <string>
#include <vector>

enum class WinePlace {
    NotWine,     // the game runs under Windows
    NotFound,    // no prefix found
    Steam,       // Proton's prefix of the game's app id
    Lutris,      // a prefix a Lutris game names
    Prefix,      // the prefix that holds drive_c above the game folder
    Environment, // WINEPREFIX
};

// Where an override is set, in the order Wine asks them.
enum class OverrideSource {
    LaunchOptions, // Steam's launch options of the game
    Lutris,        // the Lutris game's DLL overrides or its environment
    Environment,   // WINEDLLOVERRIDES of this shell
    AppDefaults,   // user.reg, for gta_sa.exe alone
    Registry,      // user.reg, for every program (winecfg's Libraries)
};

struct WineOverride {
    std::string dll;  // lower case, without ".dll"
    std::string mode; // as written: "n,b", "native,builtin", "b", "" (disabled)
    OverrideSource source = OverrideSource::Environment;
};

struct WineSetup {
    WinePlace place = WinePlace::NotWine;
    std::string prefix; // its Unix path, as a shell command names it
    std::string appId;  // Steam's
    std::vector<WineOverride> overrides;
};

// `folder`: the game folder; `exeName`: its executable's name.
[[nodiscard]] WineSetup FindWineSetup(const std::string& folder, const std::string& exeName,
                                      const Listings& listings);

// Whether Wine has a DLL of its own of this name, which it loads instead of the
// game folder's unless an override says native. Only names no usual setup makes
// native by itself (DXVK's d3d9 and dxgi, say) are claimed.
[[nodiscard]] bool WineHasItsOwn(const std::string& dllFile);

enum class WineLoads {
    GameFolders, // an override says native first
    WinesOwn,    // builtin first, disabled, or no override in a prefix found
    Unknown,     // no prefix found, and nothing said
};
struct WineDecision {
    WineLoads loads = WineLoads::Unknown;
    const WineOverride* by = nullptr; // the override that decides, if any
};
[[nodiscard]] WineDecision WineLoadsOf(const WineSetup& setup, const std::string& dllFile);

// A DLL's name as Wine's overrides name it: lower case, without ".dll".
[[nodiscard]] std::string WineDllName(const std::string& file);

// The overrides of one WINEDLLOVERRIDES value ("dinput8,d3d9=n,b;winmm=b").
[[nodiscard]] std::vector<WineOverride> ParseDllOverrides(const std::string& value,
                                                          OverrideSource source);
