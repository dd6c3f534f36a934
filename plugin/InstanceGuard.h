#pragma once

// The first two steps of the load: is this the only copy in the process, and the
// record that tells the next copy it is not.

#include <cstdint>

constexpr char ProductName[] = "Strobara";

enum class InstanceVerdict {
    Alone,       // the first copy in this process: the load may go on
    AnotherCopy, // the duplicate box was shown
    GuardFailed, // the process's own guard could not be made: no way to tell
};

struct InstanceCheck {
    InstanceVerdict verdict;
    std::uint32_t systemError; // for GuardFailed
};

// Looks for another active copy: a record in the shared registry first, then the
// process's own guard, which needs no shared heap. Shows the duplicate box for a
// copy found. Alone holds the guard until ReleaseInstance.
InstanceCheck ClaimInstance();

// Lets go of the guard after a refused load, so that a later copy may load.
void ReleaseInstance();

// Enters this module's record in the shared plug-in registry.
bool RegisterSelf();
