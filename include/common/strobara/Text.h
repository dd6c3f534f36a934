#pragma once

// The small text helpers the module's rules and the checker share.

#include <string>
#include <string_view>

// ASCII letters in lower case; every other byte (a UTF-8 letter's) as it is.
inline std::string AsciiLower(std::string text) {
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

// The text less the bytes of `blanks` at both ends: each reader names its own
// (the profile calls trim spaces and tabs, Mod Loader all of C's blanks).
inline std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}
