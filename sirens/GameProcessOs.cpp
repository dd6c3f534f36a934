#include "strobara/GameProcessOs.h"

#include "strobara/WidePath.h"

#include <windows.h>

namespace {

std::string CommandLine() {
    // Wide: Mod Loader reads it so, and a mod's name may be in any script.
    return Utf8Of(GetCommandLineW());
}

[[nodiscard]] bool ModuleLoaded(const std::string& name) {
    const WideText wide = WideOf(name);
    return !wide.empty() && GetModuleHandleW(wide.c_str()) != nullptr;
}

} // namespace

GameProcessOs g_gameProcessOs = {CommandLine, ModuleLoaded};
