#include "strobara/Plugin.h"

#include "strobara/CodePatch.h"
#include "strobara/DebugLog.h"
#include "strobara/HostCheck.h"
#include "strobara/ProcessOs.h"
#include "strobara/Sirens.h"

#include <string>

namespace {

void Log(LogLevel level, const std::string& text) {
    DebugLog::GetInstance()->LogMessage(level, text);
}

} // namespace

bool RunLoadSequence() {
    if (AnotherInstanceLoaded())
        return false;

    if (!LoadSirenModelList())
        return false;

    // Other releases keep other code at the site: a jump there would crash the game.
    const std::string mismatch = CheckHostBeforePatch(SirenQuerySite, 5);
    if (!mismatch.empty()) {
        Log(LogError, mismatch);
        return false;
    }
    if (!RedirectToFunction(SirenQuerySite, reinterpret_cast<const void*>(&SirenQuery))) {
        Log(LogError, "Could not write to the game code at 0x6D8470; nothing was patched");
        return false;
    }

    // The game now jumps into this module: it must stay mapped until the process
    // ends, whatever a loader does with it. Nothing to do if pinning fails.
    g_processOs.pinModule(reinterpret_cast<const void*>(&SirenQuery));

    // Registered only once nothing can refuse the load any more, so a refused
    // load leaves no record behind for the next copy to trip over.
    if (!RegisterSelf())
        Log(LogWarning, "Could not enter Strobara in the shared plug-in registry");

    Log(LogDebug, "Patches applied");
    Log(LogDebug, "Everything went successful");
    return true;
}
