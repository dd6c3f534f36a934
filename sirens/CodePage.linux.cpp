#include "CodePage.linux.h"

#include <algorithm>
#include <cstdint>

namespace {

struct CodePageTable {
    unsigned number;
    const char16_t* singles; // bytes 0x80 to 0xFF
    const unsigned char* leads;
    unsigned leadCount;
    const char16_t* pairs; // 256 a lead byte, in the order of `leads`
    // Each unit's bytes, as unit << 16 | bytes, sorted.
    const std::uint32_t* encoded;
    unsigned encodedCount;
};

#include "CodePageTables.inc"

const CodePageTable* TableOf(unsigned codePage) {
    for (const CodePageTable& table : CodePageTables)
        if (table.number == codePage)
            return &table;
    return nullptr;
}

// A UTF-16 unit's bytes in the code page (one or two); false for none.
[[nodiscard]] bool BytesOf(const CodePageTable& table, char16_t unit, std::uint16_t* bytes) {
    const std::uint32_t* const end = table.encoded + table.encodedCount;
    const std::uint32_t* const at = std::lower_bound(table.encoded, end, std::uint32_t{unit} << 16);
    if (at == end || (*at >> 16) != unit)
        return false;
    *bytes = static_cast<std::uint16_t>(*at & 0xFFFF);
    return true;
}

// The next character of UTF-8 text; false at bytes that are no UTF-8.
bool NextCharacter(const std::string& text, std::size_t* at, std::uint32_t* character) {
    const auto byte = static_cast<unsigned char>(text[*at]);
    const int length = byte < 0x80             ? 1
                       : (byte & 0xE0) == 0xC0 ? 2
                       : (byte & 0xF0) == 0xE0 ? 3
                       : (byte & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length == 0 || *at + static_cast<std::size_t>(length) > text.size())
        return false;
    std::uint32_t value = length == 1 ? byte : byte & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[*at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
            return false;
        value = value << 6 | (next & 0x3F);
    }
    // An overlong form, a surrogate or a value past Unicode's is no UTF-8 either:
    // Wine gives such a name U+FFFD, which no ANSI code page holds.
    constexpr std::uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < Least[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return false;
    *at += static_cast<std::size_t>(length);
    *character = value;
    return true;
}

} // namespace

bool KnowsAnsiCodePage(unsigned codePage) {
    return codePage == 65001 || TableOf(codePage) != nullptr;
}

bool InAnsiCodePage(unsigned codePage, const std::string& utf8, std::string* ansi) {
    const CodePageTable* table = TableOf(codePage);
    if (table == nullptr) {
        *ansi = utf8;
        return codePage == 65001;
    }
    // Made apart: callers may give the name and its place for the result as one.
    std::string made;
    bool whole = true;
    for (std::size_t at = 0; at < utf8.size();) {
        std::uint32_t character = 0;
        if (!NextCharacter(utf8, &at, &character)) {
            ++at;
            made += '?';
            whole = false;
            continue;
        }
        if (character < 0x80) {
            made += static_cast<char>(character);
            continue;
        }
        std::uint16_t bytes = 0;
        if (character > 0xFFFF || !BytesOf(*table, static_cast<char16_t>(character), &bytes)) {
            made += '?';
            whole = false;
            continue;
        }
        if (bytes > 0xFF)
            made += static_cast<char>(bytes >> 8);
        made += static_cast<char>(bytes & 0xFF);
    }
    *ansi = std::move(made);
    return whole;
}
