// Names compared as Windows compares them, for the Linux checker: held to ntdll's
// RtlUpcaseUnicodeChar at every code point, to CompareStringOrdinal on names, and
// to the order FindFirstFileW lists a folder in.

#include "strobara/NameCase.h"
#include "../TableRows.h"
#include "../WindowsFiles.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Upcase = WCHAR(WINAPI*)(WCHAR);

TEST(NameCase, EveryUnitOfTheBmpUpcasesAsNtdllUpcasesIt) {
    // Every Windows process has ntdll loaded, so the handle is there without loading the library,
    // and GetModuleHandleW adds no reference that would need releasing.
    const auto upcase = reinterpret_cast<Upcase>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlUpcaseUnicodeChar")));
    ASSERT_NE(upcase, nullptr);
    // Differences are gathered rather than failed one by one, so a single run shows the whole
    // extent of a wrong table.
    std::vector<std::uint32_t> differ;
    // The counter is wider than 16 bits because it must reach 0x10000 to stop; a WCHAR would wrap
    // to 0 and loop forever.
    for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
        if (UpcaseLikeWindows(unit) != upcase(static_cast<WCHAR>(unit)))
            differ.push_back(unit);
    }
    std::string shown;
    // The text stops at 40 entries, while the failure message still gives the full count.
    for (std::size_t i = 0; i < differ.size() && i < 40; ++i) {
        char hex[32];
        // An entry gives the unit, then ntdll's answer, then ours in brackets. With four digits
        // each that is 19 characters, well within the buffer.
        std::snprintf(hex, sizeof hex, "U+%04X->%04X(%04X) ", differ[i],
                      static_cast<unsigned>(upcase(static_cast<WCHAR>(differ[i]))),
                      UpcaseLikeWindows(differ[i]));
        shown += hex;
    }
    EXPECT_TRUE(differ.empty()) << differ.size() << " differ: " << shown;
}

struct NamePair {
    const char* name;
    const char* a;
    const char* b;
};

class NamesCompared : public ::testing::TestWithParam<NamePair> {};

// Reduces a comparison to -1, 0 or 1, so that two functions can agree on the order without
// returning the same number.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST_P(NamesCompared, AsCompareStringOrdinalIgnoringCase) {
    const NamePair& c = GetParam();
    const std::wstring a = Wide(c.a), b = Wide(c.b);
    // CompareStringOrdinal returns 1, 2 or 3 for less, equal or greater; taking away CSTR_EQUAL,
    // which is 2, centres that on zero.
    const int windows = CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                             static_cast<int>(b.size()), TRUE) -
                        CSTR_EQUAL;
    EXPECT_EQ(Sign(CompareNamesLikeWindows(c.a, c.b)), Sign(windows));
}

// Rows hold no expected result, since Windows gives it at run time. "_a" against "Za" tells
// upcasing from downcasing: '_' (0x5F) comes after 'Z' (0x5A) but before 'z' (0x7A). BeyondTheBmp
// needs UTF-16 order: U+1F693 starts with the surrogate 0xD83D, below 0xE000, though its code
// point is higher. The split literals keep a hex escape from swallowing the 'c' or 'C' that
// follows.
INSTANTIATE_TEST_SUITE_P(
    Names, NamesCompared,
    ::testing::Values(NamePair{"ModLoader", "modloader", "ModLoader"},
                      NamePair{"MODLOADER", "modloader", "MODLOADER"},
                      NamePair{"Cyrillic", "\xD0\x9C\xD0\xBE\xD0\xB4",
                               "\xD0\x9C\xD0\x9E\xD0\x94"},                      // Мод, МОД
                      NamePair{"Greek", "\xCE\xB5\xCE\xBB", "\xCE\x95\xCE\x9B"}, // ελ, ΕΛ
                      NamePair{"DottedCapitalI", "\xC4\xB0", "i"},               // İ, i
                      NamePair{"DotlessI", "\xC4\xB1", "I"},                     // ı, I
                      NamePair{"SharpS", "\xC3\x9F", "SS"},                      // ß
                      NamePair{"LatinOne",
                               "pol\xC3\xAD"
                               "cia",
                               "POL\xC3\x8D"
                               "CIA"}, // polícia
                      NamePair{"UnderscoreAfterLetters", "_a", "Za"},
                      NamePair{"Shorter", "Cop", "Cops"},
                      NamePair{"BeyondTheBmp", "\xF0\x9F\x9A\x93", "\xEE\x80\x80"}, // 🚓, U+E000
                      NamePair{"Digits", "Strobara (1).asi", "Strobara.asi"}),
    RowName());

// The Linux checker sorts a folder as Windows lists it: the loaders take the
// plug-ins in that order.
TEST(NameCase, SortsAFolderAsFindFirstFileListsIt) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::wstring folder = std::wstring(temp) + L"strobara-name-order";
    CreateDirectoryW(folder.c_str(), nullptr);
    // Deliberately unsorted, with near neighbours: "Strobara (1).asi" comes before "Strobara.asi"
    // because a space (0x20) is below '.' (0x2E), and "10" before "9" because digits compare as
    // characters, not as numbers.
    const std::vector<std::string> names = {"Zed",
                                            "alpha",
                                            "Echo",
                                            "_under",
                                            "Strobara (1).asi",
                                            "Strobara.asi",
                                            "strobara_old.asi",
                                            "b",
                                            "\xD0\x9C\xD0\xBE\xD0\xB4",
                                            "\xCE\xB1",
                                            "\xC3\xA9t\xC3\xA9",
                                            "E",
                                            "~tilde",
                                            "[x]",
                                            "1",
                                            "10",
                                            "9"};
    for (const std::string& name : names) {
        const std::wstring path = folder + L"\\" + Wide(name);
        // Only the names matter, so each file stays empty and its handle is closed at once; a
        // handle left open without sharing would make the later deletion fail.
        CloseHandle(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    std::vector<std::string> listed;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    // FindFirstFileW has already filled in the first entry, so the body must run before
    // FindNextFileW overwrites it.
    do {
        const std::string name = Narrow(found.cFileName);
        if (name != "." && name != "..")
            listed.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The files go first because RemoveDirectoryW removes only an empty folder. This happens
    // before the comparison, so a mismatch leaves nothing behind.
    for (const std::string& name : names)
        DeleteFileW((folder + L"\\" + Wide(name)).c_str());
    RemoveDirectoryW(folder.c_str());

    std::vector<std::string> sorted = names;
    // Testing for less than zero gives the strict order std::sort requires: names that compare
    // equal are not before each other.
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return CompareNamesLikeWindows(a, b) < 0;
    });
    // FindFirstFileW does no sorting itself; the order is the file system's, so this relies on a
    // temp folder on one that lists by name, as NTFS does.
    EXPECT_EQ(sorted, listed);
}

} // namespace
