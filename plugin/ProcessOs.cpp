#include "strobara/ProcessOs.h"

#include <windows.h>

namespace {

int ShowMessageBox(const char* text, const char* caption, std::uint32_t style) {
    return MessageBoxA(nullptr, text, caption, style);
}

bool PinModule(const void* addressInModule) {
    HMODULE module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_PIN,
                              static_cast<LPCSTR>(addressInModule), &module) != 0;
}

void* ClaimName(const char* name, bool* existed, std::uint32_t* error) {
    HANDLE handle = CreateMutexA(nullptr, FALSE, name);
    const DWORD lastError = GetLastError();
    *existed = handle != nullptr && lastError == ERROR_ALREADY_EXISTS;
    *error = handle != nullptr ? 0 : lastError;
    return handle;
}

void ReleaseName(void* handle) {
    CloseHandle(handle);
}

std::uint32_t ProcessId() {
    return GetCurrentProcessId();
}

} // namespace

ProcessOs g_processOs = {ShowMessageBox, PinModule, ClaimName, ReleaseName, ProcessId};
