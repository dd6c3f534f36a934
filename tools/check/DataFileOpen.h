#pragma once

#include <cstdio>

// Opens a data file for reading its bytes as they are, as the module does. Game
// folders are case-blind on Windows and under Wine or Proton: elsewhere a file
// whose name differs only in case is taken too. Null when none can be opened;
// close with std::fclose.
std::FILE* OpenDataFile(const char* path);
