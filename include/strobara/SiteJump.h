#pragma once

#include <cstdint>

// What stands at the patch site before Strobara writes its jump: the game's own
// code, or the redirect of another plug-in that got there first. The redirect forms
// hooking libraries write at a function's start are followed, a few steps at most:
// E9 rel32, EB rel8, FF 25 [abs32] and 68 imm32 C3. Any other bytes are the game's.
enum class SiteJump {
    None,           // no redirect: the game's code
    IntoOtherCode,  // committed, executable code outside this module: chain to it
    IntoThisModule, // this module's own jump
    IntoNoCode,     // leads where no code is, through a pointer that can't be read, round
                    // in a loop, or into the five bytes Strobara replaces: calling it
                    // would crash the game
};

struct SiteJumpCheck {
    SiteJump verdict = SiteJump::None;
    std::uint32_t destination = 0; // where the chain ends, for every verdict but None
    char owner[64] = "";           // file name of the module holding it; "" for none
};

// Reads the bytes at site (code of the game, checked before) and judges where a
// redirect there finally leads. ownCode is any address inside this module.
SiteJumpCheck InspectSiteJump(std::uintptr_t site, const void* ownCode);
