/*
 * Parses ini text into a map of sections and keys, following either the Windows or the Wine
 * reading. ParseProfile first has ProfileText bring the bytes to UTF-8, then goes line by line,
 * carrying the current section and whether it still counts. Names are lowered as they are stored,
 * and ProfileInteger later looks them up exactly. Keys before the first header land in the section
 * with the empty name.
 */
#include "Profile.h"
#include "strobara/Text.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Writes one code point in one to four bytes: 0x20AC becomes E2 82 AC. It doesn't check for
// surrogates; the caller replaces those first.
void PutUtf8(std::uint32_t code, std::string* out) {
    if (code < 0x80) {
        *out += static_cast<char>(code);
    } else if (code < 0x800) {
        *out += static_cast<char>(0xC0 | (code >> 6));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out += static_cast<char>(0xE0 | (code >> 12));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (code >> 18));
        *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

const char Utf8Mark[] = "\xEF\xBB\xBF";

// The profile calls trim spaces and tabs (and the line's end).
std::string ProfileTrimmed(const std::string& text) {
    return std::string(::Trimmed(text, " \t\r\n"));
}

} // namespace

std::string ProfileText(const std::string& bytes) {
    if (bytes.size() < 2)
        return bytes;
    const unsigned char first = static_cast<unsigned char>(bytes[0]);
    const unsigned char second = static_cast<unsigned char>(bytes[1]);
    const bool little = first == 0xFF && second == 0xFE;
    if (!little && !(first == 0xFE && second == 0xFF))
        return bytes;
    // Joins two bytes in the order the mark told. The caller makes sure that at + 1 is inside the
    // text.
    const auto unit = [&](std::size_t at) -> std::uint32_t {
        const unsigned char a = static_cast<unsigned char>(bytes[at]);
        const unsigned char b = static_cast<unsigned char>(bytes[at + 1]);
        return little ? a | b << 8 : b | a << 8;
    };
    std::string text;
    // Starts past the two-byte mark; an odd byte at the end is dropped.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        std::uint32_t code = unit(at);
        if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
            const std::uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which
                // is 0x1F600. The step below then passes over the low half.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        // A lone surrogate is no letter: the replacement character stands in.
        PutUtf8(code >= 0xD800 && code < 0xE000 ? 0xFFFD : code, &text);
    }
    return text;
}

ProfileRead ParseProfile(const std::string& bytes, ProfileDialect dialect) {
    ProfileRead read;
    const bool wine = dialect == ProfileDialect::Wine;
    std::string text = ProfileText(bytes);
    read.utf8Mark = text.compare(0, 3, Utf8Mark) == 0;
    if (wine && read.utf8Mark)
        text.erase(0, 3);
    std::string section;
    bool counts = true; // only the first section of a name counts
    for (std::size_t at = 0; at < text.size();) {
        // Wine ends a line at a CR as at a line feed.
        std::size_t end = wine ? text.find_first_of("\r\n", at) : text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = ProfileTrimmed(text.substr(at, end - at));
        // The mark stays on the line here, so the line doesn't begin with a bracket and is not
        // taken as a header below. Trimming doesn't touch the mark, so cutting three bytes is in
        // range. The hidden name keeps its case, unlike the stored ones.
        if (!wine && at == 0 && read.utf8Mark) {
            const std::string after = ProfileTrimmed(line.substr(3));
            if (!after.empty() && after[0] == '[' && after.rfind(']') != std::string::npos)
                read.hiddenSection = ProfileTrimmed(after.substr(1, after.rfind(']') - 1));
        }
        // Under Wine a CR LF pair leaves an empty line between the two, which is skipped.
        at = end + 1;
        if (line.empty() || line[0] == ';')
            continue;
        // A header's name runs to its last bracket; without one the line is no
        // header, and its keys stay in the section before.
        const std::size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string::npos) {
            section = AsciiLower(ProfileTrimmed(line.substr(1, close - 1)));
            // Must be asked before the next line creates the entry, or no section would count.
            // That entry is made even for a section without keys, so a later one of the same name
            // is still ignored.
            counts = read.profile.find(section) == read.profile.end();
            read.profile[section];
            continue;
        }
        // A NUL ends a key or a value as the calls hand them out.
        const auto upToNul = [](const std::string& text) {
            return text.substr(0, text.find('\0'));
        };
        const std::size_t equals = line.find('=');
        // The line splits at its first equals sign, so a value may hold more of them. emplace
        // leaves an existing key alone: after "a=1", "A=2" changes nothing.
        if (counts && equals != std::string::npos)
            read.profile[section].emplace(
                AsciiLower(ProfileTrimmed(upToNul(line.substr(0, equals)))),
                ProfileTrimmed(upToNul(line.substr(equals + 1))));
    }
    return read;
}

// Section and key must be given in lower case. An empty value also returns false, so a default the
// caller put in value beforehand survives.
bool ProfileInteger(const Profile& profile, const char* section, const char* key, long* value) {
    const auto s = profile.find(section);
    if (s == profile.end())
        return false;
    const auto k = s->second.find(key);
    if (k == s->second.end() || k->second.empty())
        return false;
    *value = std::strtol(k->second.c_str(), nullptr, 10);
    return true;
}
