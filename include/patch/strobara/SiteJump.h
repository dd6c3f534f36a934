#pragma once

#include <cstdint>

// What stands at the patch site before Strobara writes its jump: the game's own
// code, or the redirect of another plug-in that got there first.
//
// The forms followed are those that hooking libraries and hand-written plug-ins
// put at a function's start: E9 rel32 (MinHook, Detours, safetyhook and most
// plug-ins), EB rel8 (a short hop to a nearby relay), FF 25 [abs32] (Detours'
// and MinHook's relays, and 64-bit style jumps) and 68 imm32 C3 (push and return,
// from older plug-ins). Each leads to one address, which is followed in turn, a
// few steps at most. Any other bytes at the site are taken for the game's own
// code: a hook that starts some other way (a call, an int3 trap) is not one this
// module can hand on to, and its vehicles lose their sirens, as before.
enum class SiteJumpVerdict {
    None,           // no redirect: the game's code
    IntoOtherCode,  // committed, executable code outside this module: chain to it
    IntoThisModule, // this module's own jump: met only if the instance guard let a
                    // second load of this very module through, which it never
                    // does; overwritten then, since chaining to itself would loop
    IntoNoCode,     // leads where no code is, through a pointer that can't be read, round
                    // in a loop, or into the bytes Strobara replaces: calling it
                    // would crash the game
};

struct [[nodiscard]] SiteJumpCheck {
    SiteJumpVerdict verdict = SiteJumpVerdict::None;
    std::uint32_t destination = 0; // where the chain ends, for every verdict but None
    char owner[64] = "";           // file name of the module holding it; "" for none
};

// Reads the bytes at site (code of the game, checked before) and judges where a
// redirect there finally leads. ownCode is any address inside this module.
[[nodiscard]] SiteJumpCheck InspectSiteJump(std::uintptr_t site, const void* ownCode);
