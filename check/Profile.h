#pragma once

// An ini file as Windows' profile calls read it (GetPrivateProfileInt and
// GetPrivateProfileString), for the loaders' switches: sections and keys in any
// case, ';' starting a comment line only, the first section of a name and the first
// key of it counting; a file with the UTF-16 mark read as Unicode, a UTF-8 mark
// kept as bytes of its first line. Under Wine the calls read otherwise: a UTF-8
// mark is skipped, and a CR ends a line as a line feed does.

#include <map>
#include <string>

// By section, then key, both lower case; the values trimmed.
using Profile = std::map<std::string, std::map<std::string, std::string>>;

// Whose profile calls read the file: the game's under Windows or under Wine.
enum class ProfileDialect { Windows, Wine };

struct ProfileRead {
    Profile profile;
    // The first line's section, which a UTF-8 mark before it hides from Windows
    // (Wine reads such a file as UTF-8); "" for none.
    std::string hiddenSection;
    bool utf8Mark = false; // the file starts with one (Wine reads past it)
};

// The file's text as the profile calls see it: UTF-16 (with its mark, either byte
// order) in UTF-8, anything else as it is.
std::string ProfileText(const std::string& bytes);

ProfileRead ParseProfile(const std::string& bytes,
                         ProfileDialect dialect = ProfileDialect::Windows);

// GetPrivateProfileInt: the value's leading decimal number ("1 ; x" is 1, "true"
// 0); an empty value keeps what was there, as Wine has it. False when the key is
// not there.
[[nodiscard]] bool ProfileInteger(const Profile& profile, const char* section, const char* key,
                                  long* value);
