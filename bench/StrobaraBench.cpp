// Measurements run inside a stand-in game process (code at 0x6D8470), printed as
// "name value" lines for bench/run.sh to put side by side:
//   query REPS MS FIRST LAST     the siren query per call, before and after the load
//   load MODULE                  one LoadLibrary of a module, after the listing of the
//                                folder that loaders make, and the memory it took
//   loader REPS                  the list loader against the physical limit of the same
//                                work (one read of the data file, one write of the same
//                                log bytes into a new file) and a plain line-reading loop
//   dropins REPS [ini]           the drop-in search against one plain walk of the same
//                                modloader tree, the two alternated; with ini, also the
//                                search with modloader\modloader.ini.off put in place
//                                (else an empty modloader.ini stands there)
//   walk REPS                    one plain walk of the whole game folder, for the
//                                checker's install report to be held to
//   lists REPS                   the whole list loader in a tree of many lists against
//                                one walk of it with each list opened and read

#include "strobara/DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/DropIns.h"
#include "strobara/FolderOs.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"

#include <windows.h>

#include <psapi.h> // after windows.h, which it needs

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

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

// 0 for no samples (no rounds asked for).
double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

unsigned Answers = 0; // printed at the end, so no call can be optimised away

// Seconds for a run of calls calls.
double Run(Query volatile query, Vehicle* vehicle, int calls) {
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

Vehicle WithModel(int model) {
    Vehicle vehicle;
    std::memset(&vehicle, 0, sizeof vehicle);
    vehicle.modelIndex = static_cast<std::int16_t>(model);
    return vehicle;
}

// Nanoseconds per call: the median of reps runs, each long enough to last minMs.
double PerCall(Query query, int model, int reps, double minMs) {
    Vehicle vehicle = WithModel(model);
    const int calls = CallsFor(query, &vehicle, minMs);
    std::vector<double> samples;
    for (int r = 0; r < reps; ++r)
        samples.push_back(Run(query, &vehicle, calls) * 1e9 / calls);
    return Median(samples);
}

// Nanoseconds per call and the ratio to the bare call, run right beside it in
// every round, so that the machine's drift over the run cancels: medians of reps
// rounds.
void SideBySide(const char* name, Query query, int model, int reps, double minMs) {
    Vehicle vehicle = WithModel(model);
    Vehicle bareVehicle = WithModel(model);
    const int calls = CallsFor(query, &vehicle, minMs);
    std::vector<double> samples, ratios;
    for (int r = 0; r < reps; ++r) {
        const double bare = Run(BareQuery, &bareVehicle, calls);
        const double own = Run(query, &vehicle, calls);
        samples.push_back(own * 1e9 / calls);
        ratios.push_back(own / bare);
    }
    std::printf("%s %.3f %.3f\n", name, Median(samples), Median(ratios));
}

int QueryBench(int reps, double minMs, int first, int last) {
    const auto site = reinterpret_cast<Query>(0x6D8470);
    std::printf("query-game-builtin %.3f\n", PerCall(site, 596, reps, minMs));
    std::printf("query-game-unlisted %.3f\n", PerCall(site, 999, reps, minMs));
    std::printf("query-bare %.3f\n", PerCall(BareQuery, 596, reps, minMs));
    if (LoadLibraryA("Strobara.asi") == nullptr) {
        std::printf("error load %lu\n", GetLastError());
        return 1;
    }
    SideBySide("query-builtin", site, 596, reps, minMs);
    if (first >= 0) {
        SideBySide("query-first", site, first, reps, minMs);
        SideBySide("query-last", site, last, reps, minMs);
    }
    SideBySide("query-unlisted", site, 999, reps, minMs);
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
    for (int r = 0; r < reps; ++r) {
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
    std::printf("loader-ms %.3f\n", Median(loader) * 1e3);
    std::printf("physical-ms %.3f\n", Median(physical) * 1e3);
    std::printf("plainloop-ms %.3f\n", Median(plain) * 1e3);
    return 0;
}

struct Walked {
    unsigned entries = 0;
    unsigned lists = 0; // *.strobara files opened and read
};

// The least a walk of the tree can cost: every folder listed once, with the
// cheapest listing there is, nothing else; with a buffer, also one open and read
// of each *.strobara file it meets, the least reading every list can cost.
Walked PlainWalk(const std::wstring& folder, std::vector<char>* buffer = nullptr) {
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
            if (std::wcscmp(found.cFileName, L".") != 0 &&
                std::wcscmp(found.cFileName, L"..") != 0) {
                const Walked inside = PlainWalk(folder + L"\\" + found.cFileName, buffer);
                walked.entries += inside.entries;
                walked.lists += inside.lists;
            }
        } else if (buffer != nullptr && length > 9 &&
                   _wcsicmp(found.cFileName + length - 9, L".strobara") == 0) {
            const std::wstring path = folder + L"\\" + found.cFileName;
            HANDLE file =
                CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD got = 0;
            if (file != INVALID_HANDLE_VALUE &&
                ReadFile(file, buffer->data(), static_cast<DWORD>(buffer->size()), &got, nullptr))
                ++walked.lists;
            CloseHandle(file);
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
    std::printf("lists-loader-ms %.3f\n", Median(loader) * 1e3);
    std::printf("lists-physical-ms %.3f\n", Median(physical) * 1e3);
    std::printf("lists %u\n", lists);
    return 0;
}

// Puts modloader.ini in place, or back out of it (as modloader.ini.off) with an
// empty one in its place.
void UseModLoaderIni(bool use) {
    const wchar_t* const on = L"modloader\\modloader.ini";
    const wchar_t* const off = L"modloader\\modloader.ini.off";
    if (use) {
        DeleteFileW(on);
        MoveFileW(off, on);
        return;
    }
    MoveFileW(on, off);
    HANDLE empty = CreateFileW(on, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (empty != INVALID_HANDLE_VALUE)
        CloseHandle(empty);
}

int DropInBench(int reps, bool withIni) {
    std::vector<double> search, searchIni, walk;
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
            UseModLoaderIni(false);
        }
        start = Now();
        dropIns = FindDropIns(own, game, GameStart{}).size();
        search.push_back(Now() - start);
        start = Now();
        entries = PlainWalk(modloader).entries;
        walk.push_back(Now() - start);
    }
    std::printf("dropin-search-ms %.3f\n", Median(search) * 1e3);
    if (withIni)
        std::printf("dropin-search-ini-ms %.3f\n", Median(searchIni) * 1e3);
    std::printf("plain-walk-ms %.3f\n", Median(walk) * 1e3);
    std::printf("dropins %zu\n", dropIns);
    std::printf("entries %u\n", entries);
    return 0;
}

// One plain walk of the whole game folder, as the checker's install report walks
// it (the game folder, scripts, plugins, modloader, the game's data).
int WalkBench(int reps) {
    std::vector<double> walk;
    unsigned entries = 0;
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    for (int r = 0; r < reps; ++r) {
        const double start = Now();
        entries = PlainWalk(here).entries;
        walk.push_back(Now() - start);
    }
    std::printf("plain-walk-ms %.3f\n", Median(walk) * 1e3);
    std::printf("entries %u\n", entries);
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
        return WalkBench(std::atoi(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "lists") == 0)
        return ListsBench(std::atoi(argv[2]));
    std::fprintf(
        stderr,
        "usage: bench query REPS MS FIRST LAST | load MODULE | loader REPS | dropins REPS | "
        "walk REPS | lists REPS\n");
    return 2;
}
