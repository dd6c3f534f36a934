#pragma once

#include <cstdint>

// Process-level platform calls of the load: message boxes, ending the process,
// and keeping the module mapped. Tests may swap these.
struct ProcessOs {
    // MessageBoxA with no owner window; returns when the user closes it, or at
    // once with 0 when it can't be shown.
    int (*messageBox)(const char* text, const char* caption, std::uint32_t style);
    void (*exitProcess)(std::uint32_t exitCode); // ExitProcess: never returns
    // Pins the module holding the address, so that FreeLibrary never unmaps it.
    bool (*pinModule)(const void* addressInModule);
};

extern ProcessOs g_processOs;

constexpr std::uint32_t MessageBoxOk = 0x00;
constexpr std::uint32_t MessageBoxIconError = 0x10;
