/*
 * Wraps the Win32 calls of the load in functions of internal linkage, reached through the table at
 * the end.
 */
#include "ProcessOs.h"

#include <windows.h>

namespace {

int ShowMessageBox(const char* text, const char* caption, std::uint32_t style) {
    return MessageBoxA(nullptr, text, caption, style);
}

[[nodiscard]] bool PinModule(const void* addressInModule) {
    HMODULE module = nullptr;
    // With the from-address flag the name parameter is read as an address, hence the cast.
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_PIN,
                              static_cast<LPCSTR>(addressInModule), &module) != 0;
}

[[nodiscard]] NameClaim ClaimName(const char* name) {
    NameClaim claim;
    claim.handle = CreateMutexA(nullptr, FALSE, name);
    // Taken at once: CreateMutexA also succeeds for an existing name, and only the last error
    // tells the two apart.
    const DWORD lastError = GetLastError();
    if (claim.handle == nullptr) {
        claim.verdict = NameVerdict::Failed;
        claim.systemError = lastError;
    } else {
        claim.verdict =
            lastError == ERROR_ALREADY_EXISTS ? NameVerdict::Existed : NameVerdict::Created;
    }
    return claim;
}

void ReleaseName(void* handle) {
    CloseHandle(handle);
}

[[nodiscard]] std::uint32_t ProcessId() {
    return GetCurrentProcessId();
}

} // namespace

ProcessOs g_processOs = {ShowMessageBox, PinModule, ClaimName, ReleaseName, ProcessId};
