#pragma once

// What the player asked the checker for, reported to out; the exit code. With no
// argument, the install the checker runs in; else a data file, a folder with one,
// or a mod's list. May throw std::bad_alloc.

#include <cstdio>
#include <string>
#include <vector>

[[nodiscard]] int CheckAsked(const std::vector<std::string>& arguments, std::FILE* out);
