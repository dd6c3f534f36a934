#include "strobara/SiteJump.h"

#include "MemoryOs.h"
#include "Protection.h"
#include "strobara/NearJump.h"

#include <cstring>

namespace {

// A redirect leads on to another at most this many times; a longer chain is taken
// for a loop.
constexpr int MostRedirects = 8;
// The longest redirect form: FF 25 and its pointer, or 68, the address and C3.
constexpr std::size_t LongestForm = 6;

// Copies count bytes from committed, readable memory; false when any can't be read.
[[nodiscard]] bool ReadMemory(std::uint32_t address, void* bytes, std::size_t count) {
    std::uint32_t at = address;
    const std::uint32_t last = address + static_cast<std::uint32_t>(count) - 1;
    if (last < address)
        return false;
    for (;;) {
        MemoryRegion region{};
        if (!g_memoryOs.query(reinterpret_cast<const void*>(std::uintptr_t{at}), &region) ||
            region.state != mem::Commit || !Readable(region.protect))
            return false;
        const std::uintptr_t regionLast = region.base + region.size - 1;
        if (regionLast >= last || regionLast < region.base)
            break;
        at = static_cast<std::uint32_t>(regionLast + 1);
    }
    std::memcpy(bytes, reinterpret_cast<const void*>(std::uintptr_t{address}), count);
    return true;
}

std::uint32_t Le32(const std::uint8_t* bytes) {
    return bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

enum class Redirect { None, Leads, UnreadablePointer };

// The forms of SiteJump.h. `bytes` holds what could be read at `at` (a near
// jump's length or LongestForm). For FF 25, `to` is the pointer when it can't be
// read.
[[nodiscard]] Redirect ReadRedirect(const std::uint8_t* bytes, std::size_t count, std::uint32_t at,
                                    std::uint32_t* to) {
    if (bytes[0] == NearJumpOpcode) {
        *to = at + NearJumpLength + Le32(bytes + 1);
        return Redirect::Leads;
    }
    if (bytes[0] == 0xEB) {
        *to = at + 2 + static_cast<std::uint32_t>(static_cast<std::int8_t>(bytes[1]));
        return Redirect::Leads;
    }
    if (count < LongestForm)
        return Redirect::None;
    if (bytes[0] == 0xFF && bytes[1] == 0x25) {
        const std::uint32_t pointer = Le32(bytes + 2);
        std::uint8_t value[4];
        if (!ReadMemory(pointer, value, sizeof value)) {
            *to = pointer;
            return Redirect::UnreadablePointer;
        }
        *to = Le32(value);
        return Redirect::Leads;
    }
    if (bytes[0] == 0x68 && bytes[5] == 0xC3) {
        *to = Le32(bytes + 1);
        return Redirect::Leads;
    }
    return Redirect::None;
}

// Reads the bytes a redirect form needs at `at`: LongestForm where they can be
// read, else a near jump's; 0 when not even those can.
std::size_t ReadForm(std::uint32_t at, std::uint8_t* bytes) {
    if (ReadMemory(at, bytes, LongestForm))
        return LongestForm;
    return ReadMemory(at, bytes, NearJumpLength) ? NearJumpLength : 0;
}

[[nodiscard]] SiteJumpCheck NoCode(SiteJumpCheck check, std::uint32_t destination) {
    check.verdict = SiteJumpVerdict::IntoNoCode;
    check.destination = destination;
    return check;
}

} // namespace

SiteJumpCheck InspectSiteJump(std::uintptr_t site, const void* ownCode) {
    SiteJumpCheck check;
    const auto siteAddress = static_cast<std::uint32_t>(site);
    std::uint8_t bytes[LongestForm];
    std::uint32_t at = siteAddress;
    std::size_t count = ReadForm(at, bytes);
    std::uint32_t to = 0;
    Redirect redirect = count != 0 ? ReadRedirect(bytes, count, at, &to) : Redirect::None;
    if (redirect == Redirect::None)
        return check; // the game's own code

    // Follow the chain to its end: the code that finally runs.
    std::uint32_t visited[MostRedirects + 1] = {siteAddress};
    for (int step = 1;; ++step) {
        if (redirect == Redirect::UnreadablePointer)
            return NoCode(check, to);
        // Into the bytes the jump replaces, or round in a loop: once patched,
        // calling there would call Strobara again, without end.
        if (to - siteAddress < NearJumpLength || step > MostRedirects)
            return NoCode(check, to);
        for (int i = 0; i < step; ++i) {
            if (visited[i] == to)
                return NoCode(check, to);
        }
        visited[step] = to;
        at = to;
        count = ReadForm(at, bytes);
        redirect = count != 0 ? ReadRedirect(bytes, count, at, &to) : Redirect::None;
        if (redirect == Redirect::None)
            break;
    }
    check.destination = at;

    MemoryRegion target{};
    if (!g_memoryOs.query(reinterpret_cast<const void*>(std::uintptr_t{at}), &target) ||
        target.state != mem::Commit || !Executable(target.protect))
        return NoCode(check, at);
    MemoryRegion own{};
    // This module's own jump (see SiteJumpVerdict): overwritten, never chained.
    if (g_memoryOs.query(ownCode, &own) && target.type == mem::Image &&
        target.allocationBase == own.allocationBase) {
        check.verdict = SiteJumpVerdict::IntoThisModule;
        return check;
    }
    check.verdict = SiteJumpVerdict::IntoOtherCode;
    if (target.type != mem::Image ||
        !g_memoryOs.moduleFileName(target.allocationBase, check.owner, sizeof check.owner))
        check.owner[0] = '\0';
    return check;
}
