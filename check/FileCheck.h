#pragma once

// What the player asked the checker for, reported to out; the exit code. With no
// argument, the install the checker runs in; else a data file, a folder with one,
// or a mod's list. May throw std::bad_alloc.

#include "StartingGame.h"

#include <cstdio>
#include <string>
#include <vector>

// The install report of a game folder; its exit code.
[[nodiscard]] int ReportInstall(const std::string& game, const CheckOptions& options,
                                std::FILE* out);

[[nodiscard]] int CheckAsked(const std::vector<std::string>& arguments, const CheckOptions& options,
                             std::FILE* out);
