#include "strobara/HostCheck.h"

#include "Protection.h"
#include "strobara/MemoryOs.h"

namespace {

constexpr std::uint32_t ReleaseMark = 0x94BF;
constexpr std::uint32_t DigitalMark = 0x3539F633;
constexpr std::uint32_t DefaultImageBase = 0x400000;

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

// Every page of the range is committed image memory of the main executable and
// passes the protection test.
bool MainImageRange(std::uintptr_t address, std::size_t count, bool (*allowed)(std::uint32_t)) {
    const std::uintptr_t imageBase = g_memoryOs.mainImageBase();
    const std::uintptr_t last = address + count - 1;
    if (count == 0 || last < address)
        return false;
    std::uintptr_t at = address;
    for (;;) {
        MemoryRegion region{};
        if (!g_memoryOs.query(reinterpret_cast<const void*>(at), &region))
            return false;
        if (region.state != mem::Commit || region.type != mem::Image ||
            region.allocationBase != imageBase || !allowed(region.protect))
            return false;
        const std::uintptr_t regionLast = region.base + region.size - 1;
        if (regionLast >= last || regionLast < region.base)
            return true;
        at = regionLast + 1;
    }
}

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

GameRelease IdentifyRelease(ImageReader read, std::uint32_t imageBase) {
    for (const Mark& mark : Marks) {
        const std::uint32_t address =
            mark.relocatable ? mark.address + (imageBase - DefaultImageBase) : mark.address;
        std::uint32_t value = 0;
        if (read(address, &value) && value == mark.value)
            return mark.release;
    }
    return GameRelease::Unidentified;
}

bool ReadMainImageValue(std::uint32_t address, std::uint32_t* value) {
    if (!MainImageRange(address, sizeof *value, Readable))
        return false;
    *value = *reinterpret_cast<const volatile std::uint32_t*>(static_cast<std::uintptr_t>(address));
    return true;
}

bool IsMainImageCode(std::uintptr_t address, std::size_t count) {
    return MainImageRange(address, count, Executable);
}

HostCheck CheckHostBeforePatch(std::uintptr_t site, std::size_t count) {
    const auto imageBase = static_cast<std::uint32_t>(g_memoryOs.mainImageBase());
    const GameRelease release = IdentifyRelease(ReadMainImageValue, imageBase);
    if (release != GameRelease::Us10 && release != GameRelease::Unidentified)
        return {HostVerdict::OtherRelease, release};
    if (!IsMainImageCode(site, count))
        return {HostVerdict::NoCodeAtSite, release};
    return {HostVerdict::Patchable, release};
}
