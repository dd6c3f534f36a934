#include "strobara/ProcessOs.h"

#include <windows.h>

namespace {

int ShowMessageBox(const char* text, const char* caption, std::uint32_t style) {
    return MessageBoxA(nullptr, text, caption, style);
}

void EndProcess(std::uint32_t exitCode) {
    ExitProcess(exitCode);
}

bool PinModule(const void* addressInModule) {
    HMODULE module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                  GET_MODULE_HANDLE_EX_FLAG_PIN,
                              static_cast<LPCSTR>(addressInModule), &module) != 0;
}

} // namespace

ProcessOs g_processOs = {ShowMessageBox, EndProcess, PinModule};
