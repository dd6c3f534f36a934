#pragma once

// The benches' modloader.ini: put in place from modloader\modloader.ini.off, or back
// out of it with an empty one in its place, so that one process times a game with
// the settings and without them in alternate rounds.

#include <windows.h>

inline void UseModLoaderIni(bool use) {
    const wchar_t* const on = L"modloader\\modloader.ini";
    const wchar_t* const off = L"modloader\\modloader.ini.off";
    if (use) {
        DeleteFileW(on);
        MoveFileW(off, on);
        return;
    }
    MoveFileW(on, off);
    HANDLE empty = CreateFileW(on, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (empty != INVALID_HANDLE_VALUE)
        CloseHandle(empty);
}
