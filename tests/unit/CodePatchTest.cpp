// The jump bytes, and writing them into write-protected code.

#include "../SeamGuard.h"

#include "strobara/CodePatch.h"
#include "strobara/MemoryOs.h"
#include "strobara/SiteJump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::array<std::uint8_t, 5>;

struct JumpCase {
    const char* name;
    std::uint32_t site;
    std::uint32_t target;
    Bytes bytes;
};

void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.name;
}

class Jump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(Jump, IsE9AndTheDisplacementFromTheEndOfTheJump) {
    EXPECT_EQ(MakeJump(GetParam().site, GetParam().target), GetParam().bytes);
}

TEST_P(Jump, ReadsBackToItsTarget) {
    std::uint32_t target = 0;
    ASSERT_TRUE(ReadJump(GetParam().bytes.data(), GetParam().site, &target));
    EXPECT_EQ(target, GetParam().target);
}

TEST(ReadJump, OnlyAnE9IsAJump) {
    const std::uint8_t call[] = {0xE8, 0, 0, 0, 0};
    const std::uint8_t gameCode[] = {0xFF, 0x05, 0x00, 0x10, 0x40};
    std::uint32_t target = 7;
    EXPECT_FALSE(ReadJump(call, 0x6D8470, &target));
    EXPECT_FALSE(ReadJump(gameCode, 0x6D8470, &target));
    EXPECT_EQ(target, 7u);
}

constexpr std::uint32_t Site = 0x6D8470;

INSTANTIATE_TEST_SUITE_P(
    Targets, Jump,
    ::testing::Values(
        JumpCase{"AfterTheJump", Site, Site + 5 + 0x100, {0xE9, 0x00, 0x01, 0x00, 0x00}},
        JumpCase{"BeforeTheSite", Site, Site - 0x10, {0xE9, 0xEB, 0xFF, 0xFF, 0xFF}},
        JumpCase{"RightAfterTheJump", Site, Site + 5, {0xE9, 0x00, 0x00, 0x00, 0x00}},
        JumpCase{"AtTheSite", Site, Site, {0xE9, 0xFB, 0xFF, 0xFF, 0xFF}},
        JumpCase{"ModuleHighInMemory", Site, 0x6D1820F0, {0xE9, 0x7B, 0x9C, 0xAA, 0x6C}},
        JumpCase{"WrapsAroundTheAddressSpace", 0xFFFFFFF0, 0x10, {0xE9, 0x1B, 0x00, 0x00, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_EQ(RedirectToFunction(reinterpret_cast<std::uintptr_t>(site), target), 0u);
    const Bytes expected =
        MakeJump(reinterpret_cast<std::uintptr_t>(site), reinterpret_cast<std::uintptr_t>(target));
    EXPECT_EQ(std::memcmp(site, expected.data(), 5), 0);
    EXPECT_EQ(site[5], 0xCC) << "byte after the jump";
    EXPECT_EQ(site[-1], 0xCC) << "byte before the jump";
    EXPECT_EQ(ProtectionAt(site), static_cast<DWORD>(PAGE_EXECUTE_READ));
}

TEST_F(CodePage, JumpAcrossAPageBoundaryIsWrittenWhole) {
    std::uint8_t* site = page + 0x1000 - 2;
    ASSERT_EQ(RedirectToFunction(reinterpret_cast<std::uintptr_t>(site), page), 0u);
    const Bytes expected =
        MakeJump(reinterpret_cast<std::uintptr_t>(site), reinterpret_cast<std::uintptr_t>(page));
    EXPECT_EQ(std::memcmp(site, expected.data(), 5), 0);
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

TEST_F(CodePage, LiftsTheProtectionOnceAndPutsBackWhatItWas) {
    ProtectCalls.clear();
    ProtectSucceeds = true;
    std::vector<std::uint8_t> code(16, 0xCC); // writable memory: only the calls matter here
    g_memoryOs.protect = RecordingProtect;
    ASSERT_EQ(RedirectToFunction(reinterpret_cast<std::uintptr_t>(code.data()), page), 0u);
    ASSERT_EQ(ProtectCalls.size(), 2u);
    EXPECT_EQ(ProtectCalls[0].protection, static_cast<std::uint32_t>(PAGE_EXECUTE_READWRITE));
    EXPECT_EQ(ProtectCalls[0].size, 5u);
    EXPECT_EQ(ProtectCalls[1].protection, 0x20u);
    EXPECT_EQ(ProtectCalls[1].address, ProtectCalls[0].address);
    EXPECT_EQ(code[0], 0xE9);
}

TEST_F(CodePage, NothingIsWrittenWhenTheProtectionCannotBeLifted) {
    ProtectCalls.clear();
    ProtectSucceeds = false;
    std::vector<std::uint8_t> code(16, 0xCC);
    g_memoryOs.protect = RecordingProtect;
    EXPECT_EQ(RedirectToFunction(reinterpret_cast<std::uintptr_t>(code.data()), page), 487u)
        << "the system's error code comes back";
    EXPECT_EQ(ProtectCalls.size(), 1u) << "no restore after a failed lift";
    EXPECT_EQ(code, std::vector<std::uint8_t>(16, 0xCC));
}

} // namespace

namespace {

// Where a jump found at the site leads, in a fake address space: this module at
// 0x10000000, another plug-in at 0x20000000, a heap block at 0x30000000.
// The site itself is the game's code.
constexpr std::uint32_t OwnModule = 0x10000000;
std::uint8_t SiteBytes[16];

bool QueryFakeSpace(const void* address, MemoryRegion* region) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    const auto in = [&](std::uintptr_t base, std::uintptr_t allocation, std::uint32_t state,
                        std::uint32_t protect, std::uint32_t type) {
        *region = {base, allocation, 0x10000, state, protect, type};
        return true;
    };
    const auto site = reinterpret_cast<std::uintptr_t>(SiteBytes);
    if (at >= site && at < site + sizeof SiteBytes)
        return in(site, 0x400000, mem::Commit, mem::ExecuteRead, mem::Image);
    if (at >= OwnModule && at < OwnModule + 0x10000)
        return in(OwnModule, OwnModule, mem::Commit, mem::ExecuteRead, mem::Image);
    if (at >= 0x20000000 && at < 0x20010000)
        return in(0x20000000, 0x20000000, mem::Commit, mem::ExecuteRead, mem::Image);
    if (at >= 0x20010000 && at < 0x20020000)
        return in(0x20010000, 0x20000000, mem::Commit, mem::ReadOnly, mem::Image);
    if (at >= 0x30000000 && at < 0x30010000)
        return in(0x30000000, 0x30000000, mem::Commit, mem::ExecuteReadWrite, 0x20000);
    if (at >= 0x40000000 && at < 0x40010000)
        return in(0x40000000, 0x40000000, 0x2000, mem::ExecuteRead, 0x20000); // reserved
    if (at >= 0x50000000 && at < 0x50010000)
        return in(0x50000000, 0x50000000, mem::Commit, mem::ExecuteRead | mem::Guard, 0x20000);
    return false;
}

bool FakeModuleName(std::uintptr_t base, char* name, std::size_t size) {
    if (base != 0x20000000)
        return false;
    std::snprintf(name, size, "OtherMod.asi");
    return true;
}

struct SiteCase {
    const char* name;
    std::array<std::uint8_t, 5> bytes; // a zero target: the bytes as given
    std::uint32_t target;
    SiteJump verdict;
    const char* owner;
};

void PrintTo(const SiteCase& c, std::ostream* os) {
    *os << c.name;
}

class SiteBefore : public ::testing::TestWithParam<SiteCase> {
  protected:
    void SetUp() override {
        g_memoryOs.query = QueryFakeSpace;
        g_memoryOs.moduleFileName = FakeModuleName;
    }
    SeamGuard<MemoryOs> restore{g_memoryOs};
};

TEST_P(SiteBefore, IsJudgedByWhereItsJumpLeads) {
    const SiteCase& c = GetParam();
    const auto siteAddress = reinterpret_cast<std::uintptr_t>(SiteBytes);
    const auto bytes =
        c.target != 0 ? MakeJump(static_cast<std::uint32_t>(siteAddress), c.target) : c.bytes;
    std::memcpy(SiteBytes, bytes.data(), bytes.size());
    const SiteJumpCheck check =
        InspectSiteJump(siteAddress, reinterpret_cast<const void*>(OwnModule + 0x1234));
    EXPECT_EQ(check.verdict, c.verdict);
    EXPECT_STREQ(check.owner, c.owner);
    if (c.verdict != SiteJump::None && c.target != 0) {
        EXPECT_EQ(check.destination, c.target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, SiteBefore,
    ::testing::Values(
        SiteCase{"GameCode", {0xFF, 0x05, 0x00, 0x10, 0x40}, 0, SiteJump::None, ""},
        SiteCase{"CallIsNoJump", {0xE8, 0x00, 0x01, 0x00, 0x00}, 0, SiteJump::None, ""},
        SiteCase{"IntoAnotherPlugin", {}, 0x20001000, SiteJump::IntoOtherCode, "OtherMod.asi"},
        SiteCase{"IntoATrampolineOnTheHeap", {}, 0x30000010, SiteJump::IntoOtherCode, ""},
        SiteCase{"IntoThisModule", {}, OwnModule + 0x800, SiteJump::IntoThisModule, ""},
        SiteCase{"IntoDataOfAPlugin", {}, 0x20010000, SiteJump::IntoNoCode, ""},
        SiteCase{"IntoReservedMemory", {}, 0x40000000, SiteJump::IntoNoCode, ""},
        SiteCase{"IntoAGuardPage", {}, 0x50000000, SiteJump::IntoNoCode, ""},
        SiteCase{"IntoNothing", {}, 0x00000010, SiteJump::IntoNoCode, ""},
        // Game code, but the bytes Strobara's jump replaces: chained, it would call
        // itself.
        SiteCase{"OntoItself", {0xE9, 0xFB, 0xFF, 0xFF, 0xFF}, 0, SiteJump::IntoNoCode, ""},
        SiteCase{
            "IntoTheSitesLastByte", {0xE9, 0xFF, 0xFF, 0xFF, 0xFF}, 0, SiteJump::IntoNoCode, ""},
        SiteCase{
            "RightAfterTheSite", {0xE9, 0x00, 0x00, 0x00, 0x00}, 0, SiteJump::IntoOtherCode, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
