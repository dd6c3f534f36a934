#pragma once

// The words of what becomes of the vehicles the player listed: the count the
// verdict gives, and each line that needs a look, the same in the install report
// and the file check. They read nothing.

#include "Listed.h"

#include <cstdio>
#include <string>

// "5 of the 6 vehicles you listed get a siren", "the vehicle you listed gets a siren".
[[nodiscard]] std::string ListedCount(const ListedVehicles& listed);
// "line 2 of Strobara.dat needs a look (42O: Strobara reads 42, and no vehicle has
// that number; it likely means 420)", with its fix where the player has one.
[[nodiscard]] std::string LookWords(const ListedLook& look);
// The fix of a line in the data file of a copy that does not run: "copy line 1
// (438) into Strobara.dat".
[[nodiscard]] std::string CopyTheLineWords(const ListedLook& look);
// The report's lines of the looks, after a title line.
void PrintLooks(const ListedVehicles& listed, std::FILE* out);
