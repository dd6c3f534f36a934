#include "strobara/MemoryOs.h"

#include <windows.h>

namespace {

bool Protect(void* address, std::size_t size, std::uint32_t newProtect, std::uint32_t* oldProtect) {
    DWORD old = 0;
    const bool changed = VirtualProtect(address, size, newProtect, &old) != 0;
    *oldProtect = old;
    return changed;
}

bool Query(const void* address, MemoryRegion* region) {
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

} // namespace

MemoryOs g_memoryOs = {Protect, Query, FlushCode, MainImageBase};
