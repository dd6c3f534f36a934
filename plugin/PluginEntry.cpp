#include "LifecycleTrace.h"
#include "Plugin.h"
#include "strobara/DebugLog.h"
#include "strobara/ModuleMark.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

// Nothing escapes the entry point, so the C++ runtime's wordy terminate handler
// (and the 46 KB demangler it pulls in) would have nothing to say: an abort does.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx

// Kept in the image although nothing reads it: the checker looks for it.
extern "C" __attribute__((used)) const char* const StrobaraModuleMark = ModuleMark;

namespace {

[[nodiscard]] bool Load() {
    // Nothing may unwind into the loader. The load sequence logs what stopped it;
    // this is the last line of defence.
    try {
        return RunLoadSequence();
    } catch (...) {
        return false;
    }
}

} // namespace

// Windows ignores the answer to every notification but process attach, so the
// FALSE of detach and of the thread notifications changes nothing; it is what the
// module has always answered there.
BOOL WINAPI PluginEntry(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH: {
        STROBARA_TRACE("entry process-attach");
        const bool loaded = Load();
        // A game that crashes or is killed later must still leave the whole log.
        FlushLog();
        return loaded ? TRUE : FALSE;
    }
    case DLL_PROCESS_DETACH:
        STROBARA_TRACE("entry process-detach");
        STROBARA_TRACE("CloseLog");
        CloseLog();
        return FALSE;
    default:
        STROBARA_TRACE("entry thread");
        return FALSE;
    }
}

// The C runtime's start-up builds the static objects, then calls this; after a
// refused attach it calls it once more with DLL_PROCESS_DETACH.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    return PluginEntry(module, reason, reserved);
}
