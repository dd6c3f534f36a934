#pragma once

// The stand-in game's own model of the plug-in loaders, written from what the
// loaders are known to do and nothing of Strobara's: the folders each one reads and
// the order it takes their plug-ins in. The tests hold the checker's report to
// it, so it must not share a table or a rule with the checker.

#include <string>
#include <vector>

// A plug-in as a loader finds it: its folder relative to the game ("" for the
// game folder) and its file name.
struct FoundPlugin {
    std::string folder;
    std::string name;
};

// Ultimate ASI Loader: the game folder, then scripts, plugins and update, each
// with the folders directly inside it first; folders whose names start with a dot
// too; in the order Windows lists them.
std::vector<FoundPlugin> UltimateAsiLoaderPlugins(const std::string& game);

// Silent's ASI Loader: the game folder, scripts and scripts\gta_sa, nothing else.
std::vector<FoundPlugin> SilentsAsiLoaderPlugins(const std::string& game);

// Mod Loader: the mods (folders directly under modloader whose names start with
// neither '.' nor '*') by the priority modloader.ini gives them in the profile it
// chooses (50 unless set, 0 switching a mod off), lower first, then the shorter
// name, then the name's bytes; inside a mod, at any depth, by the path in lower
// case, bytewise; '.' and '*' names passed over at every level.
std::vector<FoundPlugin> ModLoaderPlugins(const std::string& game);

// The folders directly inside the game folder's `folder`, in listing order, as
// paths relative to the game.
std::vector<std::string> FoldersIn(const std::string& game, const std::string& folder);
// The plug-ins directly in a folder of the game's.
std::vector<FoundPlugin> PluginsIn(const std::string& game, const std::string& folder);
