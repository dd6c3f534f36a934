// The jump bytes, and writing them into write-protected code.

#include "strobara/CodePatch.h"
#include "strobara/MemoryOs.h"

#include <gtest/gtest.h>

#include <windows.h>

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
    void TearDown() override {
        VirtualFree(page, 0, MEM_RELEASE);
        g_memoryOs = saved;
    }
    static DWORD ProtectionAt(const void* address) {
        MEMORY_BASIC_INFORMATION info{};
        VirtualQuery(address, &info, sizeof info);
        return info.Protect;
    }
    std::uint8_t* page = nullptr;
    MemoryOs saved = g_memoryOs;
};

TEST_F(CodePage, RedirectWritesTheJumpAndRestoresTheProtection) {
    std::uint8_t* site = page + 0x470;
    const std::uint8_t* target = page + 0x1800;
    ASSERT_TRUE(RedirectToFunction(reinterpret_cast<std::uintptr_t>(site), target));
    const Bytes expected =
        MakeJump(reinterpret_cast<std::uintptr_t>(site), reinterpret_cast<std::uintptr_t>(target));
    EXPECT_EQ(std::memcmp(site, expected.data(), 5), 0);
    EXPECT_EQ(site[5], 0xCC) << "byte after the jump";
    EXPECT_EQ(site[-1], 0xCC) << "byte before the jump";
    EXPECT_EQ(ProtectionAt(site), static_cast<DWORD>(PAGE_EXECUTE_READ));
}

TEST_F(CodePage, JumpAcrossAPageBoundaryIsWrittenWhole) {
    std::uint8_t* site = page + 0x1000 - 2;
    ASSERT_TRUE(RedirectToFunction(reinterpret_cast<std::uintptr_t>(site), page));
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

bool RecordingProtect(void* address, std::size_t size, std::uint32_t newProtect,
                      std::uint32_t* oldProtect) {
    ProtectCalls.push_back({reinterpret_cast<std::uintptr_t>(address), size, newProtect});
    *oldProtect = 0x20;
    return ProtectSucceeds;
}

TEST_F(CodePage, LiftsTheProtectionOnceAndPutsBackWhatItWas) {
    ProtectCalls.clear();
    ProtectSucceeds = true;
    std::vector<std::uint8_t> code(16, 0xCC); // writable memory: only the calls matter here
    g_memoryOs.protect = RecordingProtect;
    ASSERT_TRUE(RedirectToFunction(reinterpret_cast<std::uintptr_t>(code.data()), page));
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
    EXPECT_FALSE(RedirectToFunction(reinterpret_cast<std::uintptr_t>(code.data()), page));
    EXPECT_EQ(ProtectCalls.size(), 1u) << "no restore after a failed lift";
    EXPECT_EQ(code, std::vector<std::uint8_t>(16, 0xCC));
}

} // namespace
