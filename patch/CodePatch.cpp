#include "CodeWrite.h"
#include "MemoryOs.h"

#include <cstring>

NearJump MakeJump(std::uint32_t site, std::uint32_t target) {
    const std::uint32_t displacement = target - (site + NearJumpLength);
    return {NearJumpOpcode, static_cast<std::int32_t>(displacement)};
}

Outcome<PatchVerdict> WriteCode(std::uintptr_t address, const void* bytes, std::size_t count) {
    void* code = reinterpret_cast<void*>(address);
    const ProtectChange lifted = g_memoryOs.protect(code, count, mem::ExecuteReadWrite);
    if (lifted.verdict != ProtectVerdict::Changed)
        return {PatchVerdict::NotWritable, lifted.systemError};
    std::memcpy(code, bytes, count);
    // A failed restore only leaves the range writable; the bytes are in place.
    static_cast<void>(g_memoryOs.protect(code, count, lifted.previous));
    g_memoryOs.flushCode(code, count);
    return {PatchVerdict::Written};
}

// No thread is suspended around the write. MinHook and safetyhook freeze every
// other thread and move any that stands inside the bytes; Detours leaves that to
// its caller. Here there is none to move: the game calls its siren query only on
// its main thread, and a loader loads plug-ins on that thread, which is the one
// running this, inside the module's entry point under the loader lock. The game's
// other threads (streaming, audio) never run vehicle code.
Outcome<PatchVerdict> RedirectToFunction(std::uintptr_t site, const void* target) {
    const NearJump jump =
        MakeJump(static_cast<std::uint32_t>(site),
                 static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(target)));
    return WriteCode(site, &jump, sizeof jump);
}
