// Measurements run inside a stand-in game process (code at 0x6D8470), printed as
// "name sample sample ..." lines, every sample of the run, for bench/report.py to
// put side by side:
//   query REPS MS FIRST LAST     the siren query per call, before and after the load,
//                                each round beside the bare thiscall and the query's
//                                physical limit
//   load MODULE                  one LoadLibrary of a module, after the listing of the
//                                folder that loaders make, and the memory it took
//   loader REPS                  the list loader against the physical limit of the same
//                                work (one read of the data file, one write of the same
//                                log bytes into a new file) and a plain line-reading loop
//   dropins REPS [ini]           the drop-in search against one plain walk of the same
//                                modloader tree, the two alternated; with ini, also the
//                                search with modloader\modloader.ini.off put in place
//                                (else an empty modloader.ini stands there), one read
//                                of that file split into lines, and what the settings
//                                cost apart from the walk (read, every mod judged),
//                                with the file and with an empty one
//   walk REPS [open]             one plain walk of the whole game folder, for the
//                                checker's install report to be held to (each walk
//                                enters the folders the report may enter: those
//                                whose path leaves room to look inside); with open,
//                                each file opened and its first 4 KiB read
//   memory [ini]                 one drop-in search, with modloader\modloader.ini.off
//                                put in place or an empty modloader.ini, and the
//                                peak private memory it took
//   lists REPS                   the whole list loader in a tree of many lists against
//                                one walk of it with each list opened and read

#include "strobara/BuiltInModels.h"
#include "strobara/DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"
#include "strobara/WidePath.h"

#include <windows.h>

// After the project's headers, as windows.h is: it defines near and far.
#include "SettingsSwap.h"

#include <psapi.h> // after windows.h, which it needs

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

// QueryLimit.S: the least the query must do, and its index, a byte a pattern.
extern "C" const unsigned char QueryLimitSite[];
extern "C" unsigned char QueryLimitIndex[65536];

namespace {

using Query = bool(__attribute__((thiscall)) *)(void*);

struct Vehicle {
    std::uint8_t before[0x22];
    std::int16_t modelIndex;
    std::uint8_t after[0x5A0];
};

__attribute__((thiscall, noinline)) bool BareQuery(void*) {
    return true;
}

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Every sample, times `scale` (1e3: seconds as milliseconds).
void PrintSamples(const char* name, const std::vector<double>& samples, double scale) {
    std::printf("%s", name);
    for (double sample : samples)
        std::printf(" %.4f", sample * scale);
    std::printf("\n");
}

// One name of a family: "first-ns", "first-bare-ns".
std::string Named(const char* family, const char* what) {
    return std::string(family) + what;
}

unsigned Answers = 0; // printed at the end, so no call can be optimised away

// Seconds for a run of calls calls. Every run goes through this one loop: a copy of
// it inlined at each call lies differently in the fetch blocks, which moves a
// call of a few nanoseconds by a third.
__attribute__((noinline, aligned(64))) double Run(Query volatile query, Vehicle* vehicle,
                                                  int calls) {
    const Query call = query;
    const double start = Now();
    for (int i = 0; i < calls; ++i)
        Answers += call(vehicle) ? 1 : 0;
    return Now() - start;
}

// Calls enough for a run of one query to last minMs.
int CallsFor(Query query, Vehicle* vehicle, double minMs) {
    int calls = 1000;
    while (Run(query, vehicle, calls) * 1e3 < minMs && calls < (1 << 28))
        calls *= 2;
    return calls;
}

// The vehicles the calls are given, each at the start of a page of its own, as the
// game's pool keeps them apart from the stack: on the stack, a vehicle's model
// field may lie 4 KiB from the return address each call stores, and the
// processor takes the one for the other, which moves a call by a fifth.
struct alignas(4096) PagedVehicle {
    Vehicle vehicle;
};
PagedVehicle Vehicles[3];

Vehicle* WithModel(int slot, int model) {
    Vehicle* vehicle = &Vehicles[slot].vehicle;
    std::memset(vehicle, 0, sizeof *vehicle);
    vehicle->modelIndex = static_cast<std::int16_t>(model);
    return vehicle;
}

// Nanoseconds per call of reps runs, each long enough to last minMs.
std::vector<double> PerCall(Query query, int model, int reps, double minMs) {
    Vehicle* vehicle = WithModel(0, model);
    const int calls = CallsFor(query, vehicle, minMs);
    std::vector<double> samples;
    for (int r = 0; r < reps; ++r)
        samples.push_back(Run(query, vehicle, calls) * 1e9 / calls);
    return samples;
}

// Nanoseconds per call of the query, the bare call and the query's physical limit,
// run one right after the other in every round, so that the machine's drift over
// the run cancels in each round's own ratios.
void SideBySide(const char* name, Query query, int model, int reps, double minMs) {
    const auto limit = reinterpret_cast<Query>(reinterpret_cast<std::uintptr_t>(QueryLimitSite));
    Vehicle* vehicle = WithModel(0, model);
    Vehicle* bareVehicle = WithModel(1, model);
    Vehicle* limitVehicle = WithModel(2, model);
    const int calls = CallsFor(query, vehicle, minMs);
    std::vector<double> own, bare, least;
    for (int r = 0; r < reps; ++r) {
        bare.push_back(Run(BareQuery, bareVehicle, calls) * 1e9 / calls);
        least.push_back(Run(limit, limitVehicle, calls) * 1e9 / calls);
        own.push_back(Run(query, vehicle, calls) * 1e9 / calls);
    }
    PrintSamples(Named(name, "-ns").c_str(), own, 1);
    PrintSamples(Named(name, "-bare-ns").c_str(), bare, 1);
    PrintSamples(Named(name, "-limit-ns").c_str(), least, 1);
}

int QueryBench(int reps, double minMs, int first, int last) {
    const auto site = reinterpret_cast<Query>(0x6D8470);
    PrintSamples("game-builtin-ns", PerCall(site, 596, reps, minMs), 1);
    PrintSamples("game-unlisted-ns", PerCall(site, 999, reps, minMs), 1);
    PrintSamples("bare-ns", PerCall(BareQuery, 596, reps, minMs), 1);
    if (LoadLibraryA("Strobara.asi") == nullptr) {
        std::printf("error load %lu\n", GetLastError());
        return 1;
    }
    // The limit answers as the query does: the same models in its index.
    for (std::int32_t model : BuiltInSirenModels)
        QueryLimitIndex[static_cast<std::uint16_t>(model)] = 1;
    for (int model = first; first >= 0 && model <= last; ++model)
        QueryLimitIndex[static_cast<std::uint16_t>(model)] = 1;
    SideBySide("builtin", site, 596, reps, minMs);
    if (first >= 0) {
        SideBySide("first", site, first, reps, minMs);
        SideBySide("last", site, last, reps, minMs);
    }
    SideBySide("unlisted", site, 999, reps, minMs);
    std::printf("answers %u\n", Answers);
    return 0;
}

std::size_t PrivateBytes(bool peak) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return peak ? counters.PeakPagefileUsage : counters.PagefileUsage;
}

// What every loader does before it loads a plug-in: list the folder for *.asi.
void FindModulesAsLoadersDo() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*.asi", &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    while (FindNextFileA(search, &found)) {
    }
    FindClose(search);
}

int LoadBench(const char* module) {
    FindModulesAsLoadersDo();
    const std::size_t before = PrivateBytes(false);
    const double start = Now();
    HMODULE loaded = LoadLibraryA(module);
    const double elapsed = Now() - start;
    if (loaded == nullptr) {
        std::printf("error load %lu\n", GetLastError());
        return 1;
    }
    std::printf("load-ms %.3f\n", elapsed * 1e3);
    std::printf("peak-kb %zu\n", (PrivateBytes(true) - before) / 1024);
    return 0;
}

// The plain way to read the same file: the same buffer, nothing else.
unsigned PlainLoop() {
    std::FILE* file = std::fopen(".\\Strobara.dat", "r");
    if (file == nullptr)
        return 0;
    char line[DataLineBufferSize];
    unsigned lines = 0;
    while (std::fgets(line, sizeof line, file) != nullptr)
        ++lines;
    std::fclose(file);
    return lines;
}

std::vector<char> WholeFile(const char* name) {
    std::vector<char> bytes;
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

// The least the loader's work can cost: the data file read in one go, the folder
// looked at once for drop-ins and modloader once for being there, and the log's
// bytes written over the last run's in one go, the file ended there (cheaper under
// Wine than truncating it first).
std::size_t PhysicalLimit(const std::vector<char>& log) {
    const std::size_t read = WholeFile(".\\Strobara.dat").size();
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(L".\\*.strobara", FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search != INVALID_HANDLE_VALUE)
        FindClose(search);
    GetFileAttributesW(L".\\modloader");
    HANDLE file = CreateFileA(".\\physical.log", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, log.data(), static_cast<DWORD>(log.size()), &written, nullptr);
    SetEndOfFile(file);
    CloseHandle(file);
    return read + written;
}

int LoaderBench(int reps) {
    std::vector<double> loader, physical, plain;
    std::vector<char> log;
    // Round 0 warms the file cache and the calls' first use for both, and is not
    // kept: its loader ran twice as long as the rest in one run.
    for (int r = -1; r < reps; ++r) {
        if (r == 0) {
            loader.clear();
            physical.clear();
            plain.clear();
        }
        SirenModelList.clear();
        SirenModelList.shrink_to_fit();
        double start = Now();
        const bool loaded = LoadSirenModelList();
        CloseLog();
        loader.push_back(Now() - start);
        if (log.empty())
            log = WholeFile(".\\Strobara.log");
        start = Now();
        const std::size_t moved = PhysicalLimit(log);
        physical.push_back(Now() - start);
        start = Now();
        const unsigned lines = PlainLoop();
        plain.push_back(Now() - start);
        if (!loaded || lines == 0 || moved == 0) {
            std::printf("error loader\n");
            return 1;
        }
    }
    PrintSamples("loader-ms", loader, 1e3);
    PrintSamples("physical-ms", physical, 1e3);
    PrintSamples("plainloop-ms", plain, 1e3);
    return 0;
}

struct Walked {
    unsigned entries = 0;
    unsigned lists = 0;  // *.strobara files opened and read
    unsigned opened = 0; // every file, with `openAll`
};

// Opens a file and reads into the buffer; whether it could.
bool OpenAndRead(const std::wstring& path, std::vector<char>* buffer, std::size_t bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD got = 0;
    const bool read = file != INVALID_HANDLE_VALUE &&
                      ReadFile(file, buffer->data(), static_cast<DWORD>(bytes), &got, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return read;
}

// The least a walk of the tree can cost: every folder listed once, with the
// cheapest listing there is, nothing else; with a buffer, also one open and read
// of each *.strobara file it meets, the least reading every list can cost. It
// enters what the module and the checker enter: a folder whose path leaves room
// to look inside (under Wine a listing goes deeper, at a cost that grows with
// the depth, which no walk of theirs pays).
Walked PlainWalk(const std::wstring& folder, std::vector<char>* buffer = nullptr,
                 bool openAll = false) {
    Walked walked;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return walked;
    do {
        ++walked.entries;
        const std::size_t length = std::wcslen(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            const std::wstring path = folder + L"\\" + found.cFileName;
            if (std::wcscmp(found.cFileName, L".") != 0 &&
                std::wcscmp(found.cFileName, L"..") != 0 &&
                FitsToLookInside(Utf8Of(path.c_str()))) {
                const Walked inside = PlainWalk(path, buffer, openAll);
                walked.entries += inside.entries;
                walked.lists += inside.lists;
                walked.opened += inside.opened;
            }
        } else if (buffer != nullptr && openAll) {
            // The least a look at every plug-in costs: its headers.
            if (OpenAndRead(folder + L"\\" + found.cFileName, buffer, 4096))
                ++walked.opened;
        } else if (buffer != nullptr && length > 9 &&
                   _wcsicmp(found.cFileName + length - 9, L".strobara") == 0) {
            if (OpenAndRead(folder + L"\\" + found.cFileName, buffer, buffer->size()))
                ++walked.lists;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return walked;
}

// The whole list loader (Strobara.dat, the search, every list read and logged)
// against its physical limit: the walk of modloader with each list opened and read.
int ListsBench(int reps) {
    std::vector<double> loader, physical;
    std::vector<char> buffer(16 * 1024);
    wchar_t modloader[MAX_PATH];
    GetFullPathNameW(L"modloader", MAX_PATH, modloader, nullptr);
    unsigned lists = 0;
    for (int r = 0; r < reps; ++r) {
        SirenModelList.clear();
        double start = Now();
        const bool loaded = LoadSirenModelList();
        CloseLog();
        loader.push_back(Now() - start);
        start = Now();
        lists = PlainWalk(modloader, &buffer).lists;
        physical.push_back(Now() - start);
        if (!loaded || lists == 0) {
            std::printf("error lists\n");
            return 1;
        }
    }
    PrintSamples("loader-ms", loader, 1e3);
    PrintSamples("physical-ms", physical, 1e3);
    std::printf("lists %u\n", lists);
    return 0;
}

// The least reading a settings file can cost: one read, split into lines.
std::size_t ReadLines(const char* name) {
    const std::vector<char> bytes = WholeFile(name);
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            lines.emplace_back(bytes.data() + from, i - from);
            from = i + 1;
        }
    }
    if (from < bytes.size())
        lines.emplace_back(bytes.data() + from, bytes.size() - from);
    return lines.size();
}

// What the settings cost the search apart from its walk: their read, and every mod
// judged by them.
std::size_t JudgeMods(const std::string& modloader) {
    const ModLoaderSettings read = ReadModLoaderSettings(modloader, GameStart{});
    std::size_t on = 0;
    for (const FolderEntry& mod : read.mods.entries)
        on += mod.folder && read.selection->Mod(mod.name).verdict == ModVerdict::On ? 1 : 0;
    return on;
}

int DropInBench(int reps, bool withIni) {
    std::vector<double> search, searchIni, walk, readLines, settings, settingsIni;
    std::size_t dropIns = 0;
    unsigned entries = 0;
    const std::string own = g_folderOs.currentFolder();
    const std::string game = g_folderOs.mainFolder();
    wchar_t modloader[MAX_PATH];
    GetFullPathNameW(L"modloader", MAX_PATH, modloader, nullptr);
    for (int r = 0; r < reps; ++r) {
        double start = 0;
        if (withIni) {
            // The same search with Mod Loader's settings to read and apply.
            UseModLoaderIni(true);
            start = Now();
            static_cast<void>(FindDropIns(own, game, GameStart{}).size());
            searchIni.push_back(Now() - start);
            start = Now();
            static_cast<void>(ReadLines("modloader\\modloader.ini"));
            readLines.push_back(Now() - start);
            start = Now();
            static_cast<void>(JudgeMods(Utf8Of(modloader)));
            settingsIni.push_back(Now() - start);
            UseModLoaderIni(false);
            start = Now();
            static_cast<void>(JudgeMods(Utf8Of(modloader)));
            settings.push_back(Now() - start);
        }
        start = Now();
        dropIns = FindDropIns(own, game, GameStart{}).size();
        search.push_back(Now() - start);
        start = Now();
        entries = PlainWalk(modloader).entries;
        walk.push_back(Now() - start);
    }
    PrintSamples("search-ms", search, 1e3);
    if (withIni) {
        PrintSamples("search-ini-ms", searchIni, 1e3);
        PrintSamples("readlines-ms", readLines, 1e3);
        PrintSamples("settings-ini-ms", settingsIni, 1e3);
        PrintSamples("settings-ms", settings, 1e3);
    }
    PrintSamples("walk-ms", walk, 1e3);
    std::printf("dropins %zu\n", dropIns);
    std::printf("entries %u\n", entries);
    return 0;
}

// One plain walk of the whole game folder, as the checker's install report walks
// it (the game folder, scripts, plugins, modloader, the game's data).
int WalkBench(int reps, bool openAll) {
    std::vector<double> walk;
    std::vector<char> buffer(4096);
    Walked walked;
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    for (int r = 0; r < reps; ++r) {
        const double start = Now();
        walked = PlainWalk(here, openAll ? &buffer : nullptr, openAll);
        walk.push_back(Now() - start);
    }
    PrintSamples("walk-ms", walk, 1e3);
    std::printf("entries %u\n", walked.entries);
    if (openAll)
        std::printf("opened %u\n", walked.opened);
    return 0;
}

// The peak private memory of one drop-in search, with or without the settings.
int MemoryBench(bool withIni) {
    const std::string own = g_folderOs.currentFolder();
    const std::string game = g_folderOs.mainFolder();
    UseModLoaderIni(withIni);
    const std::size_t before = PrivateBytes(false);
    const std::size_t found = FindDropIns(own, game, GameStart{}).size();
    std::printf("peak-kb %zu\n", (PrivateBytes(true) - before) / 1024);
    UseModLoaderIni(false);
    std::printf("dropins %zu\n", found);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc >= 6 && std::strcmp(argv[1], "query") == 0)
        return QueryBench(std::atoi(argv[2]), std::atof(argv[3]), std::atoi(argv[4]),
                          std::atoi(argv[5]));
    if (argc >= 3 && std::strcmp(argv[1], "load") == 0)
        return LoadBench(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "loader") == 0)
        return LoaderBench(std::atoi(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "dropins") == 0)
        return DropInBench(std::atoi(argv[2]), argc >= 4 && std::strcmp(argv[3], "ini") == 0);
    if (argc >= 3 && std::strcmp(argv[1], "walk") == 0)
        return WalkBench(std::atoi(argv[2]), argc >= 4 && std::strcmp(argv[3], "open") == 0);
    if (argc >= 2 && std::strcmp(argv[1], "memory") == 0)
        return MemoryBench(argc >= 3 && std::strcmp(argv[2], "ini") == 0);
    if (argc >= 3 && std::strcmp(argv[1], "lists") == 0)
        return ListsBench(std::atoi(argv[2]));
    std::fprintf(
        stderr,
        "usage: bench query REPS MS FIRST LAST | load MODULE | loader REPS | dropins REPS | "
        "walk REPS | lists REPS\n");
    return 2;
}
