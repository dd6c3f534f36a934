#include "InstanceGuard.h"

#include "ProcessOs.h"
#include "strobara/Registry.h"
#include "strobara/Version.h"

#include <string>

namespace {

const char DuplicateMessage[] =
    "Detected another instance of this plugin. Check your root/script/modloader folders and "
    "remove the appropriate file. \n\nThis plugin will not be loaded.";

// Stays mapped with the module, which is pinned once its jump is written; the
// record of a load refused before then is taken back out.
const char RecordMessage[] = "Enjoy the mod";

// The named object of this process's first copy. Its name carries the process id:
// another game process has its own.
void* InstanceHandle = nullptr;

[[nodiscard]] Outcome<InstanceVerdict> AnotherCopy() {
    // The load is refused whatever the box answers, also when it can't be shown.
    static_cast<void>(g_processOs.messageBox(DuplicateMessage, ProductName, MessageBoxOk));
    return {InstanceVerdict::AnotherCopy};
}

} // namespace

Outcome<InstanceVerdict> ClaimInstance() {
    // A peer's record of our name blocks the load too. This first look at the
    // registry may end the process, in the kit's fatal box (see the header).
    if (FindPlugin(ProductName) != nullptr)
        return AnotherCopy();
    // The registry can't always take our record (a full heap, another process's
    // block): this guard doesn't depend on it.
    const std::string name =
        std::string(ProductName) + "-instance-" + std::to_string(g_processOs.processId());
    const NameClaim claim = g_processOs.claimName(name.c_str());
    if (claim.verdict == NameVerdict::Failed)
        return {InstanceVerdict::GuardFailed, claim.systemError};
    if (claim.verdict == NameVerdict::Existed) {
        g_processOs.releaseName(claim.handle);
        return AnotherCopy();
    }
    InstanceHandle = claim.handle;
    return {InstanceVerdict::Alone};
}

void ReleaseInstance() {
    if (InstanceHandle != nullptr)
        g_processOs.releaseName(InstanceHandle);
    InstanceHandle = nullptr;
}

OwnRecord RegisterSelf() {
    OwnRecord own;
    own.record = RegisterPlugin(ProductName, "Velmaris", "Strobara.asi", STROBARA_VERSION_TEXT, 1,
                                1, RecordMessage);
    own.verdict = own.record != nullptr ? RecordVerdict::Entered
                  : PluginListBroken()  ? RecordVerdict::BrokenList
                                        : RecordVerdict::NoRoom;
    return own;
}

void UnregisterSelf(const OwnRecord& own) {
    // Nothing more to do when it can't be taken out: the list is broken, or it left.
    if (own.record != nullptr)
        static_cast<void>(UnregisterPlugin(own.record));
}
