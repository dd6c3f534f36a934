/*
 * Orders two UTF-8 names by their UTF-16 units after folding case the Windows way, without
 * converting either string as a whole. CompareNamesLikeWindows draws one unit from each name
 * through NextUnit, folds both with UpcaseLikeWindows, which looks them up in Runs, and stops at
 * the first difference or where a name ends. The progress through a name is a byte offset and a
 * pending surrogate, both held by the comparison and passed in by pointer, so nothing is shared
 * between calls.
 */
#include "strobara/NameCase.h"

#include "strobara/Text.h"

#include <cstdint>

namespace {

// Windows' upper case of a UTF-16 unit, as its ordinal case-blind compare and
// NTFS fold names: runs of code points from `first` to `last`, every `stride`-th,
// moved by `delta`. Made from Unicode's simple case mappings (in Python, each
// code point of the BMP whose upper() or else title() is one letter), kept only
// where the letter is that one's lower case, as Windows upcases; the unit tests
// hold every code point to ntdll's RtlUpcaseUnicodeChar.
struct CaseRun {
    // Both ends are included; with a stride of 2, `last` has to be an even distance from `first`
    // to be matched itself.
    std::uint16_t first, last;
    // Used as a divisor in the lookup, so it must not be 0.
    std::uint8_t stride;
    // Signed and wider than 16 bits because the table's moves run from -38864 to 42319.
    std::int32_t delta;
};

// Rows must stay in ascending order and must not overlap: the lookup gives up at the first row
// that starts past the unit, so a row out of place would be missed.
constexpr CaseRun Runs[] = {
    {0x0061, 0x007A, 1, -32},    {0x00E0, 0x00F6, 1, -32},    {0x00F8, 0x00FE, 1, -32},
    {0x00FF, 0x00FF, 1, 121},    {0x0101, 0x012F, 2, -1},     {0x0133, 0x0137, 2, -1},
    {0x013A, 0x0148, 2, -1},     {0x014B, 0x0177, 2, -1},     {0x017A, 0x017E, 2, -1},
    {0x0180, 0x0180, 1, 195},    {0x0183, 0x0185, 2, -1},     {0x0188, 0x0188, 1, -1},
    {0x018C, 0x018C, 1, -1},     {0x0192, 0x0192, 1, -1},     {0x0195, 0x0195, 1, 97},
    {0x0199, 0x0199, 1, -1},     {0x019A, 0x019A, 1, 163},    {0x019E, 0x019E, 1, 130},
    {0x01A1, 0x01A5, 2, -1},     {0x01A8, 0x01A8, 1, -1},     {0x01AD, 0x01AD, 1, -1},
    {0x01B0, 0x01B0, 1, -1},     {0x01B4, 0x01B6, 2, -1},     {0x01B9, 0x01B9, 1, -1},
    {0x01BD, 0x01BD, 1, -1},     {0x01BF, 0x01BF, 1, 56},     {0x01C6, 0x01C6, 1, -2},
    {0x01C9, 0x01C9, 1, -2},     {0x01CC, 0x01CC, 1, -2},     {0x01CE, 0x01DC, 2, -1},
    {0x01DD, 0x01DD, 1, -79},    {0x01DF, 0x01EF, 2, -1},     {0x01F3, 0x01F3, 1, -2},
    {0x01F5, 0x01F5, 1, -1},     {0x01F9, 0x021F, 2, -1},     {0x0223, 0x0233, 2, -1},
    {0x023C, 0x023C, 1, -1},     {0x023F, 0x0240, 1, 10815},  {0x0242, 0x0242, 1, -1},
    {0x0247, 0x024F, 2, -1},     {0x0250, 0x0250, 1, 10783},  {0x0251, 0x0251, 1, 10780},
    {0x0252, 0x0252, 1, 10782},  {0x0253, 0x0253, 1, -210},   {0x0254, 0x0254, 1, -206},
    {0x0256, 0x0257, 1, -205},   {0x0259, 0x0259, 1, -202},   {0x025B, 0x025B, 1, -203},
    {0x025C, 0x025C, 1, 42319},  {0x0260, 0x0260, 1, -205},   {0x0261, 0x0261, 1, 42315},
    {0x0263, 0x0263, 1, -207},   {0x0265, 0x0265, 1, 42280},  {0x0266, 0x0266, 1, 42308},
    {0x0268, 0x0268, 1, -209},   {0x0269, 0x0269, 1, -211},   {0x026A, 0x026A, 1, 42308},
    {0x026B, 0x026B, 1, 10743},  {0x026C, 0x026C, 1, 42305},  {0x026F, 0x026F, 1, -211},
    {0x0271, 0x0271, 1, 10749},  {0x0272, 0x0272, 1, -213},   {0x0275, 0x0275, 1, -214},
    {0x027D, 0x027D, 1, 10727},  {0x0280, 0x0280, 1, -218},   {0x0282, 0x0282, 1, 42307},
    {0x0283, 0x0283, 1, -218},   {0x0287, 0x0287, 1, 42282},  {0x0288, 0x0288, 1, -218},
    {0x0289, 0x0289, 1, -69},    {0x028A, 0x028B, 1, -217},   {0x028C, 0x028C, 1, -71},
    {0x0292, 0x0292, 1, -219},   {0x029D, 0x029D, 1, 42261},  {0x029E, 0x029E, 1, 42258},
    {0x0371, 0x0373, 2, -1},     {0x0377, 0x0377, 1, -1},     {0x037B, 0x037D, 1, 130},
    {0x03AC, 0x03AC, 1, -38},    {0x03AD, 0x03AF, 1, -37},    {0x03B1, 0x03C1, 1, -32},
    {0x03C3, 0x03CB, 1, -32},    {0x03CC, 0x03CC, 1, -64},    {0x03CD, 0x03CE, 1, -63},
    {0x03D7, 0x03D7, 1, -8},     {0x03D9, 0x03EF, 2, -1},     {0x03F2, 0x03F2, 1, 7},
    {0x03F3, 0x03F3, 1, -116},   {0x03F8, 0x03F8, 1, -1},     {0x03FB, 0x03FB, 1, -1},
    {0x0430, 0x044F, 1, -32},    {0x0450, 0x045F, 1, -80},    {0x0461, 0x0481, 2, -1},
    {0x048B, 0x04BF, 2, -1},     {0x04C2, 0x04CE, 2, -1},     {0x04CF, 0x04CF, 1, -15},
    {0x04D1, 0x052F, 2, -1},     {0x0561, 0x0586, 1, -48},    {0x10D0, 0x10FA, 1, 3008},
    {0x10FD, 0x10FF, 1, 3008},   {0x13F8, 0x13FD, 1, -8},     {0x1D79, 0x1D79, 1, 35332},
    {0x1D7D, 0x1D7D, 1, 3814},   {0x1D8E, 0x1D8E, 1, 35384},  {0x1E01, 0x1E95, 2, -1},
    {0x1EA1, 0x1EFF, 2, -1},     {0x1F00, 0x1F07, 1, 8},      {0x1F10, 0x1F15, 1, 8},
    {0x1F20, 0x1F27, 1, 8},      {0x1F30, 0x1F37, 1, 8},      {0x1F40, 0x1F45, 1, 8},
    {0x1F51, 0x1F57, 2, 8},      {0x1F60, 0x1F67, 1, 8},      {0x1F70, 0x1F71, 1, 74},
    {0x1F72, 0x1F75, 1, 86},     {0x1F76, 0x1F77, 1, 100},    {0x1F78, 0x1F79, 1, 128},
    {0x1F7A, 0x1F7B, 1, 112},    {0x1F7C, 0x1F7D, 1, 126},    {0x1F80, 0x1F87, 1, 8},
    {0x1F90, 0x1F97, 1, 8},      {0x1FA0, 0x1FA7, 1, 8},      {0x1FB0, 0x1FB1, 1, 8},
    {0x1FB3, 0x1FB3, 1, 9},      {0x1FC3, 0x1FC3, 1, 9},      {0x1FD0, 0x1FD1, 1, 8},
    {0x1FE0, 0x1FE1, 1, 8},      {0x1FE5, 0x1FE5, 1, 7},      {0x1FF3, 0x1FF3, 1, 9},
    {0x214E, 0x214E, 1, -28},    {0x2170, 0x217F, 1, -16},    {0x2184, 0x2184, 1, -1},
    {0x24D0, 0x24E9, 1, -26},    {0x2C30, 0x2C5F, 1, -48},    {0x2C61, 0x2C61, 1, -1},
    {0x2C65, 0x2C65, 1, -10795}, {0x2C66, 0x2C66, 1, -10792}, {0x2C68, 0x2C6C, 2, -1},
    {0x2C73, 0x2C73, 1, -1},     {0x2C76, 0x2C76, 1, -1},     {0x2C81, 0x2CE3, 2, -1},
    {0x2CEC, 0x2CEE, 2, -1},     {0x2CF3, 0x2CF3, 1, -1},     {0x2D00, 0x2D25, 1, -7264},
    {0x2D27, 0x2D27, 1, -7264},  {0x2D2D, 0x2D2D, 1, -7264},  {0xA641, 0xA66D, 2, -1},
    {0xA681, 0xA69B, 2, -1},     {0xA723, 0xA72F, 2, -1},     {0xA733, 0xA76F, 2, -1},
    {0xA77A, 0xA77C, 2, -1},     {0xA77F, 0xA787, 2, -1},     {0xA78C, 0xA78C, 1, -1},
    {0xA791, 0xA793, 2, -1},     {0xA794, 0xA794, 1, 48},     {0xA797, 0xA7A9, 2, -1},
    {0xA7B5, 0xA7C3, 2, -1},     {0xA7C8, 0xA7CA, 2, -1},     {0xA7D1, 0xA7D1, 1, -1},
    {0xA7D7, 0xA7D9, 2, -1},     {0xA7F6, 0xA7F6, 1, -1},     {0xAB53, 0xAB53, 1, -928},
    {0xAB70, 0xABBF, 1, -38864}, {0xFF41, 0xFF5A, 1, -32},
};

// The next UTF-16 unit of UTF-8 text, or false at its end; a byte that is no
// UTF-8 counts as itself, so such names still compare as bytes.
[[nodiscard]] bool NextUnit(const std::string& text, std::size_t* at, std::uint32_t* pending,
                            std::uint32_t* unit) {
    // This comes before the end check because a four-byte sequence may close the text: the offset
    // is then at the end while its low surrogate is still owed. Zero can mean "none" since a low
    // surrogate is at least 0xDC00.
    if (*pending != 0) {
        *unit = *pending;
        *pending = 0;
        return true;
    }
    if (*at >= text.size())
        return false;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data()) + *at;
    const unsigned char first = bytes[0];
    const std::size_t length = first < 0x80 ? 1 : Utf8Sequence(bytes, text.size() - *at);
    // Keeps the payload bits of the lead byte; the loop then adds six bits per following byte. C3
    // A9 gives 3, then 3 << 6 | 0x29 = 0xE9. For length 0 the value goes unused.
    std::uint32_t code = length == 1   ? first
                         : length == 2 ? first & 0x1F
                         : length == 3 ? first & 0x0F
                                       : first & 0x07;
    for (std::size_t i = 1; i < length; ++i)
        code = code << 6 | (bytes[i] & 0x3F);
    if (length == 0) {
        *unit = 0xDC00 | first; // a lone byte, kept apart from every letter
        // Skips just the one bad byte, so decoding picks up again at the very next one.
        ++*at;
        return true;
    }
    *at += length;
    // Beyond the BMP the unit is split in two, as UTF-16 does: 0x1F600 leaves 0xF600, giving
    // 0xD83D now and 0xDE00 on the next call. Such characters therefore sort before U+E000 to
    // U+FFFF, unlike in code point order.
    if (code >= 0x10000) {
        code -= 0x10000;
        *unit = 0xD800 | (code >> 10);
        *pending = 0xDC00 | (code & 0x3FF);
        return true;
    }
    *unit = code;
    return true;
}

} // namespace

std::uint32_t UpcaseLikeWindows(std::uint32_t unit) {
    // No row starts below 'a', so digits, capitals and most punctuation skip the search.
    if (unit < 0x61)
        return unit;
    for (const CaseRun& run : Runs) {
        if (unit < run.first)
            break;
        // The stride test spares the capitals that lie between small letters: in the run from
        // 0x0101, 0x0103 becomes 0x0102, while 0x0102 is at distance 1 and stays.
        if (unit <= run.last && (unit - run.first) % run.stride == 0)
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(unit) + run.delta);
    }
    return unit;
}

// Returns -1, 0 or 1, and 0 means equal but for case, not the same bytes. Folding up rather than
// down decides where '_' (0x5F) goes: after the letters, which end at 0x5A.
int CompareNamesLikeWindows(const std::string& a, const std::string& b) {
    std::size_t atA = 0, atB = 0;
    std::uint32_t pendingA = 0, pendingB = 0;
    for (;;) {
        std::uint32_t x = 0, y = 0;
        // Both names are advanced before either result is tested, which keeps them in step unit by
        // unit.
        const bool moreA = NextUnit(a, &atA, &pendingA, &x);
        const bool moreB = NextUnit(b, &atB, &pendingB, &y);
        // A name that is the beginning of the other sorts first, "ab" before "abc"; if both end
        // together they are equal.
        if (!moreA || !moreB)
            return moreA ? 1 : moreB ? -1 : 0;
        x = UpcaseLikeWindows(x);
        y = UpcaseLikeWindows(y);
        if (x != y)
            return x < y ? -1 : 1;
    }
}
