#pragma once

#include <cstdint>

// What stands at the patch site before Strobara writes its jump: the game's own
// code, or the jump of another plug-in that got there first.
enum class SiteJump {
    None,           // no E9 jump: the game's code
    IntoOtherCode,  // committed, executable code outside this module: chain to it
    IntoThisModule, // this module's own jump
    IntoNoCode,     // leads where no code is, or into the five bytes Strobara replaces:
                    // calling it would crash the game
};

struct SiteJumpCheck {
    SiteJump verdict = SiteJump::None;
    std::uint32_t destination = 0; // where the jump leads, for every verdict but None
    char owner[64] = "";           // file name of the module holding it; "" for none
};

// Reads the five bytes at site (code of the game, checked before) and judges where
// a jump there leads. ownCode is any address inside this module.
SiteJumpCheck InspectSiteJump(std::uintptr_t site, const void* ownCode);
