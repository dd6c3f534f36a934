#pragma once

// What the module asks of the game's process for Mod Loader's rules: the game's
// command line, and whether a module is loaded. Tests may swap in their own.

#include <string>

struct GameProcessOs {
    std::string (*commandLine)();                  // the whole line, UTF-8
    bool (*moduleLoaded)(const std::string& name); // by file name, UTF-8
};

extern GameProcessOs g_gameProcessOs;
