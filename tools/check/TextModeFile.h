#pragma once

#include <cstdio>
#include <string>

// Opens a data file the way the game reads it: with the Windows C runtime's text
// mode, where CR LF reads as LF and Ctrl-Z ends the file. On Windows that is
// fopen itself; elsewhere the bytes are translated the same way and read back
// from memory. Null when the file can't be opened; close with std::fclose.
std::FILE* OpenAsTextMode(const char* path);

// The text-mode translation on its own.
std::string TextModeBytes(const std::string& fileBytes);
