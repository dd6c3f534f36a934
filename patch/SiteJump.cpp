#include "strobara/SiteJump.h"

#include "MemoryOs.h"
#include "Protection.h"
#include "strobara/RedirectForms.h"

#include <cstring>

namespace {

// A redirect leads on to another at most this many times; a longer chain is taken
// for a loop.
constexpr int MostRedirects = 8;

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

template <typename Form> [[nodiscard]] Form As(const std::uint8_t* bytes) {
    Form form;
    std::memcpy(&form, bytes, sizeof form);
    return form;
}

enum class Redirect { None, Leads, UnreadablePointer };

// The forms of RedirectForms.h. `bytes` holds what could be read at `at` (a near
// jump's length or LongestRedirect). For FF 25, `to` is the pointer when it can't
// be read.
[[nodiscard]] Redirect ReadRedirect(const std::uint8_t* bytes, std::size_t count, std::uint32_t at,
                                    std::uint32_t* to) {
    if (bytes[0] == NearJumpOpcode) {
        const auto jump = As<NearJump>(bytes);
        *to = at + sizeof jump + static_cast<std::uint32_t>(jump.displacement);
        return Redirect::Leads;
    }
    if (bytes[0] == ShortJumpOpcode) {
        const auto jump = As<ShortJump>(bytes);
        *to = at + sizeof jump + static_cast<std::uint32_t>(jump.displacement);
        return Redirect::Leads;
    }
    if (count < LongestRedirect)
        return Redirect::None;
    const auto indirect = As<IndirectJump>(bytes);
    if (indirect.opcode == IndirectJumpOpcode && indirect.modRm == IndirectJumpModRm) {
        std::uint32_t value = 0;
        if (!ReadMemory(indirect.pointer, &value, sizeof value)) {
            *to = indirect.pointer;
            return Redirect::UnreadablePointer;
        }
        *to = value;
        return Redirect::Leads;
    }
    const auto pushReturn = As<PushReturn>(bytes);
    if (pushReturn.push == PushOpcode && pushReturn.ret == ReturnOpcode) {
        *to = pushReturn.address;
        return Redirect::Leads;
    }
    return Redirect::None;
}

// Reads the bytes a redirect form needs at `at`: LongestRedirect where they can
// be read, else a near jump's; 0 when not even those can.
std::size_t ReadForm(std::uint32_t at, std::uint8_t* bytes) {
    if (ReadMemory(at, bytes, LongestRedirect))
        return LongestRedirect;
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
    std::uint8_t bytes[LongestRedirect];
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
