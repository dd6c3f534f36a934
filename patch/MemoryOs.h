#pragma once

#include "strobara/Outcome.h"

#include <cstddef>
#include <cstdint>

// Memory protection and queries, the one platform service the patch code needs.
// The real build points these at Windows; tests may swap in their own.

// What the system says of one region of pages (a MEMORY_BASIC_INFORMATION).
struct MemoryRegion {
    std::uintptr_t base;
    std::uintptr_t allocationBase; // for an image, the module's base address
    std::size_t size;
    std::uint32_t state; // mem::Commit, or reserved or free
    std::uint32_t protect;
    std::uint32_t type; // mem::Image, or mapped or private
};

namespace mem {
constexpr std::uint32_t Commit = 0x1000;
constexpr std::uint32_t Image = 0x1000000;
constexpr std::uint32_t NoAccess = 0x01;
constexpr std::uint32_t ReadOnly = 0x02;
constexpr std::uint32_t ReadWrite = 0x04;
constexpr std::uint32_t WriteCopy = 0x08;
constexpr std::uint32_t Execute = 0x10;
constexpr std::uint32_t ExecuteRead = 0x20;
constexpr std::uint32_t ExecuteReadWrite = 0x40;
constexpr std::uint32_t ExecuteWriteCopy = 0x80;
constexpr std::uint32_t Guard = 0x100;
} // namespace mem

enum class ProtectVerdict { Changed, Refused };

// A protection change: the protection the range's first page had before it.
struct [[nodiscard]] ProtectChange : Outcome<ProtectVerdict> {
    std::uint32_t previous = 0;
};

struct MemoryOs {
    // VirtualProtect of the range to newProtect; Refused with the system's error
    // code when it could not be changed.
    ProtectChange (*protect)(void* address, std::size_t size, std::uint32_t newProtect);
    // VirtualQuery of the region holding the address; false when it can't say.
    bool (*query)(const void* address, MemoryRegion* region);
    void (*flushCode)(const void* address, std::size_t size);
    std::uintptr_t (*mainImageBase)();
    // The file name (no folder) of the module mapped at that base; false for none.
    bool (*moduleFileName)(std::uintptr_t moduleBase, char* name, std::size_t size);
};

extern MemoryOs g_memoryOs;
