#include "Plugin.h"

#include "InstanceGuard.h"
#include "ProcessOs.h"
#include "strobara/CodePatch.h"
#include "strobara/DebugLog.h"
#include "strobara/HostCheck.h"
#include "strobara/LogWords.h"
#include "strobara/RedirectForms.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"
#include "strobara/SiteJump.h"
#include "strobara/WithError.h"

#include <new>
#include <stdexcept>
#include <string>

namespace {

void Log(LogLevel level, const std::string& text) {
    DebugLog::GetInstance()->LogMessage(level, text);
}

// "0x6D8470", and likewise any other address.
std::string Hex(std::uint32_t address) {
    std::string text = "0x";
    int shift = 28;
    while (shift > 0 && (address >> shift) == 0)
        shift -= 4;
    for (; shift >= 0; shift -= 4)
        text += "0123456789ABCDEF"[(address >> shift) & 0xF];
    return text;
}

const char OnlyUs10[] = "Strobara works with GTA San Andreas 1.0 US only; nothing was patched";

std::string HostRefusal(const HostCheck& host) {
    switch (host.verdict) {
    case HostVerdict::Patchable:
        break;
    case HostVerdict::OtherRelease:
        return std::string("Unsupported game release: ") + GameReleaseName(host.release) + ". " +
               OnlyUs10;
    case HostVerdict::NoCodeAtSite:
        return "No game code at " + Hex(SirenQuerySite) + ". " + OnlyUs10;
    }
    return "";
}

// Keeps the instance guard only for a load that completes.
struct InstanceClaim {
    bool keep = false;
    InstanceClaim() = default;
    InstanceClaim(const InstanceClaim&) = delete;
    InstanceClaim& operator=(const InstanceClaim&) = delete;
    ~InstanceClaim() {
        if (!keep)
            ReleaseInstance();
    }
};

// The steps of the load; patched tells once the jump is in place.
[[nodiscard]] bool LoadSteps(bool* patched) {
    const Outcome<InstanceVerdict> instance = ClaimInstance();
    if (instance.verdict == InstanceVerdict::AnotherCopy)
        return false;
    if (instance.verdict == InstanceVerdict::GuardFailed) {
        // Loading without knowing could put a second copy over the first.
        Log(LogError, WithError("Could not make sure that no other copy of Strobara is loaded",
                                instance.systemError) +
                          "; nothing was patched");
        return false;
    }
    InstanceClaim claim;

    if (!LoadSirenModelList())
        return false;
    BuildSirenIndex();

    // Other releases keep other code at the site: a jump there would crash the game.
    const HostCheck host = CheckHostBeforePatch(SirenQuerySite, SirenQuerySiteLength);
    if (host.verdict != HostVerdict::Patchable) {
        Log(LogError, HostRefusal(host));
        return false;
    }

    // A plug-in that redirected the query before us keeps its vehicles' sirens.
    const auto ownCode = reinterpret_cast<const void*>(&SirenQuery);
    const SiteJumpCheck before = InspectSiteJump(SirenQuerySite, ownCode);
    const bool chained = before.verdict == SiteJumpVerdict::IntoOtherCode;
    ChainSirenQuery(chained
                        ? reinterpret_cast<SirenQueryFunction>(std::uintptr_t{before.destination})
                        : nullptr);
    const auto target = reinterpret_cast<const void*>(chained ? &ChainedSirenQuery : &SirenQuery);
    // Entered before the jump is written, so that nothing that can fail comes after
    // it; taken back out when the jump can't be written, so that a refused load
    // leaves no record behind for the next copy to trip over.
    const OwnRecord own = RegisterSelf();
    const Outcome<PatchVerdict> written = RedirectToFunction(SirenQuerySite, target);
    if (written.verdict != PatchVerdict::Written) {
        UnregisterSelf(own);
        Log(LogError, WithError("Could not write to the game code at " + Hex(SirenQuerySite),
                                written.systemError) +
                          "; nothing was patched");
        return false;
    }

    // The game now jumps into this module: it must stay mapped until the process
    // ends, whatever a loader does with it. Nothing to do if pinning fails.
    *patched = true;
    claim.keep = true;
    static_cast<void>(g_processOs.pinModule(ownCode));

    if (chained) {
        const std::string into = before.owner[0] != '\0'
                                     ? std::string(before.owner)
                                     : "executable memory at " + Hex(before.destination);
        Log(LogDebug, "Kept the jump at " + Hex(SirenQuerySite) + " into " + into +
                          " for models not listed here");
    } else if (before.verdict == SiteJumpVerdict::IntoNoCode) {
        Log(LogWarning, "Replaced a jump at " + Hex(SirenQuerySite) + " that led to no code (" +
                            Hex(before.destination) + ")");
    }

    if (own.verdict != RecordVerdict::Entered)
        Log(LogWarning,
            std::string("Could not enter Strobara in the shared plug-in registry") +
                (own.verdict == RecordVerdict::BrokenList ? ": another module broke its list"
                                                          : ""));

    // Word for word as players, their guides and other tools know these lines:
    // "Everything went successful" is how a player tells a load that worked.
    Log(LogDebug, "Patches applied");
    Log(LogDebug, LoadedWords);
    return true;
}

// What stops the load is logged, whatever it was. Once the jump is in place the
// module must stay, so the load still completes.
[[nodiscard]] bool LoadFailed(const char* what, bool patched) {
    try {
        Log(LogError,
            std::string(what) + (patched ? "; the patch is in place" : "; nothing was patched"));
    } catch (...) {
        // Without memory for the entry, the answer to the loader is all that is left.
    }
    return patched;
}

} // namespace

bool RunLoadSequence() {
    bool patched = false;
    try {
        return LoadSteps(&patched);
    } catch (const std::bad_alloc&) {
        return LoadFailed("Out of memory while loading", patched);
    } catch (const std::length_error&) {
        return LoadFailed("Out of memory while loading", patched);
    } catch (...) {
        return LoadFailed("Unexpected error while loading", patched);
    }
}
