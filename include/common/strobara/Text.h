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

// A control character as the log and the report write it: a tab as \t, any other
// as \xNN, so that a name holding a line end stays on its entry's line.
inline void AppendControl(std::string* to, unsigned char c) {
    static const char digits[] = "0123456789ABCDEF";
    if (c == '\t') {
        *to += "\\t";
        return;
    }
    *to += "\\x";
    *to += digits[c >> 4];
    *to += digits[c & 15];
}

[[nodiscard]] inline bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A name or a path as the log and the report write it: its control characters
// escaped, every other byte as it is.
inline std::string WithControlsEscaped(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        if (IsControl(static_cast<unsigned char>(c)))
            AppendControl(&shown, static_cast<unsigned char>(c));
        else
            shown += c;
    }
    return shown;
}

// The length of the UTF-8 sequence of a letter beyond ASCII that starts at `at`,
// `left` bytes there, or 0 when the bytes are no such sequence.
inline std::size_t Utf8Sequence(const unsigned char* at, std::size_t left) {
    const std::size_t length = at[0] >= 0xF0 && at[0] <= 0xF4   ? 4
                               : at[0] >= 0xE0 && at[0] <= 0xEF ? 3
                               : at[0] >= 0xC2 && at[0] <= 0xDF ? 2
                                                                : 0;
    if (length == 0 || length > left)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The last name of a path, after its last '/' or '\\'.
inline std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder a path is in, less its separator; "" for a bare name.
inline std::string FolderPartOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The text less the bytes of `blanks` at both ends: each reader names its own
// (the profile calls trim spaces and tabs, Mod Loader all of C's blanks).
inline std::string_view Trimmed(std::string_view text, std::string_view blanks) {
    const std::size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}
