#include "strobara/DebugLog.h"
#include "strobara/LifecycleTrace.h"
#include "strobara/Plugin.h"

#include <windows.h>

BOOL WINAPI PluginEntry(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        STROBARA_TRACE("entry process-attach");
        // Nothing may unwind into the loader: an out-of-memory refuses the load.
        try {
            return RunLoadSequence() ? TRUE : FALSE;
        } catch (...) {
            return FALSE;
        }
    case DLL_PROCESS_DETACH:
        STROBARA_TRACE("entry process-detach");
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
