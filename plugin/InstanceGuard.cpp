#include "InstanceGuard.h"

#include "strobara/ProcessOs.h"
#include "strobara/Registry.h"

#include <string>

namespace {

const char DuplicateMessage[] =
    "Detected another instance of this plugin. Check your root/script/modloader folders and "
    "remove the appropriate file. \n\nThis plugin will not be loaded.";

// Stays mapped with the module, which is pinned once it registers.
const char RecordMessage[] = "Enjoy the mod";

// The named object of this process's first copy. Its name carries the process id:
// another game process has its own.
void* InstanceHandle = nullptr;

InstanceCheck AnotherCopy() {
    // The load is refused whatever the box answers, also when it can't be shown.
    g_processOs.messageBox(DuplicateMessage, ProductName, MessageBoxOk);
    return {InstanceVerdict::AnotherCopy, 0};
}

} // namespace

InstanceCheck ClaimInstance() {
    // A peer's record of our name blocks the load too.
    if (FindPlugin(ProductName) != nullptr)
        return AnotherCopy();
    // The registry can't always take our record (a full heap, another process's
    // block): this guard doesn't depend on it.
    const std::string name =
        std::string(ProductName) + "-instance-" + std::to_string(g_processOs.processId());
    bool existed = false;
    std::uint32_t error = 0;
    void* handle = g_processOs.claimName(name.c_str(), &existed, &error);
    if (handle == nullptr)
        return {InstanceVerdict::GuardFailed, error};
    if (existed) {
        g_processOs.releaseName(handle);
        return AnotherCopy();
    }
    InstanceHandle = handle;
    return {InstanceVerdict::Alone, 0};
}

void ReleaseInstance() {
    if (InstanceHandle != nullptr)
        g_processOs.releaseName(InstanceHandle);
    InstanceHandle = nullptr;
}

bool RegisterSelf() {
    return RegisterPlugin(ProductName, "Velmaris", "Strobara.asi", "1.1", 1, 1, RecordMessage) !=
           nullptr;
}
