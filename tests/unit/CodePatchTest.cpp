// The jump bytes, and writing them into write-protected code.

#include "../SeamGuard.h"
#include "../TableRows.h"

#include "CodeWrite.h"
#include "MemoryOs.h"
#include "strobara/RedirectForms.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::array<std::uint8_t, NearJumpLength>;

// The jump as it lies in memory.
Bytes BytesOf(const NearJump& jump) {
    Bytes bytes;
    // The copy takes sizeof jump bytes into an array of NearJumpLength, so both must be equal:
    // padding in NearJump would write past the array.
    std::memcpy(bytes.data(), &jump, sizeof jump);
    return bytes;
}

struct JumpCase {
    const char* name;
    std::uint32_t site;
    std::uint32_t target;
    Bytes bytes;
};

class Jump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(Jump, IsE9AndTheDisplacementFromTheEndOfTheJump) {
    EXPECT_EQ(BytesOf(MakeJump(GetParam().site, GetParam().target)), GetParam().bytes);
}

constexpr std::uint32_t Site = 0x6D8470;

// The displacement is target minus (site + 5), modulo 2^32, stored lowest byte first. A jump to
// its own site gives -5, or FB FF FF FF. From 0xFFFFFFF0 to 0x10 the jump ends at 0xFFFFFFF5, and
// the difference wraps to 0x1B.
INSTANTIATE_TEST_SUITE_P(
    Targets, Jump,
    ::testing::Values(
        JumpCase{
            "AfterTheJump", Site, Site + NearJumpLength + 0x100, {0xE9, 0x00, 0x01, 0x00, 0x00}},
        JumpCase{"BeforeTheSite", Site, Site - 0x10, {0xE9, 0xEB, 0xFF, 0xFF, 0xFF}},
        JumpCase{"RightAfterTheJump", Site, Site + NearJumpLength, {0xE9, 0x00, 0x00, 0x00, 0x00}},
        JumpCase{"AtTheSite", Site, Site, {0xE9, 0xFB, 0xFF, 0xFF, 0xFF}},
        JumpCase{"ModuleHighInMemory", Site, 0x6D1820F0, {0xE9, 0x7B, 0x9C, 0xAA, 0x6C}},
        JumpCase{"WrapsAroundTheAddressSpace", 0xFFFFFFF0, 0x10, {0xE9, 0x1B, 0x00, 0x00, 0x00}}),
    RowName());

// A page of code, execute-read like the game's, filled with int3.
class CodePage : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two pages of 0x1000 bytes, so that a test can place a jump across the boundary. They
        // start out writable because the fill has to happen before the protection is set.
        page = static_cast<std::uint8_t*>(
            VirtualAlloc(nullptr, 0x2000, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        ASSERT_NE(page, nullptr);
        std::memset(page, 0xCC, 0x2000);
        // VirtualProtect fails without a place to store the old protection, even though the value
        // isn't used here.
        DWORD old = 0;
        ASSERT_TRUE(VirtualProtect(page, 0x2000, PAGE_EXECUTE_READ, &old));
    }
    // MEM_RELEASE requires a size of 0 and frees the whole reservation.
    void TearDown() override { VirtualFree(page, 0, MEM_RELEASE); }
    static DWORD ProtectionAt(const void* address) {
        // Zeroed first, so a failed query yields protection 0, which doesn't match the expected
        // value.
        MEMORY_BASIC_INFORMATION info{};
        VirtualQuery(address, &info, sizeof info);
        return info.Protect;
    }
    std::uint8_t* page = nullptr;
    // Tests replace functions in g_memoryOs and don't put them back themselves; that is left to
    // this guard.
    SeamGuard<MemoryOs> restore{g_memoryOs};
};

TEST_F(CodePage, RedirectWritesTheJumpAndRestoresTheProtection) {
    std::uint8_t* site = page + 0x470;
    const std::uint8_t* target = page + 0x1800;
    ASSERT_EQ(RedirectToFunction(reinterpret_cast<std::uintptr_t>(site), target).verdict,
              PatchVerdict::Written);
    const NearJump expected =
        MakeJump(reinterpret_cast<std::uintptr_t>(site), reinterpret_cast<std::uintptr_t>(target));
    EXPECT_EQ(std::memcmp(site, &expected, NearJumpLength), 0);
    // The int3 fill on both sides shows a write that is too long or starts too early.
    EXPECT_EQ(site[NearJumpLength], 0xCC) << "byte after the jump";
    EXPECT_EQ(site[-1], 0xCC) << "byte before the jump";
    EXPECT_EQ(ProtectionAt(site), static_cast<DWORD>(PAGE_EXECUTE_READ));
}

TEST_F(CodePage, JumpAcrossAPageBoundaryIsWrittenWhole) {
    // Two bytes of the jump lie in the first page and three in the second. Protection is kept per
    // page, so lifting it for the first page alone would not let the whole jump be written.
    std::uint8_t* site = page + 0x1000 - 2;
    ASSERT_EQ(RedirectToFunction(reinterpret_cast<std::uintptr_t>(site), page).verdict,
              PatchVerdict::Written);
    const NearJump expected =
        MakeJump(reinterpret_cast<std::uintptr_t>(site), reinterpret_cast<std::uintptr_t>(page));
    EXPECT_EQ(std::memcmp(site, &expected, NearJumpLength), 0);
    EXPECT_EQ(ProtectionAt(page + 0x1000), static_cast<DWORD>(PAGE_EXECUTE_READ));
}

struct ProtectCall {
    std::uintptr_t address;
    std::size_t size;
    std::uint32_t protection;
};
// These globals outlive a test, so each test that reads the records clears them first and sets
// ProtectSucceeds itself.
std::vector<ProtectCall> ProtectCalls;
bool ProtectSucceeds = true;

ProtectChange RecordingProtect(void* address, std::size_t size, std::uint32_t newProtect) {
    // Recorded before the refusal, so failed attempts are counted too.
    ProtectCalls.push_back({reinterpret_cast<std::uintptr_t>(address), size, newProtect});
    if (!ProtectSucceeds)
        return {{ProtectVerdict::Refused, 487}}; // ERROR_INVALID_ADDRESS
    ProtectChange change{{ProtectVerdict::Changed}};
    // A made-up previous protection, since nothing is really changed. The test looks for this same
    // value in the last call.
    change.previous = 0x20;
    return change;
}

// What the processor sees after the write: the jump's bytes, the protection the
// code had, and the instruction cache flushed over those bytes once they were
// written.
struct FlushCall {
    std::uintptr_t address;
    std::size_t size;
    // A copy taken during the flush. A flush made before the write would hold the 0xCC fill here,
    // even if the memory is right afterwards.
    std::vector<std::uint8_t> bytesThen;
};
std::vector<FlushCall> FlushCalls;

void RecordingFlush(const void* address, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(address);
    FlushCalls.push_back({reinterpret_cast<std::uintptr_t>(address), size,
                          std::vector<std::uint8_t>(bytes, bytes + size)});
}

TEST_F(CodePage, WritesTheJumpPutsTheProtectionBackAndFlushesWhatItWrote) {
    ProtectCalls.clear();
    FlushCalls.clear();
    // Set again because the refusal test leaves it false, and the tests may run in another order.
    ProtectSucceeds = true;
    std::vector<std::uint8_t> code(16, 0xCC); // writable memory: the seams tell the rest
    g_memoryOs.protect = RecordingProtect;
    g_memoryOs.flushCode = RecordingFlush;
    const auto site = reinterpret_cast<std::uintptr_t>(code.data());
    ASSERT_EQ(RedirectToFunction(site, page).verdict, PatchVerdict::Written);
    const Bytes jump = BytesOf(MakeJump(site, reinterpret_cast<std::uintptr_t>(page)));
    EXPECT_EQ(std::memcmp(code.data(), jump.data(), NearJumpLength), 0);
    EXPECT_EQ(code[NearJumpLength], 0xCC);
    // The protection the code had (0x20) is what it has after.
    ASSERT_FALSE(ProtectCalls.empty());
    // The last call must be the one that restores, whatever number of calls came before it.
    EXPECT_EQ(ProtectCalls.back().protection, 0x20u);
    // The range may be wider than the jump, for instance rounded out to whole pages, but it has to
    // cover all of its bytes.
    EXPECT_LE(ProtectCalls.back().address, site);
    EXPECT_GE(ProtectCalls.back().address + ProtectCalls.back().size, site + NearJumpLength);
    // A processor may still hold the old bytes: the flush covers the jump, once written.
    ASSERT_EQ(FlushCalls.size(), 1u);
    EXPECT_LE(FlushCalls[0].address, site);
    EXPECT_GE(FlushCalls[0].address + FlushCalls[0].size, site + NearJumpLength);
    // The jump is looked up by its distance from the start of the flushed range: a flush that
    // began 4 bytes before the site would hold it at index 4.
    EXPECT_EQ(std::memcmp(FlushCalls[0].bytesThen.data() + (site - FlushCalls[0].address),
                          jump.data(), NearJumpLength),
              0);
}

TEST_F(CodePage, NothingIsWrittenWhenTheProtectionCannotBeLifted) {
    ProtectCalls.clear();
    ProtectSucceeds = false;
    // This memory is really writable, so a write attempted despite the refusal would succeed and
    // show in the final comparison instead of crashing the test.
    std::vector<std::uint8_t> code(16, 0xCC);
    g_memoryOs.protect = RecordingProtect;
    const Outcome<PatchVerdict> written =
        RedirectToFunction(reinterpret_cast<std::uintptr_t>(code.data()), page);
    EXPECT_EQ(written.verdict, PatchVerdict::NotWritable);
    EXPECT_EQ(written.systemError, 487u) << "the system's error code comes back";
    EXPECT_EQ(ProtectCalls.size(), 1u) << "no restore after a failed lift";
    EXPECT_EQ(code, std::vector<std::uint8_t>(16, 0xCC));
}

} // namespace
