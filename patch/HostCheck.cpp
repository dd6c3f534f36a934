/*
 * Decides whether the running game may be patched: values read from the main executable name its
 * release, then the site must lie in executable pages of that image. Both steps share one walk
 * over the page regions and differ only in the protection test they pass. The walk queries each
 * region before anything is dereferenced, so an unmapped address gives false.
 */
#include "strobara/HostCheck.h"

#include "MainImage.h"
#include "MemoryOs.h"
#include "Protection.h"

namespace {

// Every page of the range is committed image memory of the main executable and
// passes the protection test.
[[nodiscard]] bool MainImageRange(std::uintptr_t address, std::size_t count,
                                  bool (*allowed)(std::uint32_t)) {
    const std::uintptr_t imageBase = g_memoryOs.mainImageBase();
    // The last byte, not one past it. The count test is needed by itself: at address 0 an empty
    // range would wrap to the highest address and pass the second test.
    const std::uintptr_t last = address + count - 1;
    if (count == 0 || last < address)
        return false;
    std::uintptr_t at = address;
    for (;;) {
        MemoryRegion region{};
        if (!g_memoryOs.query(reinterpret_cast<const void*>(at), &region))
            return false;
        if (region.state != mem::Commit || region.type != mem::Image ||
            region.allocationBase != imageBase || !allowed(region.protect))
            return false;
        const std::uintptr_t regionLast = region.base + region.size - 1;
        // Four bytes at 0x401FFE end at 0x402001: if the region stops at 0x401FFF, the walk goes
        // on at 0x402000. A region end that wraps also finishes it.
        if (regionLast >= last || regionLast < region.base)
            return true;
        at = regionLast + 1;
    }
}

} // namespace

bool ReadMainImageValue(std::uint32_t address, std::uint32_t* value) {
    if (!MainImageRange(address, sizeof *value, Readable))
        return false;
    *value = *reinterpret_cast<const volatile std::uint32_t*>(static_cast<std::uintptr_t>(address));
    return true;
}

bool IsMainImageCode(std::uintptr_t address, std::size_t count) {
    return MainImageRange(address, count, Executable);
}

HostCheck CheckHostBeforePatch(std::uintptr_t site, std::size_t count) {
    const auto imageBase = static_cast<std::uint32_t>(g_memoryOs.mainImageBase());
    const GameRelease release =
        IdentifyRelease([](const void*, std::uint32_t address,
                           std::uint32_t* value) { return ReadMainImageValue(address, value); },
                        nullptr, imageBase);
    if (!ReleaseIsPatched(release))
        return {HostVerdict::OtherRelease, release};
    if (!IsMainImageCode(site, count))
        return {HostVerdict::NoCodeAtSite, release};
    return {HostVerdict::Patchable, release};
}
