// The loaders' ini files as the checker reads them, held to the profile calls,
// GetPrivateProfileStringW and GetPrivateProfileIntW, on the same bytes: these
// tests run under Wine, so the Wine reading is held to every row, and the Windows
// reading to the rows where the two agree.

#include "Profile.h"
#include "../TableRows.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct ProfileCase {
    const char* name;
    std::string bytes;
    const char* section;
    const char* key;
    // Wine reads this file otherwise than Windows: the row holds Windows' answer.
    bool wineDiffers = false;
    const char* windowsValue = nullptr; // null: Windows finds no such key
    // Only Wine's answer is known: the Windows reading is not held to it.
    bool onlyWine = false;
};

// A key and its value as one reading finds them; found false for none.
struct Found {
    bool found = false;
    std::string value;
    long number = 77;
};

Found Lookup(const std::string& bytes, ProfileDialect dialect, std::string section,
             std::string key) {
    for (char& ch : section)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (char& ch : key)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const Profile profile = ParseProfile(bytes, dialect).profile;
    Found found;
    const auto s = profile.find(section);
    found.found = s != profile.end() && s->second.count(key) > 0;
    if (found.found)
        found.value = s->second.at(key);
    static_cast<void>(ProfileInteger(profile, section.c_str(), key.c_str(), &found.number));
    return found;
}

class LoaderIni : public ::testing::TestWithParam<ProfileCase> {};

// Widens char by char without decoding, so it is right for ASCII alone: the names, sections and
// keys of the rows.
std::wstring Wide(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

// Converts exactly the given count of characters with no terminator, so nothing has to be trimmed
// off. Zero returns early because WideCharToMultiByte fails on an empty input.
std::string Narrow(const wchar_t* text, int length) {
    if (length <= 0)
        return "";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], size, nullptr, nullptr);
    return out;
}

TEST_P(LoaderIni, ReadsAsTheProfileCallsRead) {
    const ProfileCase& c = GetParam();
    wchar_t folder[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    // A file of each row's own: Windows keeps the profiles it read in a cache.
    const std::wstring path = std::wstring(folder) + L"strobara-" + Wide(c.name) + L".ini";
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
    std::fclose(file);

    wchar_t value[512];
    const wchar_t* const absent = L"\x01"
                                  L"absent";
    const DWORD got = GetPrivateProfileStringW(Wide(c.section).c_str(), Wide(c.key).c_str(), absent,
                                               value, 512, path.c_str());
    const std::string windows = Narrow(value, static_cast<int>(got));
    const bool windowsFound = windows != "\x01"
                                         "absent";
    const UINT number =
        GetPrivateProfileIntW(Wide(c.section).c_str(), Wide(c.key).c_str(), 77, path.c_str());
    DeleteFileW(path.c_str());

    const long calls = static_cast<long>(static_cast<INT>(number));

    const Found wine = Lookup(c.bytes, ProfileDialect::Wine, c.section, c.key);
    EXPECT_EQ(wine.found, windowsFound) << "read as Wine reads it: " << windows;
    if (wine.found && windowsFound) {
        EXPECT_EQ(wine.value, windows);
    }
    EXPECT_EQ(wine.number, calls);

    if (c.onlyWine)
        return;
    const Found ours = Lookup(c.bytes, ProfileDialect::Windows, c.section, c.key);
    if (c.wineDiffers) {
        // Wine's answer is not Windows': the row says what Windows gives.
        EXPECT_EQ(ours.found, c.windowsValue != nullptr);
        if (c.windowsValue != nullptr && ours.found) {
            EXPECT_EQ(ours.value, c.windowsValue);
        }
        return;
    }
    EXPECT_EQ(ours.found, windowsFound) << windows;
    if (ours.found && windowsFound) {
        EXPECT_EQ(ours.value, windows);
    }
    EXPECT_EQ(ours.number, calls);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoaderIni,
    ::testing::Values(
        ProfileCase{"AKey", "[GlobalSets]\r\nLoadPlugins=0\r\n", "GlobalSets", "LoadPlugins"},
        ProfileCase{"AnyCase", "[globalsets]\r\nloadplugins=1\r\n", "GlobalSets", "LoadPlugins"},
        ProfileCase{"BlanksAround", "  [ GlobalSets ]  \r\n  LoadPlugins  =  1  \r\n", "GlobalSets",
                    "LoadPlugins"},
        ProfileCase{"AnInlineComment", "[GlobalSets]\r\nLoadPlugins=1 ; on\r\n", "GlobalSets",
                    "LoadPlugins"},
        ProfileCase{"ACommentLine", "[GlobalSets]\r\n;LoadPlugins=0\r\n", "GlobalSets",
                    "LoadPlugins"},
        ProfileCase{"AWord", "[GlobalSets]\r\nLoadPlugins=true\r\n", "GlobalSets", "LoadPlugins"},
        ProfileCase{"Negative", "[GlobalSets]\r\nLoadPlugins=-1\r\n", "GlobalSets", "LoadPlugins"},
        ProfileCase{"DigitsThenText", "[GlobalSets]\r\nLoadPlugins=12abc\r\n", "GlobalSets",
                    "LoadPlugins"},
        ProfileCase{"EmptyValue", "[GlobalSets]\r\nLoadPlugins=\r\n", "GlobalSets", "LoadPlugins"},
        ProfileCase{"TheFirstKeyCounts", "[GlobalSets]\r\nLoadPlugins=0\r\nLoadPlugins=1\r\n",
                    "GlobalSets", "LoadPlugins"},
        ProfileCase{
            "ASecondSectionOfTheName",
            "[GlobalSets]\r\nLoadPlugins=0\r\n[Other]\r\n[GlobalSets]\r\nLoadFromScriptsOnly=1\r\n",
            "GlobalSets", "LoadFromScriptsOnly"},
        ProfileCase{"NoLineEnd", "[GlobalSets]\nLoadPlugins=0", "GlobalSets", "LoadPlugins"},
        ProfileCase{"InAnotherSection", "[FileLoader]\r\nLoadPlugins=0\r\n", "GlobalSets",
                    "LoadPlugins"},
        ProfileCase{"Utf16",
                    std::string("\xFF\xFE[\0G\0l\0o\0b\0a\0l\0S\0e\0t\0s\0]\0\r\0\n\0L\0o\0a\0d\0"
                                "P\0l\0u\0g\0i\0n\0s\0=\0"
                                "0\0\r\0\n\0",
                                60),
                    "GlobalSets", "LoadPlugins"},
        // Windows takes the mark for bytes of the first line, so [GlobalSets] is no
        // section; Wine reads the file as UTF-8.
        ProfileCase{"Utf8MarkHidesTheFirstSection", "\xEF\xBB\xBF[GlobalSets]\r\nLoadPlugins=0\r\n",
                    "GlobalSets", "LoadPlugins", true, nullptr},
        ProfileCase{"Utf8MarkBeforeAComment",
                    "\xEF\xBB\xBF; settings\r\n[GlobalSets]\r\nLoadPlugins=0\r\n", "GlobalSets",
                    "LoadPlugins"},
        // Found by a hostile run: how far the calls read, a header without its
        // bracket, a NUL in a value, a name with two brackets.
        ProfileCase{"AKeyPastTheFirstMebibyte",
                    "[GlobalSets]\r\n" + std::string(1200 * 1024, ';') + "\r\nLoadPlugins=0\r\n",
                    "GlobalSets", "LoadPlugins"},
        ProfileCase{"AHeaderWithoutItsBracket", "[GlobalSets\r\nLoadPlugins=0\r\n", "GlobalSets",
                    "LoadPlugins"},
        ProfileCase{"ANulInAValue",
                    std::string("[GlobalSets]\r\nLoadPlugins=\0"
                                "0\r\n",
                                29),
                    "GlobalSets", "LoadPlugins"},
        ProfileCase{"ANameOfTwoBrackets", "[GlobalSets]]\r\nLoadPlugins=0\r\n", "GlobalSets]",
                    "LoadPlugins"},
        ProfileCase{"ANameOfTwoBracketsIsNotTheFirst", "[GlobalSets]]\r\nLoadPlugins=0\r\n",
                    "GlobalSets", "LoadPlugins"},
        // Line ends of old Macs' editors: what Wine makes of them.
        ProfileCase{"OnlyCrs", "[GlobalSets]\rLoadPlugins=0\r", "GlobalSets", "LoadPlugins", false,
                    nullptr, true},
        ProfileCase{"OnlyCrsAKeyLater", "[GlobalSets]\rLoadFromScriptsOnly=1\rLoadPlugins=0\r",
                    "GlobalSets", "LoadPlugins", false, nullptr, true},
        ProfileCase{"CrsThenALineFeed", "[GlobalSets]\rLoadPlugins=0\r\n[Other]\rX=1\r",
                    "GlobalSets", "LoadPlugins", false, nullptr, true},
        ProfileCase{"CrsAfterTheLastLineFeed", "[Other]\nX=1\n[GlobalSets]\rLoadPlugins=0\r",
                    "GlobalSets", "LoadPlugins", false, nullptr, true},
        ProfileCase{"Utf8MarkAndOnlyCrs", "\xEF\xBB\xBF[GlobalSets]\rLoadPlugins=0\r", "GlobalSets",
                    "LoadPlugins", false, nullptr, true}),
    RowName());

TEST(LoaderIniMark, TheHiddenSectionIsNamed) {
    EXPECT_EQ(ParseProfile("\xEF\xBB\xBF[GlobalSets]\r\nLoadPlugins=0\r\n").hiddenSection,
              "GlobalSets");
    EXPECT_EQ(ParseProfile("\xEF\xBB\xBF; x\r\n[GlobalSets]\r\n").hiddenSection, "");
    EXPECT_EQ(ParseProfile("[GlobalSets]\r\n").hiddenSection, "");
    // Wine reads past the mark: nothing is hidden.
    const ProfileRead wine =
        ParseProfile("\xEF\xBB\xBF[GlobalSets]\r\nLoadPlugins=0\r\n", ProfileDialect::Wine);
    EXPECT_EQ(wine.hiddenSection, "");
    EXPECT_TRUE(wine.utf8Mark);
}

} // namespace
