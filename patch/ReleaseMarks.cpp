// The release marks and what they decide, in plain C++: the module reads them from
// the game's memory, the checker from the executable on disk.

#include "strobara/ReleaseMarks.h"

namespace {

constexpr std::uint32_t ReleaseMark = 0x94BF;
constexpr std::uint32_t DigitalMark = 0x3539F633;
constexpr std::uint32_t DefaultImageBase = 0x400000;

// A relocatable mark's address is given for an image at DefaultImageBase and moves with the real
// base; the others are read at the address as it stands.
struct Mark {
    std::uint32_t address;
    std::uint32_t value;
    bool relocatable;
    GameRelease release;
};

// In checking order: a 1.0 US mark ends the search.
const Mark Marks[] = {
    {0x82457C, ReleaseMark, false, GameRelease::Us10},
    {0x8252FC, ReleaseMark, false, GameRelease::Us101},
    {0x82533C, ReleaseMark, false, GameRelease::Eu101},
    {0x85EC4A, ReleaseMark, false, GameRelease::V30},
    {0x858D21, DigitalMark, true, GameRelease::LaterDigital},
    {0x858D51, DigitalMark, true, GameRelease::LaterDigital},
    {0x858C61, DigitalMark, true, GameRelease::LaterDigital},
    {0x858501, DigitalMark, true, GameRelease::LaterDigital},
};

} // namespace

const char* GameReleaseName(GameRelease release) {
    switch (release) {
    case GameRelease::Us10:
        return "1.0 US";
    case GameRelease::Us101:
        return "1.01 US";
    case GameRelease::Eu101:
        return "1.01 EU";
    case GameRelease::V30:
        return "3.0";
    case GameRelease::LaterDigital:
        return "later digital release";
    case GameRelease::Unidentified:
        return "unidentified release";
    }
    return "unidentified release";
}

GameRelease IdentifyRelease(ImageReader read, const void* context, std::uint32_t imageBase) {
    for (const Mark& mark : Marks) {
        // With the image at 0x500000, the mark at 0x858D21 is looked for at 0x958D21. For a base
        // below the default the unsigned difference wraps and the sum still comes out right.
        const std::uint32_t address =
            mark.relocatable ? mark.address + (imageBase - DefaultImageBase) : mark.address;
        std::uint32_t value = 0;
        // A failed read counts as a mark that doesn't match, so an address outside the image only
        // moves the search on to the next one.
        if (read(context, address, &value) && value == mark.value)
            return mark.release;
    }
    return GameRelease::Unidentified;
}

// An executable in which no mark matched is accepted as well, so for it the check of the site's
// pages in CheckHostBeforePatch is the only one left that can refuse.
bool ReleaseIsPatched(GameRelease release) {
    return release == GameRelease::Us10 || release == GameRelease::Unidentified;
}
