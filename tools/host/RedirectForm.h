#pragma once

// The redirect forms a plug-in may write at a function's start, for the stand-in
// game and the test siren mod: "e9" (a near jump), "eb" (a short jump on to a near
// jump 16 bytes on), "ff25" (an indirect jump through *pointer) or "push-ret".

#include "strobara/RedirectForms.h"

#include <cstdint>
#include <cstring>
#include <string>

// Writes the form's bytes for a redirect at `site` to `target` into bytes (room for
// 21) and returns how many; "ff25" stores the target in *pointer.
inline std::size_t RedirectBytes(const std::string& form, std::uint32_t site, std::uint32_t target,
                                 volatile std::uint32_t* pointer, std::uint8_t* bytes) {
    const auto put = [&](std::size_t at, const auto& redirect) {
        std::memcpy(bytes + at, &redirect, sizeof redirect);
        return at + sizeof redirect;
    };
    const auto nearJump = [&](std::size_t at) {
        const std::uint32_t end = site + static_cast<std::uint32_t>(at + sizeof(NearJump));
        return put(at, NearJump{NearJumpOpcode, static_cast<std::int32_t>(target - end)});
    };
    if (form == "eb") {
        constexpr std::size_t hop = 0x10;
        std::memset(bytes, 0xCC, hop);
        put(0, ShortJump{ShortJumpOpcode, hop - sizeof(ShortJump)});
        return nearJump(hop);
    }
    if (form == "ff25") {
        *pointer = target;
        const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
        return put(0, IndirectJump{IndirectJumpOpcode, IndirectJumpModRm, address});
    }
    if (form == "push-ret")
        return put(0, PushReturn{PushOpcode, target, ReturnOpcode});
    return nearJump(0);
}
