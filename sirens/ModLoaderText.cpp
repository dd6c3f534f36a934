// Mod Loader's way with words, blanks and paths.

#include "ModLoaderShared.h"
#include "strobara/Text.h"

#include <algorithm>

namespace {

// Only A to Z change, whatever the locale; bytes outside ASCII come back as they are.
[[nodiscard]] char LowerChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

namespace modloader {

bool SameWord(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (LowerChar(a[i]) != LowerChar(b[i]))
            return false;
    }
    // Both must have ended together: "Parent" against "Parents" stops at i = 6 with an 's' left in
    // b, so they differ.
    return i == a.size() && b[i] == '\0';
}

ConfigKey ConfigKeyOf(std::string_view key) {
    if (SameWord(key, "IgnoreAllMods") || SameWord(key, "IgnoreAllFiles"))
        return ConfigKey::IgnoreAll;
    if (SameWord(key, "ExcludeAllMods"))
        return ConfigKey::ExcludeAll;
    if (SameWord(key, "UseIfModule"))
        return ConfigKey::UseIfModule;
    if (SameWord(key, "Parents"))
        return ConfigKey::Parents;
    return ConfigKey::Other;
}

std::string_view Trimmed(std::string_view text) {
    // The :: is needed: a bare name would find this function, which takes one argument.
    return ::Trimmed(text, " \t\r\n\v\f");
}

std::string Normalized(std::string text, bool oneSeparatorOnly) {
    text = AsciiLower(std::move(text));
    std::replace(text.begin(), text.end(), '/', '\\');
    // Slashes are turned before this, so a '/' at the end goes too: "Cars//" gives "cars", or
    // "cars\" with oneSeparatorOnly.
    while (!text.empty() && text.back() == '\\') {
        text.pop_back();
        if (oneSeparatorOnly)
            break;
    }
    return text;
}

} // namespace modloader
