#pragma once

// Windows' ANSI code pages on Linux, as Wine converts a name for the ANSI calls
// Mod Loader makes (FindFirstFileA): the tables come from tools/codepages.py.

#include <string>

// Whether there is a table of that code page (65001, UTF-8, needs none).
[[nodiscard]] bool KnowsAnsiCodePage(unsigned codePage);

// The UTF-8 name in the code page; false when the code page lacks one of its
// characters (the name Mod Loader gets is then another), or it is no UTF-8. The
// two may be one string.
[[nodiscard]] bool InAnsiCodePage(unsigned codePage, const std::string& utf8, std::string* ansi);
