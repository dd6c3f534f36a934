// A stand-in for the game executable: image base 0x400000 without ASLR, its own
// siren query at 0x6D8470, and the module loading of the common plug-in loaders.
// It runs the commands given on its command line and prints what it sees, one
// line each, for the tests and the demo.

#include "LoaderModel.h"
#include "RedirectForm.h"
#include "ThiscallShim.h"
#include "strobara/WidePath.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

extern "C" volatile std::uint32_t GameQueryCalls;

namespace {

constexpr std::uintptr_t SiteAddress = 0x6D8470;

// Paths in UTF-8 here, through the wide calls, as the loaders players use take
// them: a game folder in any script loads its plug-ins.

// Prints a text with its control characters spelled out, so a line stays a line.
std::string Escaped(const char* text) {
    std::string out;
    for (const char* c = text; *c != '\0'; ++c) {
        switch (*c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += *c;
        }
    }
    return out;
}

// A vehicle object as the game lays it out, as far as the query reads it.
struct StandInVehicle {
    std::uint8_t before[0x22];
    std::int16_t modelIndex;
    std::uint8_t after[0x5A0];
};

void Query(const char* modelText) {
    StandInVehicle vehicle;
    std::memset(&vehicle, 0xAB, sizeof vehicle);
    vehicle.modelIndex = static_cast<std::int16_t>(std::strtol(modelText, nullptr, 0));
    const std::uint32_t callsBefore = GameQueryCalls;
    ThiscallResult result{};
    CallThiscallWithMarkers(reinterpret_cast<const void*>(SiteAddress), &vehicle, &result);
    std::printf("query %s = %u game-code=%s regs=%s\n", modelText, result.eax & 0xFF,
                GameQueryCalls != callsBefore ? "yes" : "no",
                KeptCallerRegisters(result) ? "kept" : "CHANGED");
}

std::uint32_t ProtectionAt(std::uintptr_t address) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<void*>(address), &info, sizeof info) != sizeof info)
        return 0;
    return info.State == MEM_COMMIT ? info.Protect : 0;
}

void Site() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(SiteAddress);
    const std::uint32_t protect = ProtectionAt(SiteAddress);
    if (protect == 0 || (protect & (PAGE_NOACCESS | PAGE_GUARD)) != 0) {
        std::printf("site none\n");
        return;
    }
    std::printf("site");
    for (int i = 0; i < 16; ++i)
        std::printf(" %02X", bytes[i]);
    std::printf(" protect=0x%02X\n", ProtectionAt(SiteAddress));
}

// Where a jump at the site leads: module and offset into it.
void JumpTarget() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(SiteAddress);
    if (bytes[0] != 0xE9) {
        std::printf("jump none\n");
        return;
    }
    std::int32_t displacement;
    std::memcpy(&displacement, bytes + 1, 4);
    const std::uintptr_t target = SiteAddress + 5 + displacement;
    HMODULE module = nullptr;
    char name[MAX_PATH] = "?";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(target), &module)) {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(module, path, MAX_PATH);
        const wchar_t* slash = std::wcsrchr(path, L'\\');
        std::snprintf(name, sizeof name, "%s", Utf8Of(slash ? slash + 1 : path).c_str());
    }
    std::printf("jump %s+0x%X\n", name,
                static_cast<unsigned>(target - reinterpret_cast<std::uintptr_t>(module)));
}

// Loaders pass the full path: a bare name would give back a loaded module of the
// same name from another folder instead of loading the second copy.
void Load(const std::string& path) {
    wchar_t fullPath[MAX_PATH];
    if (GetFullPathNameW(WideOf(path).c_str(), MAX_PATH, fullPath, nullptr) == 0)
        fullPath[0] = L'\0';
    SetLastError(0);
    HMODULE module = fullPath[0] != L'\0' ? LoadLibraryW(fullPath) : nullptr;
    if (module != nullptr)
        std::printf("load %s ok\n", path.c_str());
    else
        std::printf("load %s refused %lu\n", path.c_str(), GetLastError());
}

std::string Joined(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "\\" + name;
}

// A module loaded as a loader loads it: its folder current meanwhile, by its full
// path (Ultimate ASI Loader, Mod Loader) or by its bare name (Silent's loader,
// which Windows then answers with any module of that name already loaded).
void LoadAs(const std::string& gameFolder, const std::string& folder, const std::string& name,
            bool bareName) {
    const std::string shown = Joined(folder, name);
    const std::string where = folder.empty() ? gameFolder : Joined(gameFolder, folder);
    if (!SetCurrentDirectoryW(WideOf(where).c_str()))
        return;
    if (bareName && GetModuleHandleW(WideOf(name).c_str()) != nullptr) {
        std::printf("load %s handed-back\n", shown.c_str());
    } else {
        SetLastError(0);
        const WideText path = WideOf(bareName ? name : Joined(where, name));
        if (LoadLibraryW(path.c_str()) != nullptr)
            std::printf("load %s ok\n", shown.c_str());
        else
            std::printf("load %s refused %lu\n", shown.c_str(), GetLastError());
    }
    SetCurrentDirectoryW(WideOf(gameFolder).c_str());
}

// An ASI loader's plug-ins in its order.
void AsiLoader(const std::string& gameFolder, const std::vector<FoundPlugin>& plugins,
               bool bareName) {
    for (const FoundPlugin& plugin : plugins)
        LoadAs(gameFolder, plugin.folder, plugin.name, bareName);
}

// Mod Loader's plug-ins in its order, each refused when a module of its file name
// is loaded already.
void ModLoader(const std::string& gameFolder) {
    for (const FoundPlugin& plugin : ModLoaderPlugins(gameFolder)) {
        if (GetModuleHandleW(WideOf(plugin.name).c_str()) != nullptr)
            std::printf("load %s\\%s skipped\n", plugin.folder.c_str(), plugin.name.c_str());
        else
            LoadAs(gameFolder, plugin.folder, plugin.name, false);
    }
}

// The modules of one folder, with that folder as the current directory during each
// load, printed by their bare names.
void LoadFolder(const std::string& gameFolder, const std::string& folder) {
    for (const FoundPlugin& plugin : PluginsIn(gameFolder, folder)) {
        if (!SetCurrentDirectoryW(
                WideOf(folder.empty() ? gameFolder : Joined(gameFolder, folder)).c_str()))
            return;
        Load(plugin.name);
        SetCurrentDirectoryW(WideOf(gameFolder).c_str());
    }
}

// The loaders the game may have, each as it behaves; without a name, the first
// plain sweep of the tests: the game folder, scripts, plugins and its first-level
// subfolders, then each modloader folder, printing bare names.
void Loaders(const std::string& mode) {
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    const std::string gameFolder = Utf8Of(current);
    if (mode == "ual" || mode == "ual+modloader")
        AsiLoader(gameFolder, UltimateAsiLoaderPlugins(gameFolder), false);
    if (mode == "silent")
        AsiLoader(gameFolder, SilentsAsiLoaderPlugins(gameFolder), true);
    if (mode == "ual+modloader")
        ModLoader(gameFolder);
    if (!mode.empty())
        return;
    LoadFolder(gameFolder, "");
    LoadFolder(gameFolder, "scripts");
    LoadFolder(gameFolder, "plugins");
    for (const std::string& folder : FoldersIn(gameFolder, "plugins"))
        LoadFolder(gameFolder, folder);
    for (const std::string& folder : FoldersIn(gameFolder, "modloader"))
        LoadFolder(gameFolder, folder);
}

void Free(const char* name) {
    HMODULE module = GetModuleHandleA(name);
    if (module == nullptr) {
        std::printf("free %s not-loaded\n", name);
        return;
    }
    std::printf("free %s %s\n", name, FreeLibrary(module) ? "ok" : "failed");
}

void Loaded(const char* name) {
    std::printf("loaded %s %s\n", name, GetModuleHandleA(name) != nullptr ? "yes" : "no");
}

// Reads every message box this thread shows, then presses its first button.
HHOOK BoxHook = nullptr;

BOOL CALLBACK DescribeChild(HWND child, LPARAM) {
    char className[64] = "";
    char text[1024] = "";
    GetClassNameA(child, className, sizeof className);
    GetWindowTextA(child, text, sizeof text);
    if (_stricmp(className, "Button") == 0) {
        std::printf("box-button %s\n", Escaped(text).c_str());
    } else if (_stricmp(className, "Static") == 0) {
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_ICON) {
            if (SendMessageA(child, STM_GETICON, 0, 0) != 0)
                std::printf("box-icon yes\n");
        } else if (text[0] != '\0') {
            std::printf("box-text %s\n", Escaped(text).c_str());
        }
    }
    return TRUE;
}

BOOL CALLBACK FindFirstButton(HWND child, LPARAM found) {
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, "Button") == 0) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK BoxWatcher(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        char className[64] = "";
        GetClassNameA(box, className, sizeof className);
        if (std::strcmp(className, "#32770") == 0) {
            char caption[256] = "";
            GetWindowTextA(box, caption, sizeof caption);
            std::printf("box-caption %s\n", Escaped(caption).c_str());
            EnumChildWindows(box, DescribeChild, 0);
            HWND button = nullptr;
            EnumChildWindows(box, FindFirstButton, reinterpret_cast<LPARAM>(&button));
            if (button != nullptr)
                PostMessageA(button, BM_CLICK, 0, 0);
        }
    }
    return CallNextHookEx(BoxHook, code, wParam, lParam);
}

void WatchBoxes() {
    BoxHook = SetWindowsHookExA(WH_CBT, BoxWatcher, nullptr, GetCurrentThreadId());
    std::printf("watch-boxes %s\n", BoxHook != nullptr ? "on" : "failed");
}

// A game thread that starts and ends: modules get thread notifications.
DWORD WINAPI IdleThread(LPVOID) {
    return 0;
}

void Thread() {
    HANDLE thread = CreateThread(nullptr, 0, IdleThread, nullptr, 0, nullptr);
    const bool ended = thread != nullptr && WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
    if (thread != nullptr)
        CloseHandle(thread);
    std::printf("thread %s\n", ended ? "ended" : "failed");
}

// How many heaps the process has: a heap left behind by an unload shows here.
void Heaps() {
    std::printf("heaps %lu\n", GetProcessHeaps(0, nullptr));
}

// Where the indirect form's pointer lives.
volatile std::uint32_t JumpPointer = 0;

// Writes a redirect at the site to the address, as a plug-in that redirected the
// query before Strobara leaves it: "plant-redirect FORM ADDRESS" (forms as in
// RedirectForm.h); "plant-jump ADDRESS" is the E9.
void PlantJump(const char* addressText, const std::string& form) {
    const auto target = static_cast<std::uint32_t>(std::strtoul(addressText, nullptr, 0));
    std::uint8_t bytes[32];
    const std::size_t count = RedirectBytes(form, SiteAddress, target, &JumpPointer, bytes);
    DWORD old = 0;
    auto* site = reinterpret_cast<void*>(SiteAddress);
    const bool ok = VirtualProtect(site, count, PAGE_EXECUTE_READWRITE, &old) != 0;
    if (ok) {
        std::memcpy(site, bytes, count);
        VirtualProtect(site, count, old, &old);
    }
    std::printf("plant-jump %s %s\n", addressText, ok ? "ok" : "failed");
}

// Dies of an access violation nobody handles, without the system's error box, as a
// crashing game does.
void Crash() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    std::printf("crash\n");
    volatile std::uintptr_t nowhere = 8; // volatile: the compiler can't see it is bad
    *reinterpret_cast<volatile int*>(nowhere) = 1;
}

using PeerCall = const char* (*)(const char*);

// Calls an export of a test plug-in: "peer MODULE FUNCTION [ARGUMENT]".
void Peer(const char* moduleName, const char* function, const char* argument) {
    HMODULE module = GetModuleHandleA(moduleName);
    if (module == nullptr)
        module = LoadLibraryA(moduleName);
    auto call =
        module
            ? reinterpret_cast<PeerCall>(reinterpret_cast<void*>(GetProcAddress(module, function)))
            : nullptr;
    if (call == nullptr) {
        std::printf("peer %s %s missing\n", moduleName, function);
        return;
    }
    std::printf("%s\n", call(argument));
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        // A player's shortcut may pass the game options; they are for the plug-ins
        // that read the command line.
        if (command[0] == '-')
            continue;
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (command == "load") {
            Load(next());
        } else if (command == "loaders") {
            const std::string mode = i + 1 < argc ? argv[i + 1] : "";
            const bool named = mode == "ual" || mode == "silent" || mode == "ual+modloader";
            if (named)
                ++i;
            Loaders(named ? mode : "");
        } else if (command == "query") {
            Query(next());
        } else if (command == "site") {
            Site();
        } else if (command == "jump") {
            JumpTarget();
        } else if (command == "free") {
            Free(next());
        } else if (command == "loaded") {
            Loaded(next());
        } else if (command == "thread") {
            Thread();
        } else if (command == "heaps") {
            Heaps();
        } else if (command == "watch-boxes") {
            WatchBoxes();
        } else if (command == "peer") {
            const char* module = next();
            const char* function = next();
            Peer(module, function, next());
        } else if (command == "touch") {
            // Tells a test waiting outside that the commands before it are done.
            // A folder or a locked file may refuse it: the waiting test then says so.
            if (std::FILE* touched = std::fopen(next(), "w"))
                std::fclose(touched);
        } else if (command == "wait-file") {
            // Holds the game until a test outside creates the file (at most a minute).
            const char* name = next();
            for (int waited = 0;
                 waited < 60000 && GetFileAttributesA(name) == INVALID_FILE_ATTRIBUTES;
                 waited += 20)
                Sleep(20);
        } else if (command == "plant-jump") {
            PlantJump(next(), "e9");
        } else if (command == "plant-redirect") {
            const std::string form = next();
            PlantJump(next(), form);
        } else if (command == "terminate") {
            // Killed from outside: no module hears of it.
            TerminateProcess(GetCurrentProcess(), static_cast<UINT>(std::atoi(next())));
        } else if (command == "crash") {
            Crash();
        } else if (command == "exit") {
            return std::atoi(next());
        } else if (i > 1 && argv[i - 1][0] == '-') {
            // The value of a player's option ("-mod Cop"), not a command.
        } else {
            std::printf("unknown command %s\n", command.c_str());
            return 2;
        }
    }
    return 0;
}
