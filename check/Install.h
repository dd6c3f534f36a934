#pragma once

// The report of a whole game install: the game folder, what it shows of a loader,
// every copy of Strobara where loaders look, each copy's data file, drop-ins and
// last log.

#include <cstdio>
#include <string>

// What the player most likely meant when a folder has no Strobara.dat: a
// Strobara.dat.txt (or .bak, ...) or a Strobara.txt in it; `shown` names the folder
// in the report ("" for none).
void ReportNearMisses(const std::string& folder, const std::string& shown, std::FILE* out);

// What the install report found; its value is the checker's exit code.
enum class InstallVerdict {
    Loads = 0,          // a loader loads Strobara, and it loads its data file
    WontLoad = 1,       // it will not load, may not, or shows its box
    NothingToCheck = 2, // no copy of Strobara.asi
};

// Reports on the install. May throw std::bad_alloc.
[[nodiscard]] InstallVerdict ReportInstall(const std::string& game, std::FILE* out);

// Ends a report that Explorer opened a console for: the window waits for Enter.
void HoldTheWindow(std::FILE* out, std::FILE* in);
