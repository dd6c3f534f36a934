#pragma once

#include <cstdint>

// Process-level platform calls of the load: the duplicate box, the process's own
// instance guard, and keeping the module mapped. Tests may swap these.
struct ProcessOs {
    // MessageBoxA with no owner window; returns when the user closes it, or at
    // once with 0 when it can't be shown.
    int (*messageBox)(const char* text, const char* caption, std::uint32_t style);
    // Pins the module holding the address, so that FreeLibrary never unmaps it.
    bool (*pinModule)(const void* addressInModule);
    // Creates the named object (a mutex) or opens the one that exists; existed
    // tells which. Null, with the system's error code, when neither works.
    void* (*claimName)(const char* name, bool* existed, std::uint32_t* error);
    void (*releaseName)(void* handle); // CloseHandle
    std::uint32_t (*processId)();      // GetCurrentProcessId
};

extern ProcessOs g_processOs;

constexpr std::uint32_t MessageBoxOk = 0x00;
