/*
 * Carries out the patch code's memory calls through the Windows API and offers them as the table
 * g_memoryOs. Callers reach these functions only through its pointers, and each call that can fail
 * says so in its return value. No state is kept between calls.
 */
#include "MemoryOs.h"

#include "strobara/WidePath.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

ProtectChange Protect(void* address, std::size_t size, std::uint32_t newProtect) {
    DWORD old = 0;
    // The error code is taken at once, before another system call can replace it.
    if (!VirtualProtect(address, size, newProtect, &old))
        return {{ProtectVerdict::Refused, GetLastError()}};
    ProtectChange change{{ProtectVerdict::Changed}};
    change.previous = old;
    return change;
}

[[nodiscard]] bool Query(const void* address, MemoryRegion* region) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(address, &info, sizeof info) != sizeof info)
        return false;
    // For a free region Windows leaves the allocation base, protection and type undefined, so
    // state has to be tested before them.
    region->base = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
    region->allocationBase = reinterpret_cast<std::uintptr_t>(info.AllocationBase);
    region->size = info.RegionSize;
    region->state = info.State;
    region->protect = info.Protect;
    region->type = info.Type;
    return true;
}

void FlushCode(const void* address, std::size_t size) {
    FlushInstructionCache(GetCurrentProcess(), address, size);
}

std::uintptr_t MainImageBase() {
    return reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr));
}

[[nodiscard]] bool ModuleFileName(std::uintptr_t moduleBase, char* name, std::size_t size) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(reinterpret_cast<HMODULE>(moduleBase), path, MAX_PATH);
    // A path that doesn't fit returns the full MAX_PATH, cut short, so that length counts as a
    // failure too.
    if (length == 0 || length >= MAX_PATH || size == 0)
        return false;
    const wchar_t* slash = std::wcsrchr(path, L'\\');
    // In UTF-8 for the log, whatever the script; cut short whole characters only.
    const std::string file = Utf8Of(slash != nullptr ? slash + 1 : path);
    std::size_t copied = file.size();
    if (copied >= size) {
        // file[copied] is the first byte left out; while it is a UTF-8 continuation byte, the cut
        // would split a character. With size 64 and a two-byte character at 62 and 63, the cut
        // moves from 63 to 62.
        copied = size - 1;
        while (copied > 0 && (static_cast<unsigned char>(file[copied]) & 0xC0) == 0x80)
            --copied;
    }
    std::memcpy(name, file.data(), copied);
    name[copied] = '\0';
    return true;
}

} // namespace

MemoryOs g_memoryOs = {Protect, Query, FlushCode, MainImageBase, ModuleFileName};
