#include "MemoryOs.h"

#include <windows.h>

#include <cstring>

namespace {

[[nodiscard]] std::uint32_t Protect(void* address, std::size_t size, std::uint32_t newProtect,
                                    std::uint32_t* oldProtect) {
    DWORD old = 0;
    const bool changed = VirtualProtect(address, size, newProtect, &old) != 0;
    const DWORD error = changed ? 0 : GetLastError();
    *oldProtect = old;
    return error;
}

[[nodiscard]] bool Query(const void* address, MemoryRegion* region) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(address, &info, sizeof info) != sizeof info)
        return false;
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
    char path[MAX_PATH];
    const DWORD length =
        GetModuleFileNameA(reinterpret_cast<HMODULE>(moduleBase), path, sizeof path);
    if (length == 0 || length >= sizeof path || size == 0)
        return false;
    const char* slash = std::strrchr(path, '\\');
    const char* file = slash != nullptr ? slash + 1 : path;
    std::size_t copied = std::strlen(file);
    if (copied >= size)
        copied = size - 1;
    std::memcpy(name, file, copied);
    name[copied] = '\0';
    return true;
}

} // namespace

MemoryOs g_memoryOs = {Protect, Query, FlushCode, MainImageBase, ModuleFileName};
