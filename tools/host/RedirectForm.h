#pragma once

// The redirect forms a plug-in may write at a function's start, for the stand-in
// game and the test siren mod: "e9" (a near jump), "eb" (a short jump on to a near
// jump 16 bytes on), "ff25" (an indirect jump through *pointer) or "push-ret".

#include <cstdint>
#include <cstring>
#include <string>

// Writes the form's bytes for a redirect at `site` to `target` into bytes (room for
// 21) and returns how many; "ff25" stores the target in *pointer.
inline std::size_t RedirectBytes(const std::string& form, std::uint32_t site, std::uint32_t target,
                                 volatile std::uint32_t* pointer, std::uint8_t* bytes) {
    const auto nearJump = [&](std::size_t at) {
        const std::uint32_t displacement = target - (site + static_cast<std::uint32_t>(at) + 5);
        bytes[at] = 0xE9;
        std::memcpy(bytes + at + 1, &displacement, 4);
        return at + 5;
    };
    if (form == "eb") {
        std::memset(bytes, 0xCC, 0x10);
        bytes[0] = 0xEB;
        bytes[1] = 0x0E;
        return nearJump(0x10);
    }
    if (form == "ff25") {
        *pointer = target;
        const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
        bytes[0] = 0xFF;
        bytes[1] = 0x25;
        std::memcpy(bytes + 2, &address, 4);
        return 6;
    }
    if (form == "push-ret") {
        bytes[0] = 0x68;
        std::memcpy(bytes + 1, &target, 4);
        bytes[5] = 0xC3;
        return 6;
    }
    return nearJump(0);
}
