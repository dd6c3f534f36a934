#include "strobara/Plugin.h"

#include "InstanceGuard.h"
#include "strobara/CodePatch.h"
#include "strobara/DebugLog.h"
#include "strobara/HostCheck.h"
#include "strobara/ProcessOs.h"
#include "strobara/Sirens.h"
#include "strobara/SiteJump.h"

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

std::string WithError(const std::string& text, std::uint32_t systemError) {
    return text + " (error " + std::to_string(systemError) + ")";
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

} // namespace

bool RunLoadSequence() {
    const InstanceCheck instance = ClaimInstance();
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
    const HostCheck host = CheckHostBeforePatch(SirenQuerySite, 5);
    if (host.verdict != HostVerdict::Patchable) {
        Log(LogError, HostRefusal(host));
        return false;
    }

    // A plug-in that redirected the query before us keeps its vehicles' sirens.
    const auto ownCode = reinterpret_cast<const void*>(&SirenQuery);
    const SiteJumpCheck before = InspectSiteJump(SirenQuerySite, ownCode);
    const bool chained = before.verdict == SiteJump::IntoOtherCode;
    ChainSirenQuery(chained
                        ? reinterpret_cast<SirenQueryFunction>(std::uintptr_t{before.destination})
                        : nullptr);
    const auto target = reinterpret_cast<const void*>(chained ? &ChainedSirenQuery : &SirenQuery);
    if (const std::uint32_t error = RedirectToFunction(SirenQuerySite, target)) {
        Log(LogError,
            WithError("Could not write to the game code at " + Hex(SirenQuerySite), error) +
                "; nothing was patched");
        return false;
    }

    // The game now jumps into this module: it must stay mapped until the process
    // ends, whatever a loader does with it. Nothing to do if pinning fails.
    g_processOs.pinModule(ownCode);
    claim.keep = true;

    if (chained) {
        const std::string into = before.owner[0] != '\0'
                                     ? std::string(before.owner)
                                     : "executable memory at " + Hex(before.destination);
        Log(LogDebug, "Kept the jump at " + Hex(SirenQuerySite) + " into " + into +
                          " for models not listed here");
    } else if (before.verdict == SiteJump::IntoNoCode) {
        Log(LogWarning, "Replaced a jump at " + Hex(SirenQuerySite) + " that led to no code (" +
                            Hex(before.destination) + ")");
    }

    // Registered only once nothing can refuse the load any more, so a refused
    // load leaves no record behind for the next copy to trip over.
    if (!RegisterSelf())
        Log(LogWarning, "Could not enter Strobara in the shared plug-in registry");

    Log(LogDebug, "Patches applied");
    Log(LogDebug, "Everything went successful");
    return true;
}
