#pragma once

// The game's start the checks take Mod Loader's rules from: the command line the
// player tells of, and the modules loaded at every start.

#include <string>
#include <vector>

struct GameStart;

// The game's command line (none unless the player gives one).
void AssumeGameStart(const GameStart& start);
const GameStart& AssumedGameStart();
// The DLLs the game's executable imports: loaded at every start, so a profile's
// UseIfModule that names one is in use.
void AssumeGameImports(const std::vector<std::string>& imports);
