// The jump bytes, and writing them into write-protected code.

#include "../SeamGuard.h"
#include "../TableRows.h"

#include "CodeWrite.h"
#include "MemoryOs.h"
#include "strobara/SiteJump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::array<std::uint8_t, NearJumpLength>;

// The jump as it lies in memory.
Bytes BytesOf(const NearJump& jump) {
    Bytes bytes;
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
        page = static_cast<std::uint8_t*>(
            VirtualAlloc(nullptr, 0x2000, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        ASSERT_NE(page, nullptr);
        std::memset(page, 0xCC, 0x2000);
        DWORD old = 0;
        ASSERT_TRUE(VirtualProtect(page, 0x2000, PAGE_EXECUTE_READ, &old));
    }
    void TearDown() override { VirtualFree(page, 0, MEM_RELEASE); }
    static DWORD ProtectionAt(const void* address) {
        MEMORY_BASIC_INFORMATION info{};
        VirtualQuery(address, &info, sizeof info);
        return info.Protect;
    }
    std::uint8_t* page = nullptr;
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
    EXPECT_EQ(site[NearJumpLength], 0xCC) << "byte after the jump";
    EXPECT_EQ(site[-1], 0xCC) << "byte before the jump";
    EXPECT_EQ(ProtectionAt(site), static_cast<DWORD>(PAGE_EXECUTE_READ));
}

TEST_F(CodePage, JumpAcrossAPageBoundaryIsWrittenWhole) {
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
std::vector<ProtectCall> ProtectCalls;
bool ProtectSucceeds = true;

std::uint32_t RecordingProtect(void* address, std::size_t size, std::uint32_t newProtect,
                               std::uint32_t* oldProtect) {
    ProtectCalls.push_back({reinterpret_cast<std::uintptr_t>(address), size, newProtect});
    *oldProtect = 0x20;
    return ProtectSucceeds ? 0 : 487; // ERROR_INVALID_ADDRESS
}

// What the processor sees after the write: the jump's bytes, the protection the
// code had, and the instruction cache flushed over those bytes once they were
// written.
struct FlushCall {
    std::uintptr_t address;
    std::size_t size;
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
    EXPECT_EQ(ProtectCalls.back().protection, 0x20u);
    EXPECT_LE(ProtectCalls.back().address, site);
    EXPECT_GE(ProtectCalls.back().address + ProtectCalls.back().size, site + NearJumpLength);
    // A processor may still hold the old bytes: the flush covers the jump, once written.
    ASSERT_EQ(FlushCalls.size(), 1u);
    EXPECT_LE(FlushCalls[0].address, site);
    EXPECT_GE(FlushCalls[0].address + FlushCalls[0].size, site + NearJumpLength);
    EXPECT_EQ(std::memcmp(FlushCalls[0].bytesThen.data() + (site - FlushCalls[0].address),
                          jump.data(), NearJumpLength),
              0);
}

TEST_F(CodePage, NothingIsWrittenWhenTheProtectionCannotBeLifted) {
    ProtectCalls.clear();
    ProtectSucceeds = false;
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

namespace {

// Where a redirect found at the site leads, in an address space whose pages are
// described by a fake query: the site is the game's code, then this module,
// another plug-in's code and its data, and a heap block, each backed by real bytes
// so the inspection can read them; reserved memory and a guard page, which it must
// not read, are only addresses.
struct Space {
    std::uint8_t site[16];
    std::uint8_t own[64];
    std::uint8_t other[64];
    std::uint8_t otherData[64];
    std::uint8_t heap[64];
};
Space Fake;
constexpr std::uint32_t Reserved = 0x40000000;
constexpr std::uint32_t GuardPage = 0x50000000;

template <std::size_t N> std::uint32_t At(const std::uint8_t (&area)[N], std::uint32_t offset = 0) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(area)) + offset;
}

bool QueryFakeSpace(const void* address, MemoryRegion* region) {
    const auto at = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    const auto in = [&](std::uint32_t base, std::uint32_t size, std::uint32_t allocation,
                        std::uint32_t state, std::uint32_t protect, std::uint32_t type) {
        if (at < base || at - base >= size)
            return false;
        *region = {base, allocation, size, state, protect, type};
        return true;
    };
    return in(At(Fake.site), 16, 0x400000, mem::Commit, mem::ExecuteRead, mem::Image) ||
           in(At(Fake.own), 64, At(Fake.own), mem::Commit, mem::ExecuteRead, mem::Image) ||
           in(At(Fake.other), 64, At(Fake.other), mem::Commit, mem::ExecuteRead, mem::Image) ||
           in(At(Fake.otherData), 64, At(Fake.other), mem::Commit, mem::ReadOnly, mem::Image) ||
           in(At(Fake.heap), 64, At(Fake.heap), mem::Commit, mem::ExecuteReadWrite, 0x20000) ||
           in(Reserved, 0x10000, Reserved, 0x2000, mem::ExecuteRead, 0x20000) ||
           in(GuardPage, 0x10000, GuardPage, mem::Commit, mem::ExecuteRead | mem::Guard, 0x20000);
}

bool FakeModuleName(std::uintptr_t base, char* name, std::size_t size) {
    if (base != At(Fake.other))
        return false;
    std::snprintf(name, size, "OtherMod.asi");
    return true;
}

void Put(std::uint8_t* at, std::initializer_list<std::uint8_t> bytes) {
    std::memcpy(at, bytes.begin(), bytes.size());
}
void PutLe32(std::uint8_t* at, std::uint32_t value) {
    std::memcpy(at, &value, 4);
}
// Each redirect form at `from`, leading to `to`.
void E9(std::uint8_t* from, std::uint32_t to) {
    const std::uint32_t address =
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(from));
    const NearJump jump = MakeJump(address, to);
    std::memcpy(from, &jump, sizeof jump);
}
void PushRet(std::uint8_t* from, std::uint32_t to) {
    Put(from, {0x68});
    PutLe32(from + 1, to);
    from[5] = 0xC3;
}
void Indirect(std::uint8_t* from, std::uint32_t pointer) {
    Put(from, {0xFF, 0x25});
    PutLe32(from + 2, pointer);
}

struct SiteCase {
    const char* name;
    void (*plant)(); // writes the site (and whatever it leads through)
    SiteJumpVerdict verdict;
    const char* owner;
    std::uint32_t (*destination)(); // where the chain ends; null: not checked
};

class SiteBefore : public ::testing::TestWithParam<SiteCase> {
  protected:
    void SetUp() override {
        std::memset(&Fake, 0xCC, sizeof Fake);
        g_memoryOs.query = QueryFakeSpace;
        g_memoryOs.moduleFileName = FakeModuleName;
    }
    SeamGuard<MemoryOs> restore{g_memoryOs};
};

TEST_P(SiteBefore, IsJudgedByWhereItsRedirectLeads) {
    const SiteCase& c = GetParam();
    c.plant();
    const SiteJumpCheck check = InspectSiteJump(At(Fake.site), Fake.own + 8);
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_STREQ(check.owner, c.owner);
    if (c.destination != nullptr) {
        EXPECT_EQ(check.destination, c.destination());
    }
}

std::uint32_t OtherCode() {
    return At(Fake.other, 0x10);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, SiteBefore,
    ::testing::Values(SiteCase{"GameCode",
                               [] {
                                   Put(Fake.site, {0xFF, 0x05, 0x00, 0x10, 0x40, 0x00});
                               },
                               SiteJumpVerdict::None, "", nullptr},
                      SiteCase{"CallIsNoJump",
                               [] {
                                   Put(Fake.site, {0xE8, 0x00, 0x01, 0x00, 0x00});
                               },
                               SiteJumpVerdict::None, "", nullptr},
                      SiteCase{"PushWithoutReturnIsNoJump",
                               [] {
                                   Put(Fake.site, {0x68, 1, 2, 3, 4, 0x90});
                               },
                               SiteJumpVerdict::None, "", nullptr},
                      SiteCase{"IntoAnotherPlugin", [] { E9(Fake.site, OtherCode()); },
                               SiteJumpVerdict::IntoOtherCode, "OtherMod.asi", OtherCode},
                      SiteCase{"IntoATrampolineOnTheHeap", [] { E9(Fake.site, At(Fake.heap, 4)); },
                               SiteJumpVerdict::IntoOtherCode, "", [] { return At(Fake.heap, 4); }},
                      SiteCase{"IntoThisModule", [] { E9(Fake.site, At(Fake.own, 0x20)); },
                               SiteJumpVerdict::IntoThisModule, "", nullptr},
                      SiteCase{"IntoDataOfAPlugin", [] { E9(Fake.site, At(Fake.otherData)); },
                               SiteJumpVerdict::IntoNoCode, "", [] { return At(Fake.otherData); }},
                      SiteCase{"IntoReservedMemory", [] { E9(Fake.site, Reserved); },
                               SiteJumpVerdict::IntoNoCode, "", [] { return Reserved; }},
                      SiteCase{"IntoAGuardPage", [] { E9(Fake.site, GuardPage); },
                               SiteJumpVerdict::IntoNoCode, "", [] { return GuardPage; }},
                      SiteCase{"IntoNothing", [] { E9(Fake.site, 0x10); },
                               SiteJumpVerdict::IntoNoCode, "", [] { return std::uint32_t{0x10}; }},
                      // Game code, but the bytes Strobara's jump replaces: chained, it would call
                      // itself.
                      SiteCase{"OntoItself",
                               [] {
                                   Put(Fake.site, {0xE9, 0xFB, 0xFF, 0xFF, 0xFF});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"IntoTheSitesLastByte",
                               [] {
                                   Put(Fake.site, {0xE9, 0xFF, 0xFF, 0xFF, 0xFF});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"RightAfterTheSite",
                               [] {
                                   Put(Fake.site, {0xE9, 0x00, 0x00, 0x00, 0x00});
                               },
                               SiteJumpVerdict::IntoOtherCode, "",
                               [] { return At(Fake.site, NearJumpLength); }},
                      // The other forms hooking libraries write.
                      SiteCase{"ShortJumpOnToANearJump",
                               [] {
                                   Put(Fake.site, {0xEB, 0x06});
                                   E9(Fake.site + 8, OtherCode());
                               },
                               SiteJumpVerdict::IntoOtherCode, "OtherMod.asi", OtherCode},
                      SiteCase{"ShortJumpIntoTheSite",
                               [] {
                                   Put(Fake.site, {0xEB, 0x01});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"ShortJumpOntoItself",
                               [] {
                                   Put(Fake.site, {0xEB, 0xFE});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"IndirectThroughAPointer",
                               [] {
                                   Indirect(Fake.site, At(Fake.otherData));
                                   PutLe32(Fake.otherData, OtherCode());
                               },
                               SiteJumpVerdict::IntoOtherCode, "OtherMod.asi", OtherCode},
                      SiteCase{"IndirectThroughAPointerThatCantBeRead",
                               [] { Indirect(Fake.site, Reserved); }, SiteJumpVerdict::IntoNoCode,
                               "", [] { return Reserved; }},
                      SiteCase{"PushAndReturn", [] { PushRet(Fake.site, OtherCode()); },
                               SiteJumpVerdict::IntoOtherCode, "OtherMod.asi", OtherCode},
                      SiteCase{"ThroughARelayOnTheHeap",
                               [] {
                                   E9(Fake.site, At(Fake.heap));
                                   Indirect(Fake.heap, At(Fake.heap, 8));
                                   PutLe32(Fake.heap + 8, OtherCode());
                               },
                               SiteJumpVerdict::IntoOtherCode, "OtherMod.asi", OtherCode},
                      SiteCase{"RelayBackIntoTheSite",
                               [] {
                                   E9(Fake.site, At(Fake.heap));
                                   PushRet(Fake.heap, At(Fake.site, 2));
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"LoopBetweenTwoRelays",
                               [] {
                                   E9(Fake.site, At(Fake.heap));
                                   E9(Fake.heap, At(Fake.other));
                                   E9(Fake.other, At(Fake.heap));
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"ChainLongerThanEightRedirects",
                               [] {
                                   E9(Fake.site, At(Fake.heap));
                                   for (std::uint32_t i = 0; i < 9; ++i)
                                       Put(Fake.heap + 2 * i, {0xEB, 0x00});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr}),
    RowName());

} // namespace
