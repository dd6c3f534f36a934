#pragma once

#include "strobara/Outcome.h"

#include <cstdint>

enum class NameVerdict {
    Created, // this call made the named object
    Existed, // it was there already; handle is still this call's to close
    Failed,  // neither: systemError says why, and there is no handle
};

struct [[nodiscard]] NameClaim : Outcome<NameVerdict> {
    void* handle = nullptr;
};

// Process-level platform calls of the load: the duplicate box, the process's own
// instance guard, and keeping the module mapped. Tests may swap these.
struct ProcessOs {
    // MessageBoxA with no owner window; returns when the user closes it, or at
    // once with 0 when it can't be shown.
    int (*messageBox)(const char* text, const char* caption, std::uint32_t style);
    // Pins the module holding the address, so that FreeLibrary never unmaps it.
    bool (*pinModule)(const void* addressInModule);
    // Creates the named object (a mutex) or opens the one that exists.
    NameClaim (*claimName)(const char* name);
    void (*releaseName)(void* handle); // CloseHandle
    std::uint32_t (*processId)();
};

extern ProcessOs g_processOs;

constexpr std::uint32_t MessageBoxOk = 0x00;
