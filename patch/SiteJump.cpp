#include "strobara/SiteJump.h"

#include "Protection.h"
#include "strobara/CodePatch.h"
#include "strobara/MemoryOs.h"

#include <cstring>

SiteJumpCheck InspectSiteJump(std::uintptr_t site, const void* ownCode) {
    SiteJumpCheck check;
    std::uint8_t bytes[5];
    std::memcpy(bytes, reinterpret_cast<const void*>(site), sizeof bytes);
    if (!ReadJump(bytes, static_cast<std::uint32_t>(site), &check.destination))
        return check;

    // Into the five bytes the jump itself replaces: once patched, calling there
    // would call Strobara again, without end.
    if (check.destination - static_cast<std::uint32_t>(site) < 5) {
        check.verdict = SiteJump::IntoNoCode;
        return check;
    }
    MemoryRegion target{};
    if (!g_memoryOs.query(reinterpret_cast<const void*>(std::uintptr_t{check.destination}),
                          &target) ||
        target.state != mem::Commit || !Executable(target.protect)) {
        check.verdict = SiteJump::IntoNoCode;
        return check;
    }
    MemoryRegion own{};
    if (g_memoryOs.query(ownCode, &own) && target.type == mem::Image &&
        target.allocationBase == own.allocationBase) {
        check.verdict = SiteJump::IntoThisModule;
        return check;
    }
    check.verdict = SiteJump::IntoOtherCode;
    if (target.type != mem::Image ||
        !g_memoryOs.moduleFileName(target.allocationBase, check.owner, sizeof check.owner))
        check.owner[0] = '\0';
    return check;
}
