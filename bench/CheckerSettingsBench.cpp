// What Mod Loader's settings cost the checker, timed inside its own code as the
// module's search is timed in bench.exe: the check's reading of them and every
// mod judged by them, from the three parts of the report that ask (its copies, its
// lists, its vehicles), with modloader\modloader.ini.off put in place and with an
// empty modloader.ini, in alternate rounds. A whole report under Wine moves by
// more than the settings cost.
//   checker-bench REPS             in the game folder

#include "Listings.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/ModLoader.h"

#include <windows.h>

// After the project's headers, as windows.h is: it defines near and far.
#include "SettingsSwap.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One check's reading of the settings, through listings of its own as the check's
// are, and each mod asked of three times.
std::size_t CheckersSettings() {
    const Listings listings;
    GameStart start;
    start.inCodePage = g_folderOs.inCodePage;
    start.codePage = GetACP();
    const ModLoaderSettings settings =
        ReadModLoaderSettings(ModloaderFolderOf(g_folderOs.currentFolder()), start, listings);
    std::size_t on = 0;
    for (const FolderEntry& mod : settings.mods.entries) {
        for (int asked = 0; asked < 3 && mod.folder; ++asked)
            on += settings.selection->Mod(mod.name).verdict == ModVerdict::On ? 1 : 0;
    }
    return on;
}

void Print(const char* name, const std::vector<double>& samples) {
    std::printf("%s", name);
    for (double sample : samples)
        std::printf(" %.4f", sample * 1e3);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::atoi(argv[1]) : 1;
    std::vector<double> withIni, without;
    for (int r = 0; r < reps; ++r) {
        UseModLoaderIni(true);
        double start = Now();
        static_cast<void>(CheckersSettings());
        withIni.push_back(Now() - start);
        UseModLoaderIni(false);
        start = Now();
        static_cast<void>(CheckersSettings());
        without.push_back(Now() - start);
    }
    Print("checker-settings-ini-ms", withIni);
    Print("checker-settings-ms", without);
    return 0;
}
