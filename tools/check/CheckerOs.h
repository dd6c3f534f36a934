#pragma once

// The checker's file system: the data file opened as the module opens it (the
// Windows build shares the module's own calls; the Linux one finds a file whatever
// the case of its name, as game folders under Wine or Proton do), and what a path
// is.

#include <cstdint>

struct PathFacts {
    bool exists = false;
    bool folder = false;
    std::uint64_t modified = 0; // only to compare two paths' times
    std::uint64_t size = 0;
};

PathFacts FactsOf(const char* path);
