#include "strobara/Plugin.h"

#include "strobara/ProcessOs.h"
#include "strobara/Registry.h"

const char DuplicateMessage[] =
    "Detected another instance of this plugin. Check your root/script/modloader folders and "
    "remove the appropriate file. \n\nThis plugin will not be loaded.";

namespace {

// Stays mapped with the module, which is pinned once it registers.
const char RecordMessage[] = "Enjoy the mod";

} // namespace

bool AnotherInstanceLoaded() {
    if (FindPlugin(ProductName) == nullptr)
        return false;
    // The load is refused whatever the box answers, also when it can't be shown.
    g_processOs.messageBox(DuplicateMessage, ProductName, MessageBoxOk);
    return true;
}

bool RegisterSelf() {
    return RegisterPlugin(ProductName, "Velmaris", "Strobara.asi", "1.1", 1, 1, RecordMessage) !=
           nullptr;
}
