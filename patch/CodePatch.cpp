#include "strobara/CodePatch.h"

#include "strobara/MemoryOs.h"

#include <cstring>

std::array<std::uint8_t, 5> MakeJump(std::uint32_t site, std::uint32_t target) {
    const std::uint32_t displacement = target - (site + 5);
    return {0xE9, static_cast<std::uint8_t>(displacement),
            static_cast<std::uint8_t>(displacement >> 8),
            static_cast<std::uint8_t>(displacement >> 16),
            static_cast<std::uint8_t>(displacement >> 24)};
}

std::uint32_t WriteCode(std::uintptr_t address, const void* bytes, std::size_t count) {
    void* code = reinterpret_cast<void*>(address);
    std::uint32_t previous = 0;
    if (const std::uint32_t error =
            g_memoryOs.protect(code, count, mem::ExecuteReadWrite, &previous))
        return error;
    std::memcpy(code, bytes, count);
    // A failed restore only leaves the range writable; the bytes are in place.
    std::uint32_t ignored = 0;
    (void)g_memoryOs.protect(code, count, previous, &ignored);
    g_memoryOs.flushCode(code, count);
    return 0;
}

std::uint32_t RedirectToFunction(std::uintptr_t site, const void* target) {
    const auto jump =
        MakeJump(static_cast<std::uint32_t>(site),
                 static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(target)));
    return WriteCode(site, jump.data(), jump.size());
}
