#include "CodePage.linux.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

struct CodePageTable {
    unsigned number;
    const char16_t* singles; // bytes 0x80 to 0xFF
    const unsigned char* leads;
    unsigned leadCount;
    const char16_t* pairs; // 256 a lead byte, in the order of `leads`
};

#include "CodePageTables.inc"

const CodePageTable* TableOf(unsigned codePage) {
    for (const CodePageTable& table : CodePageTables)
        if (table.number == codePage)
            return &table;
    return nullptr;
}

// A UTF-16 unit to its bytes in the code page (one or two).
using Encoding = std::unordered_map<char16_t, std::uint16_t>;

const Encoding& EncodingOf(const CodePageTable& table) {
    static std::mutex lock;
    static std::map<unsigned, Encoding> made;
    const std::lock_guard<std::mutex> hold(lock);
    auto found = made.find(table.number);
    if (found != made.end())
        return found->second;
    Encoding& encoding = made[table.number];
    // The first bytes of a character win where two give it, as in Windows' tables.
    for (unsigned byte = 0; byte < 128; ++byte)
        if (table.singles[byte] != 0)
            encoding.emplace(table.singles[byte], static_cast<std::uint16_t>(0x80 + byte));
    for (unsigned lead = 0; lead < table.leadCount; ++lead)
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char16_t unit = table.pairs[lead * 256 + trail];
            if (unit != 0)
                encoding.emplace(unit, static_cast<std::uint16_t>(table.leads[lead] << 8 | trail));
        }
    return encoding;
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
    const Encoding& encoding = EncodingOf(*table);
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
        const auto found =
            character > 0xFFFF ? encoding.end() : encoding.find(static_cast<char16_t>(character));
        if (found == encoding.end()) {
            made += '?';
            whole = false;
            continue;
        }
        if (found->second > 0xFF)
            made += static_cast<char>(found->second >> 8);
        made += static_cast<char>(found->second & 0xFF);
    }
    *ansi = std::move(made);
    return whole;
}
