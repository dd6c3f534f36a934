#pragma once

// The first two steps of the load: is this the only copy in the process, and the
// record that tells the next copy it is not.

#include "strobara/Outcome.h"

struct PluginInfo;

constexpr char ProductName[] = "Strobara";

enum class InstanceVerdict {
    Alone,       // the first copy in this process: the load may go on
    AnotherCopy, // the duplicate box was shown
    GuardFailed, // the process's own guard could not be made: no way to tell
};

// Looks for another active copy: a record in the shared registry first, then the
// process's own guard, which needs no shared heap. Shows the duplicate box for a
// copy found. Alone holds the guard until ReleaseInstance. The look at the registry
// comes first and opens or creates the kit's shared block: a process that can do
// neither ends there, in the kit's fatal box.
[[nodiscard]] Outcome<InstanceVerdict> ClaimInstance();

// Lets go of the guard after a refused load, so that a later copy may load.
void ReleaseInstance();

// What became of this module's record in the shared plug-in registry.
enum class RecordVerdict {
    Entered,
    NoRoom,     // no memory in the shared heap, or another process's block
    BrokenList, // another module broke the list: it is left alone
};
struct OwnRecord {
    RecordVerdict verdict = RecordVerdict::NoRoom;
    PluginInfo* record = nullptr;
};

// Enters this module's record in the shared plug-in registry.
[[nodiscard]] OwnRecord RegisterSelf();
// Takes it out again, after a load refused once it was entered.
void UnregisterSelf(const OwnRecord& record);
