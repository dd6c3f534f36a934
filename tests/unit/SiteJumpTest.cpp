// What stands at the site before the jump is written: the game's code, or
// another plug-in's redirect, followed through its forms to where it leads.

#include "../SeamGuard.h"
#include "../TableRows.h"

#include "CodeWrite.h"
#include "MemoryOs.h"
#include "strobara/RedirectForms.h"
#include "strobara/SiteJump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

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

// The cast keeps 32 bits, so the result is the real address only for objects below 4 GiB, as in a
// 32-bit process.
template <std::size_t N> std::uint32_t At(const std::uint8_t (&area)[N], std::uint32_t offset = 0) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(area)) + offset;
}

// Answers from a fixed table where the first match wins, and returns false with *region untouched
// for an address in none of the rows, such as the 0x10 of IntoNothing.
bool QueryFakeSpace(const void* address, MemoryRegion* region) {
    const auto at = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
    const auto in = [&](std::uint32_t base, std::uint32_t size, std::uint32_t allocation,
                        std::uint32_t state, std::uint32_t protect, std::uint32_t type) {
        // Testing at < base first keeps the subtraction from wrapping, and comparing the offset
        // avoids forming base + size. For Reserved, 0x4000FFFF is inside and 0x40010000 is not.
        if (at < base || at - base >= size)
            return false;
        *region = {base, allocation, size, state, protect, type};
        return true;
    };
    // The third argument is the allocation base, which ties pages to one module: otherData carries
    // the base of other, so it belongs to the same plug-in and differs from its code only in
    // protection. The site's 0x400000 is a fixed number, not the array's address.
    return in(At(Fake.site), 16, 0x400000, mem::Commit, mem::ExecuteRead, mem::Image) ||
           in(At(Fake.own), 64, At(Fake.own), mem::Commit, mem::ExecuteRead, mem::Image) ||
           in(At(Fake.other), 64, At(Fake.other), mem::Commit, mem::ExecuteRead, mem::Image) ||
           in(At(Fake.otherData), 64, At(Fake.other), mem::Commit, mem::ReadOnly, mem::Image) ||
           in(At(Fake.heap), 64, At(Fake.heap), mem::Commit, mem::ExecuteReadWrite, 0x20000) ||
           in(Reserved, 0x10000, Reserved, 0x2000, mem::ExecuteRead, 0x20000) ||
           in(GuardPage, 0x10000, GuardPage, mem::Commit, mem::ExecuteRead | mem::Guard, 0x20000);
}

// Names one base only. For the others it returns false and leaves name unwritten, in line with the
// empty owner expected where a chain ends in the heap or in the site's own page.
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
    // A near jump's displacement counts from its own end, so these bytes lead to `to` only when
    // they lie at `from`.
    const NearJump jump = MakeJump(address, to);
    std::memcpy(from, &jump, sizeof jump);
}
void PushRet(std::uint8_t* from, std::uint32_t to) {
    const PushReturn form{PushOpcode, to, ReturnOpcode};
    std::memcpy(from, &form, sizeof form);
}
// `pointer` is the address of a four-byte cell that holds the destination, not the destination
// itself; the cell is filled separately, with PutLe32.
void Indirect(std::uint8_t* from, std::uint32_t pointer) {
    const IndirectJump form{IndirectJumpOpcode, IndirectJumpModRm, pointer};
    std::memcpy(from, &form, sizeof form);
}

// One row of the table. The members are plain function pointers, so the lambdas must capture
// nothing, and the addresses are worked out when the test runs, not when the table is built.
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
        // Fake is shared by all rows, so each test wipes what the last one planted. The 0xCC
        // filler is no opcode of a redirect used here, so a chain that reaches untouched
        // executable bytes ends there.
        std::memset(&Fake, 0xCC, sizeof Fake);
        g_memoryOs.query = QueryFakeSpace;
        g_memoryOs.moduleFileName = FakeModuleName;
    }
    SeamGuard<MemoryOs> restore{g_memoryOs};
};

TEST_P(SiteBefore, IsJudgedByWhereItsRedirectLeads) {
    const SiteCase& c = GetParam();
    c.plant();
    // This module is given by an address 8 bytes into its region, while IntoThisModule jumps to
    // offset 0x20: the two agree in region and allocation base, not in address.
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
                                   // FF 05 increments a dword in memory. It shares its first byte
                                   // with the indirect jump FF 25, so the second byte has to be
                                   // looked at too.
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
                                   // The bytes match push-and-return up to the sixth, which is 90
                                   // here and not C3.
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
                                   // Displacement -5 from the jump's end at site + 5 gives the
                                   // site's first byte.
                                   Put(Fake.site, {0xE9, 0xFB, 0xFF, 0xFF, 0xFF});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"IntoTheSitesLastByte",
                               [] {
                                   // Displacement -1 gives site + 4, the last of the five bytes a
                                   // near jump covers.
                                   Put(Fake.site, {0xE9, 0xFF, 0xFF, 0xFF, 0xFF});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"RightAfterTheSite",
                               [] {
                                   // Displacement 0 gives site + 5, the first byte that survives,
                                   // so this destination is usable, just past the boundary the row
                                   // above tests.
                                   Put(Fake.site, {0xE9, 0x00, 0x00, 0x00, 0x00});
                               },
                               SiteJumpVerdict::IntoOtherCode, "",
                               [] { return At(Fake.site, NearJumpLength); }},
                      // The other forms hooking libraries write.
                      SiteCase{"ShortJumpOnToANearJump",
                               [] {
                                   // A short jump is 2 bytes long, so 06 leads to site + 2 + 6 =
                                   // site + 8, clear of the five replaced bytes.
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
                                   // The cell lies in a read-only data page: the pointer only has
                                   // to be readable, while the address it holds must be
                                   // executable.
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
                                   // site + 2 is reached on the second hop, so the replaced bytes
                                   // have to be refused further along the chain too, not just for
                                   // the first jump.
                                   PushRet(Fake.heap, At(Fake.site, 2));
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"LoopBetweenTwoRelays",
                               [] {
                                   // The heap and the other module jump to each other and never
                                   // touch the site again, so a check for the site alone would not
                                   // end the walk.
                                   E9(Fake.site, At(Fake.heap));
                                   E9(Fake.heap, At(Fake.other));
                                   E9(Fake.other, At(Fake.heap));
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr},
                      SiteCase{"ChainLongerThanEightRedirects",
                               [] {
                                   E9(Fake.site, At(Fake.heap));
                                   // Nine two-byte jumps, each to the next byte pair, follow the
                                   // near jump: ten redirects in all. They end at heap + 18 in
                                   // executable filler, which would pass as code if the walk went
                                   // that far.
                                   for (std::uint32_t i = 0; i < 9; ++i)
                                       Put(Fake.heap + 2 * i, {0xEB, 0x00});
                               },
                               SiteJumpVerdict::IntoNoCode, "", nullptr}),
    RowName());

} // namespace
