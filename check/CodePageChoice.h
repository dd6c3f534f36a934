#pragma once

// Which ANSI code page Mod Loader reads names in: Windows' own; under Wine, the one
// Wine takes from the locale of the machine.

#include <string>

// The code page Wine gives a process whose character type's locale is this one
// (as setlocale names it: "ru_RU.UTF-8", "sr_RS.UTF-8@latin", "C"); 1252 for one
// Wine does not know.
[[nodiscard]] unsigned WineCodePageOfLocale(const std::string& locale);

// The alphabet a player knows the code page by: "Cyrillic" for 1251.
[[nodiscard]] const char* AlphabetOf(unsigned codePage);

// Whether it is a code page Windows has for ANSI (65001: UTF-8), which
// --code-page may choose.
[[nodiscard]] bool IsAnsiCodePage(unsigned codePage);
