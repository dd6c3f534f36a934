/*
 * Judges whether a called function preserved its caller's registers and stack pointer, by
 * comparing the values recorded after the call with distinct markers.
 */
#pragma once

#include <cstdint>

struct ThiscallResult {
    std::uint32_t eax, ebx, esi, edi, ebp;
    std::int32_t espMoved; // bytes ESP moved across the call; 0 for a plain near return
};

constexpr std::uint32_t MarkerEbx = 0x11111111;
constexpr std::uint32_t MarkerEsi = 0x22222222;
constexpr std::uint32_t MarkerEdi = 0x33333333;
constexpr std::uint32_t MarkerEbp = 0x44444444;

extern "C" void CallThiscallWithMarkers(const void* function, void* object, ThiscallResult* result);

// eax is left out because the convention lets a callee overwrite it.
inline bool KeptCallerRegisters(const ThiscallResult& r) {
    return r.ebx == MarkerEbx && r.esi == MarkerEsi && r.edi == MarkerEdi && r.ebp == MarkerEbp &&
           r.espMoved == 0;
}
