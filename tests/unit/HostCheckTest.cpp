// Which release the game is, from its marks, and whether the patch site holds code
// of the main executable.

#include "../SeamGuard.h"
#include "../TableRows.h"

#include "MainImage.h"
#include "MemoryOs.h"
#include "strobara/HostCheck.h"
#include "strobara/RedirectForms.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Release detection and the patch-site check run here against made-up memory. For the release, a
// map from address to 32-bit value stands in for the image: ReadFakeImage finds an exact address
// or returns false, and goes to IdentifyRelease as its reader. For the site, the functions in
// g_memoryOs are replaced, so that QueryFake answers from Regions, which each test fills before it
// asks.
bool ReadFakeImage(const void* image, std::uint32_t address, std::uint32_t* value) {
    const auto& values = *static_cast<const std::map<std::uint32_t, std::uint32_t>*>(image);
    auto found = values.find(address);
    if (found == values.end())
        return false;
    *value = found->second;
    return true;
}

struct ReleaseCase {
    const char* name;
    std::map<std::uint32_t, std::uint32_t> image;
    std::uint32_t imageBase;
    GameRelease release;
};

class Release : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Release, IsIdentifiedByTheFirstMarkFound) {
    // The map travels as an untyped pointer and ReadFakeImage casts it back, so the type of image
    // and that cast must change together.
    EXPECT_EQ(IdentifyRelease(ReadFakeImage, &GetParam().image, GetParam().imageBase),
              GetParam().release);
}

constexpr std::uint32_t Base = 0x400000;

// Rows with two marks fix the order of the search. With the image at 0x500000, which is 0x100000
// above Base, the mark at 0x858D51 counts at 0x958D51 and no longer at its old address.
// WrongValueIsNoMark has a value one too low, and another that is a mark only at other addresses.
const ReleaseCase ReleaseCases[] = {
    {"Us10", {{0x82457C, 0x94BF}}, Base, GameRelease::Us10},
    {"Us101", {{0x8252FC, 0x94BF}}, Base, GameRelease::Us101},
    {"Eu101", {{0x82533C, 0x94BF}}, Base, GameRelease::Eu101},
    {"V30", {{0x85EC4A, 0x94BF}}, Base, GameRelease::V30},
    {"LaterDigitalFirstMark", {{0x858D21, 0x3539F633}}, Base, GameRelease::LaterDigital},
    {"LaterDigitalLastMark", {{0x858501, 0x3539F633}}, Base, GameRelease::LaterDigital},
    {"LaterDigitalRelocated",
     {{0x858D51 + 0x100000, 0x3539F633}},
     0x500000,
     GameRelease::LaterDigital},
    {"LaterDigitalMarkAtUnrelocatedAddress",
     {{0x858D51, 0x3539F633}},
     0x500000,
     GameRelease::Unidentified},
    {"Us10WinsOverLaterMarks", {{0x82457C, 0x94BF}, {0x8252FC, 0x94BF}}, Base, GameRelease::Us10},
    {"Us101BeforeEu101", {{0x8252FC, 0x94BF}, {0x82533C, 0x94BF}}, Base, GameRelease::Us101},
    {"WrongValueIsNoMark",
     {{0x82457C, 0x94BE}, {0x8252FC, 0x3539F633}},
     Base,
     GameRelease::Unidentified},
    {"NothingReadable", {}, Base, GameRelease::Unidentified},
};

INSTANTIATE_TEST_SUITE_P(Marks, Release, ::testing::ValuesIn(ReleaseCases), RowName());

// A fake address space: regions of the main image and beyond.
std::vector<MemoryRegion> Regions;

bool QueryFake(const void* address, MemoryRegion* region) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (const MemoryRegion& r : Regions) {
        // Testing the base first keeps the subtraction from wrapping, and comparing the offset
        // with the size avoids computing an end that could overflow. The end itself is outside the
        // region.
        if (at >= r.base && at - r.base < r.size) {
            *region = r;
            return true;
        }
    }
    return false;
}

std::uintptr_t FakeMainImage() {
    return Base;
}

class SiteMemory : public ::testing::Test {
  protected:
    void SetUp() override {
        g_memoryOs.query = QueryFake;
        g_memoryOs.mainImageBase = FakeMainImage;
    }

    static MemoryRegion Code(std::uintptr_t base, std::size_t size,
                             std::uint32_t protect = mem::ExecuteRead) {
        // The second field is the base of the image the region belongs to, not the region's own
        // start; AnotherModule differs in just that.
        return {base, Base, size, mem::Commit, protect, mem::Image};
    }
    // Members are constructed before SetUp runs, so the guard gets g_memoryOs ahead of the fakes.
    SeamGuard<MemoryOs> restore{g_memoryOs};
};

TEST_F(SiteMemory, CodeOfTheMainImageIsAccepted) {
    Regions = {Code(0x401000, 0x400000)};
    EXPECT_TRUE(IsMainImageCode(0x6D8470, NearJumpLength));
}

TEST_F(SiteMemory, RangeOverTwoCodeRegionsIsAccepted) {
    // The first region ends at 0x6D8473 and so holds only the site's first three bytes; the check
    // has to go on into the second, whose protection differs.
    Regions = {Code(0x6D8000, 0x473), Code(0x6D8473, 0x1000, mem::ExecuteReadWrite)};
    EXPECT_TRUE(IsMainImageCode(0x6D8470, NearJumpLength));
}

struct SiteCase {
    const char* name;
    std::vector<MemoryRegion> regions;
};

// SiteMemory already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SiteRefused : public SiteMemory, public ::testing::WithParamInterface<SiteCase> {};

TEST_P(SiteRefused, WhenAnyByteIsNotCodeOfTheMainImage) {
    Regions = GetParam().regions;
    EXPECT_FALSE(IsMainImageCode(0x6D8470, NearJumpLength));
}

// All rows but the first and last cover the whole site and fail by their attributes. In the last,
// the region ends at 0x6D8472, so two good bytes at the start are not enough.
const SiteCase SiteCases[] = {
    {"Unmapped", {}},
    {"DataNotCode", {{0x6D8000, Base, 0x1000, mem::Commit, mem::ReadOnly, mem::Image}}},
    {"Reserved", {{0x6D8000, Base, 0x1000, 0x2000, mem::ExecuteRead, mem::Image}}},
    {"Guarded", {{0x6D8000, Base, 0x1000, mem::Commit, mem::ExecuteRead | mem::Guard, mem::Image}}},
    {"AnotherModule", {{0x6D8000, 0x6D0000, 0x1000, mem::Commit, mem::ExecuteRead, mem::Image}}},
    {"PrivateMemory", {{0x6D8000, 0x6D8000, 0x1000, mem::Commit, mem::ExecuteReadWrite, 0x20000}}},
    {"LastBytesOutsideTheImage",
     {{0x6D8000, Base, 0x472, mem::Commit, mem::ExecuteRead, mem::Image}}},
};

INSTANTIATE_TEST_SUITE_P(Memory, SiteRefused, ::testing::ValuesIn(SiteCases), RowName());

TEST_F(SiteMemory, MarksAreReadOnlyFromReadablePagesOfTheImage) {
    // Both regions cover 0x82457C. This one belongs to the image but can't be read; the next can
    // be read but has another image base, 0x820000.
    Regions = {{0x824000, Base, 0x1000, mem::Commit, mem::NoAccess, mem::Image}};
    std::uint32_t value = 0;
    EXPECT_FALSE(ReadMainImageValue(0x82457C, &value));
    Regions = {{0x824000, 0x820000, 0x1000, mem::Commit, mem::ReadOnly, mem::Image}};
    EXPECT_FALSE(ReadMainImageValue(0x82457C, &value));
}

} // namespace
