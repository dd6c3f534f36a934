#pragma once

// The benches' modloader.ini: put in place from modloader\modloader.ini.off, or back
// out of it with an empty one in its place, so that one process times a game with
// the settings and without them in alternate rounds. A folder of profiles,
// modloader\.profiles.off, goes in and out with it where a bench has one.

#include <windows.h>

inline void UseModLoaderIni(bool use) {
    const wchar_t* const on = L"modloader\\modloader.ini";
    const wchar_t* const off = L"modloader\\modloader.ini.off";
    const wchar_t* const profilesOn = L"modloader\\.profiles";
    const wchar_t* const profilesOff = L"modloader\\.profiles.off";
    if (use) {
        DeleteFileW(on);
        MoveFileW(off, on);
        MoveFileW(profilesOff, profilesOn);
        return;
    }
    MoveFileW(on, off);
    MoveFileW(profilesOn, profilesOff);
    HANDLE empty = CreateFileW(on, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (empty != INVALID_HANDLE_VALUE)
        CloseHandle(empty);
}
