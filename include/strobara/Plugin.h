#pragma once

#include <cstdint>

// Where the game's CVehicle siren query starts in GTA San Andreas 1.0 US.
constexpr std::uintptr_t SirenQuerySite = 0x6D8470;

constexpr char ProductName[] = "Strobara";

extern const char DuplicateMessage[];

// True when a copy of this module is already active in the process; shows the
// duplicate message box before answering.
bool AnotherInstanceLoaded();

// Enters this module's record in the shared plug-in registry.
bool RegisterSelf();

// The whole load, run on process attach: true keeps the module loaded.
bool RunLoadSequence();
