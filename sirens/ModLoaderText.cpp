// Mod Loader's way with words, blanks and paths.

#include "ModLoaderShared.h"
#include "strobara/Text.h"

#include <algorithm>

namespace {

[[nodiscard]] char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

namespace modloader {

bool SameWord(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i]))
            return false;
    }
    // Both must end together, or "Parent" would equal "Parents".
    return i == a.size() && b[i] == '\0';
}

std::string_view Trimmed(std::string_view text) {
    // The leading :: picks the two-argument version; a plain call would find only this function.
    return ::Trimmed(text, " \t\r\n\v\f");
}

std::string Normalized(std::string text, bool oneSeparatorOnly) {
    text = AsciiLower(std::move(text));
    std::replace(text.begin(), text.end(), '/', '\\');
    // Runs once every '/' is a '\': "A//" gives "a", or "a\" with oneSeparatorOnly, and "/" alone
    // gives an empty string.
    while (!text.empty() && text.back() == '\\') {
        text.pop_back();
        if (oneSeparatorOnly)
            break;
    }
    return text;
}

} // namespace modloader
