// Mod Loader's rules on their own: wildcards, values, the ini dialect, the
// profiles and the command line. Built into the tests in Wine and into the native
// sanitized tests, so both builds of the rules answer alike.

#include "ModLoaderCases.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs
#endif

namespace {

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchAsModLoaderMatches) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(ModLoaderMatch(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
}

INSTANTIATE_TEST_SUITE_P(ModLoader, Wildcards, ::testing::ValuesIn(WildcardCases), RowName());

// Mod Loader's matcher as its code reads, with no bound: it tries every split at
// every star, swapping pattern and text at each. Short strings only.
bool ModLoadersOwnMatch(const std::string& pattern, std::size_t i, const std::string& text,
                        std::size_t j) {
    for (; i < pattern.size(); ++i, ++j) {
        if (pattern[i] == '*') {
            bool spans = pattern.rfind('\\', i) == std::string::npos;
            if (i + 1 < pattern.size() && pattern[i + 1] == '*') {
                spans = true;
                ++i;
            }
            if (i + 1 == pattern.size())
                return true;
            for (std::size_t k = j; k <= text.size(); ++k) {
                if (ModLoadersOwnMatch(text.substr(k), 0, pattern.substr(i + 1), 0))
                    return true;
                if (k < text.size() && text[k] == '\\' && !spans)
                    return false;
            }
            return false;
        }
        if (j >= text.size() || (pattern[i] == '?' ? text[j] == '\\' : pattern[i] != text[j]))
            return false;
    }
    return j == text.size();
}

// Names with stars and question marks too, as Wine lists them: every answer is
// the one Mod Loader's own matcher gives.
TEST(Wildcard, AnswersAsModLoadersOwnMatcherOnNamesOfWildcards) {
    const char alphabet[] = {'a', 'b', '*', '?', '\\'};
    unsigned seed = 2027;
    const auto random = [&](std::size_t longest) {
        seed = seed * 1103515245 + 12345;
        std::string made((seed >> 16) % (longest + 1), 'a');
        for (char& c : made) {
            seed = seed * 1103515245 + 12345;
            c = alphabet[(seed >> 16) % sizeof alphabet];
        }
        // As the rules keep them: no separator at the end.
        while (!made.empty() && made.back() == '\\')
            made.pop_back();
        return made;
    };
    for (int n = 0; n < 300000; ++n) {
        const std::string pattern = random(n % 3 == 0 ? 12 : 9);
        const std::string text = random(n % 3 == 1 ? 12 : 9);
        ASSERT_EQ(ModLoaderMatch(pattern, text), ModLoadersOwnMatch(pattern, 0, text, 0))
            << "[" << pattern << "] ~ [" << text << "]";
    }
}

// Where Mod Loader's own matcher runs for longer than the game has: the answer
// comes at once all the same, for every pattern of a long settings file.
TEST(Wildcard, StarsAgainstANameOfStarsTakeNoTime) {
    std::string name;
    for (int i = 0; i < 12; ++i)
        name += "a*";
    name += std::string(60, 'a') + "1";
    for (int n = 0; n < 2000; ++n) {
        char tail[16];
        std::snprintf(tail, sizeof tail, "b%06d", n);
        EXPECT_FALSE(ModLoaderMatch(std::string("a*a*a*a*a*a*a*a*a*a*") + tail, name));
    }
}

class Values : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Values, ReadAsModLoaderReadsThem) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(ModLoaderBool(c.text), c.asBool) << '"' << c.text << '"';
    EXPECT_EQ(ModLoaderInteger(c.text), c.asInteger) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(ModLoader, Values, ::testing::ValuesIn(ValueCases), RowName());

TEST(ModLoaderIniDialect, CommentsSectionsKeysAndLongLines) {
    const std::string bytes = "\xEF\xBB\xBF"
                              "top = before any section\n"
                              "; a comment\n"
                              "  [ Section ]  ; after it\n"
                              "key = value ; comment\n"
                              "key = second, not kept\n"
                              "#hash = not a comment\n"
                              "no equals sign\n"
                              "a = b = c\r\n"
                              "[Section]\n"
                              "merged = yes\n"
                              "long = " +
                              std::string(3000, 'v') + "\n";
    const ModLoaderIni ini = ParseModLoaderIni(bytes);
    const std::map<std::string, std::string> section = ini.sections.at("Section");
    EXPECT_EQ(ini.sections.at("").at("top"), "before any section");
    EXPECT_EQ(section.at("key"), "value");
    EXPECT_EQ(section.at("#hash"), "not a comment");
    EXPECT_EQ(section.at("no equals sign"), "");
    EXPECT_EQ(section.at("a"), "b = c");
    EXPECT_EQ(section.at("merged"), "yes");
    // Cut at 2047 bytes, "long = " and all.
    EXPECT_EQ(section.at("long"), std::string(2047 - 7, 'v'));
    // Read piece by piece as a file comes, lines cut across the pieces, it reads
    // the same.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{2048}}) {
        ModLoaderIniParser parser;
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            parser.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
        EXPECT_EQ(parser.Finish().sections, ini.sections) << "pieces of " << piece;
    }
}

// However the bytes come in pieces (the module reads 64 KiB at a time), the file
// reads as it does whole: lines, CR LF, lone CRs, Ctrl-Z and the 2,047-byte cut
// falling on either side of a piece's end.
TEST(ModLoaderIniDialect, ReadInPiecesAsWhole) {
    const std::string inputs[] = {
        "[Profiles.Default.IgnoreMods]\r\ncop\r\ntaxi\n;note\r\n[Folder.Config]\nProfile="
        "Default\r\n",
        "a=1\rb=2\r\r\nc=3\r",
        "k=v\x1A"
        "after=1\n",
        std::string(2046, 'a') + "\r\n" + std::string(2047, 'b') + "\nc=1\n" +
            std::string(2045, 'd') + "=\r\r\n",
        "\xEF\xBB\xBF[S]\n\xEF\xBB\xBFkey=value\n",
    };
    for (const std::string& bytes : inputs) {
        const ModLoaderIni whole = ParseModLoaderIni(bytes);
        for (std::size_t piece = 1; piece <= 9; ++piece) {
            for (const std::size_t first : {std::size_t{0}, std::size_t{1}, std::size_t{2046},
                                            std::size_t{2047}, std::size_t{2048}}) {
                ModLoaderIniParser parser;
                std::size_t at = std::min(first, bytes.size());
                parser.Feed(bytes.data(), at);
                for (; at < bytes.size(); at += piece)
                    parser.Feed(bytes.data() + at, std::min(piece, bytes.size() - at));
                EXPECT_EQ(parser.Finish().sections, whole.sections)
                    << "pieces of " << piece << " after " << first << ": " << bytes.substr(0, 30);
            }
        }
    }
}

#ifdef _WIN32
// Mod Loader reads its files with the C runtime's fgets in text mode: the pieces
// it gets are held to msvcrt's own, each made a key of its own.
TEST(ModLoaderIniDialect, LinesAsTextModeFgetsReadsThem) {
    const std::string long2047(2047, 'a');
    const std::string inputs[] = {
        "one\ntwo\n",
        "crlf\r\nends\r\n",
        "lone\rcarriage\rreturns\n",
        "a return at the end\r",
        "before\x1A"
        "after\n",
        "\x1A",
        long2047 + "\nnext\n",
        long2047 + "b\nnext\n",
        std::string(2046, 'c') + "\r\nnext\n",
        std::string(5000, 'd') + "tail\n",
        "x\n\xEF\xBB\xBF"
        "marked\n",
    };
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(bytes.substr(0, 40));
        const char* const path = "text-mode.ini";
        std::FILE* file = std::fopen(path, "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        file = std::fopen(path, "rt");
        ASSERT_NE(file, nullptr);
        std::map<std::string, std::string> pieces;
        char line[2048];
        while (std::fgets(line, sizeof line, file) != nullptr) {
            std::string piece = line;
            if (piece.compare(0, 3, "\xEF\xBB\xBF") == 0)
                piece.erase(0, 3);
            while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
                piece.pop_back();
            if (!piece.empty())
                pieces.emplace(piece, "");
        }
        std::fclose(file);
        std::remove(path);
        EXPECT_EQ(ParseModLoaderIni(bytes).sections[""], pieces);
    }
}

// Mod Loader splits the game's command line with CommandLineToArgvW: Strobara's
// split is held to it on a table of quoting, backslash and program-name cases,
// and on thousands of lines made of the characters that matter.
std::vector<std::string> SplitByWindows(const std::string& line) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t wide[512] = {};
    MultiByteToWideChar(CP_UTF8, 0, line.c_str(), -1, wide, 512);
    wchar_t** argv = CommandLineToArgvW(wide, &count);
    for (int i = 1; argv != nullptr && i < count; ++i) {
        char utf8[1024] = {};
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, utf8, sizeof utf8, nullptr, nullptr);
        arguments.push_back(utf8);
    }
    LocalFree(argv);
    return arguments;
}

TEST(GameCommandLine, SplitAsCommandLineToArgvWSplitsIt) {
    const char* const lines[] = {
        "gta_sa.exe",
        "gta_sa.exe -mod Cop",
        "\"C:\\g\\gta_sa.exe\"-mod Cop",
        "\"C:\\Games\\GTA San Andreas\\gta_sa.exe\" -mod Cop",
        "\"C:\\g\\gta_sa.exe\"\"-mod\" Cop",
        "C:\\g\\gta_sa.exe\"quoted\" -mod Cop",
        "gta_sa.exe  -mod   \"Police Cars\"  -nomods",
        "gta_sa.exe a\\\\\"b c\" d\\e",
        "gta_sa.exe \\\"quoted\\\"",
        "gta_sa.exe \"\"",
        "gta_sa.exe \"a\"\"b\"",
        "gta_sa.exe \"a\"\"\"b\"",
        "gta_sa.exe \"unclosed",
        "gta_sa.exe \\\\",
        "gta_sa.exe\t-mod\tCop",
        " gta_sa.exe -mod Cop",
        "\"\" -mod Cop",
        "\"gta_sa.exe -mod Cop",
        "gta_sa.exe -mod Pol\xC3\xAD"
        "cia",
    };
    for (const char* line : lines)
        EXPECT_EQ(SplitCommandLine(line), SplitByWindows(line)) << line;
    // Lines of the characters the rules turn on, in every arrangement a short
    // line can hold.
    const char alphabet[] = {'a', ' ', '\t', '"', '\\', '-'};
    unsigned seed = 12345;
    for (int i = 0; i < 5000; ++i) {
        std::string line;
        seed = seed * 1103515245 + 12345;
        const int length = 1 + static_cast<int>((seed >> 16) % 14);
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245 + 12345;
            line += alphabet[(seed >> 16) % sizeof alphabet];
        }
        ASSERT_EQ(SplitCommandLine(line), SplitByWindows(line)) << "[" << line << "]";
    }
}

// Against msvcrt's strtol, whose long has 32 bits as Mod Loader's has.
TEST(ModLoaderValues, IntegersAsStrtolReadsThem) {
    for (const ValueCase& c : ValueCases)
        EXPECT_EQ(ModLoaderInteger(c.text), std::strtol(c.text, nullptr, 0)) << c.text;
}
#endif

class Selections : public ::testing::TestWithParam<SelectionCase> {};

const char* LoadedModule = nullptr;

bool Loaded(const void*, const std::string& name) {
    return LoadedModule != nullptr && name == LoadedModule;
}

// The case's settings read whole, or keeping only what can name the mods present.
void ExpectTheCase(const SelectionCase& c, const PresentMods* present) {
    const auto parse = [present](const std::string& bytes) {
        return present != nullptr ? ParseModLoaderIni(bytes, *present) : ParseModLoaderIni(bytes);
    };
    std::vector<ModLoaderIni> profiles;
    for (const std::string& file : c.profiles)
        profiles.push_back(parse(file));
    GameStart start;
    start.arguments = c.arguments;
    start.moduleLoaded = Loaded;
    LoadedModule = c.loadedModule;
    const ModSelection selection(parse(c.ini), profiles, start, c.file);
    EXPECT_EQ(selection.ProfileName(), c.profile);
    for (const auto& [mod, reason] : c.mods) {
        const ModChoice choice = selection.Mod(mod);
        EXPECT_EQ(choice.verdict == ModVerdict::On ? "" : PassedOverReason(choice, mod), reason)
            << mod;
    }
    for (const auto& [mod, priority] : c.priorities)
        EXPECT_EQ(selection.Priority(mod), priority) << mod;
}

TEST_P(Selections, LeaveTheseModsOn) {
    ExpectTheCase(GetParam(), nullptr);
}

// Read keeping only the entries that can name the mods present: every answer the
// same.
TEST_P(Selections, TheSameWithOnlyTheEntriesForTheModsPresent) {
    const SelectionCase& c = GetParam();
    PresentMods present;
    for (const auto& [mod, reason] : c.mods)
        present.Add(mod);
    for (const auto& [mod, priority] : c.priorities)
        present.Add(mod);
    ExpectTheCase(c, &present);
}

// Entries that name no mod present by their name alone are not kept, nor any
// Mod Loader never reads.
TEST(PresentMods, KeepOnlyWhatCanNameThem) {
    PresentMods present;
    present.Add("Cop");
    const struct {
        const char* section;
        const char* key;
        bool kept;
    } rows[] = {
        {"Profiles.Default.IgnoreMods", "COP", true},
        {"Profiles.Default.IgnoreMods", "cop/", true},
        {"Profiles.Default.IgnoreMods", "taxi", false},
        {"Profiles.Default.IgnoreMods", "*axi", true},
        {"Profiles.Default.IgnoreMods", "t?xi", true},
        {"Profiles.Night.ExclusiveMods", "taxi", false},
        {"Profiles.Night.IncludeMods", "taxi", false},
        {"Profiles.Night.Priority", "taxi", false},
        {"Profiles.Night.Priority", "cop", true},
        {"Profiles.Night.Priority", "t*", false},
        {"Profiles.Night.IgnoreFiles", "taxi", true},
        {"Profiles.Night.Config", "taxi", false},
        {"Profiles.Night.Config", "PARENTS", true},
        {"Profiles.Night.Config", "ignoreallfiles", true},
        {"Profiles.Night.Config", "UseIfModule", true},
        {"Profiles.Night.Sounds", "cop", false},
        {"IgnoreMods", "taxi", false},
        {"INCLUDE_MODS", "taxi", false},
        {"Priority", "taxi", false},
        {"PRIORITY", "taxi", true},
        {"Folder.Config", "Profile", true},
        {"Folder.Config", "profile", false},
        {"Profiles.A.B.IgnoreMods", "cop", false},
        {"Profiles.$A.IgnoreMods", "cop", false},
        {"Mods", "cop", false},
        {"", "cop", false},
        {"CONFIG", "Anything", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(present.Keeps(row.section, row.key), row.kept) << row.section << " " << row.key;
}

// IgnoreFiles entries, once the endings of the files asked about are known: a
// wildcard may name any, a plain name only the file it is.
TEST(PresentMods, KeepTheIgnoredFilesThatCanNameAFileAsked) {
    PresentMods present;
    present.AskFilesEndingIn(".strobara");
    present.AskFilesEndingIn(".asi");
    const struct {
        const char* section;
        const char* key;
        bool kept;
    } rows[] = {
        {"Profiles.Default.IgnoreFiles", "readme.txt", false},
        {"Profiles.Default.IgnoreFiles", "Cop.STROBARA", true},
        {"Profiles.Default.IgnoreFiles", "data/cop.strobara/", true},
        {"Profiles.Default.IgnoreFiles", "Strobara.ASI", true},
        {"Profiles.Default.IgnoreFiles", "strobara", false},
        {"Profiles.Default.IgnoreFiles", "*.txt", true},
        {"Profiles.Default.IgnoreFiles", "data\\?", true},
        {"IgnoreFiles", "readme.txt", false},
        {"EXCLUDE_FILES", "readme.txt", false},
        {"EXCLUDE_FILES", "cop.strobara", true},
        {"Profiles.Default.IgnoreMods", "cop.strobara", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(present.Keeps(row.section, row.key), row.kept) << row.section << " " << row.key;
}

INSTANTIATE_TEST_SUITE_P(ModLoader, Selections, ::testing::ValuesIn(SelectionCases), RowName());

// Parents linked as Mod Loader links them, against a walk that asks of every link,
// in load order, whether the parent reaches the child already: on random webs of
// profiles (names unknown, given twice, the profile itself), the profiles the
// chosen one inherits from are those the walk finds. A mod kept exclusive by each
// profile tells which those are.
TEST(ParentsLinks, RefusedWhereALinkByLinkWalkRefusesThem) {
    std::srand(4711);
    for (int round = 0; round < 300; ++round) {
        const int count = 2 + std::rand() % 24;
        const auto name = [](int i) { return "p" + std::to_string(i); };
        std::vector<std::vector<int>> named(static_cast<std::size_t>(count));
        std::string ini;
        for (int p = 0; p < count; ++p) {
            std::string parents;
            const int links = std::rand() % 6;
            for (int k = 0; k < links; ++k) {
                const int to = std::rand() % (count + 2); // beyond count: no such profile
                parents += (k > 0 ? "," : "") + (to < count ? name(to) : "nobody");
                if (to < count)
                    named[static_cast<std::size_t>(p)].push_back(to);
            }
            ini += "[Profiles." + name(p) + ".Config]\nParents=" + parents + "\n[Profiles." +
                   name(p) + ".ExclusiveMods]\nmod" + std::to_string(p) + "\n";
        }
        const int chosen = std::rand() % count;
        ini += "[Folder.Config]\nProfile=" + name(chosen) + "\n";

        // The walk: profiles load in the order of their names' bytes.
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int p = 0; p < count; ++p)
            order[static_cast<std::size_t>(p)] = p;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return name(a) < name(b); });
        std::vector<std::vector<int>> links(static_cast<std::size_t>(count));
        const auto reaches = [&](int from, int to) {
            std::vector<bool> seen(static_cast<std::size_t>(count));
            std::vector<int> waiting = {from};
            while (!waiting.empty()) {
                const int at = waiting.back();
                waiting.pop_back();
                if (at == to)
                    return true;
                for (const int next : links[static_cast<std::size_t>(at)]) {
                    if (!seen[static_cast<std::size_t>(next)]) {
                        seen[static_cast<std::size_t>(next)] = true;
                        waiting.push_back(next);
                    }
                }
            }
            return false;
        };
        for (const int child : order) {
            std::vector<int>& made = links[static_cast<std::size_t>(child)];
            for (const int parent : named[static_cast<std::size_t>(child)]) {
                if (parent != child && std::find(made.begin(), made.end(), parent) == made.end() &&
                    !reaches(parent, child))
                    made.push_back(parent);
            }
        }

        std::vector<std::string> mods;
        for (int p = 0; p < count; ++p)
            mods.push_back("mod" + std::to_string(p));
        const ModSelection selection(ParseModLoaderIni(ini), {}, GameStart{},
                                     SettingsFile::ModloaderIni, mods);
        for (int p = 0; p < count; ++p) {
            const bool inherited = p == chosen || reaches(chosen, p);
            EXPECT_EQ(selection.Mod(mods[static_cast<std::size_t>(p)]).verdict == ModVerdict::On,
                      inherited)
                << "round " << round << ", " << name(chosen) << " and " << name(p) << "\n"
                << ini;
        }
    }
}

class IgnoredFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(IgnoredFiles, MatchTheirPathOrName) {
    const FileCase& c = GetParam();
    const std::string ini = std::string("[Profiles.Default.IgnoreFiles]\n") + c.ignoreFiles + "\n";
    const ModSelection selection(ParseModLoaderIni(ini), {}, GameStart{});
    EXPECT_EQ(selection.File(c.pathInMod).verdict == ModVerdict::FileIgnored, c.ignored);
}

// The same, keeping only the entries that can name a file whose use is asked: among
// other entries that name none (millions of them must cost nothing), each case's
// answers as before.
TEST_P(IgnoredFiles, TheSameWithOnlyTheEntriesForTheFilesAsked) {
    const FileCase& c = GetParam();
    PresentMods present;
    present.AskFilesEndingIn(".strobara");
    present.AskFilesEndingIn(".asi");
    const std::string ini = std::string("[Profiles.Default.IgnoreFiles]\nreadme.txt\n") +
                            c.ignoreFiles + "\ndata\\cop.txt\n";
    const ModSelection selection(ParseModLoaderIni(ini, present), {}, GameStart{});
    EXPECT_EQ(selection.File(c.pathInMod).verdict == ModVerdict::FileIgnored, c.ignored);
}

INSTANTIATE_TEST_SUITE_P(ModLoader, IgnoredFiles, ::testing::ValuesIn(FileCases), RowName());

// IgnoreFiles in two cases: the later by its bytes stands in for the earlier, in
// either order in the file.
TEST(IgnoredFilesInTwoCases, TheLaterSectionStandsIn) {
    const struct {
        const char* ini;
        bool oldIgnored, newIgnored;
    } cases[] = {
        {"[Profiles.Default.IgnoreFiles]\nold.strobara\n[Profiles.default.IgnoreFiles]\n"
         "new.strobara\n",
         false, true},
        {"[Profiles.default.IgnoreFiles]\nnew.strobara\n[Profiles.Default.IgnoreFiles]\n"
         "old.strobara\n",
         false, true},
        {"[Profiles.DEFAULT.IgnoreFiles]\nnew.strobara\n[Profiles.Default.IgnoreFiles]\n"
         "old.strobara\n",
         true, false},
    };
    for (const auto& c : cases) {
        const ModSelection selection(ParseModLoaderIni(c.ini), {}, GameStart{});
        EXPECT_EQ(selection.File("old.strobara").verdict == ModVerdict::FileIgnored, c.oldIgnored)
            << c.ini;
        EXPECT_EQ(selection.File("new.strobara").verdict == ModVerdict::FileIgnored, c.newIgnored)
            << c.ini;
    }
}

// As CommandLineToArgvW splits: the program's name first (backslashes as they
// are), then quotes and backslashes before quotes.
TEST(GameCommandLine, SplitAsWindowsSplitsIt) {
    const struct {
        const char* line;
        std::vector<std::string> arguments;
    } cases[] = {
        {"gta_sa.exe", {}},
        {"\"C:\\Games\\GTA San Andreas\\gta_sa.exe\" -mod Cop", {"-mod", "Cop"}},
        {"gta_sa.exe  -mod   \"Police Cars\"  -nomods", {"-mod", "Police Cars", "-nomods"}},
        {"gta_sa.exe a\\\\\"b c\" d\\e", {"a\\b c", "d\\e"}},
        {"gta_sa.exe \\\"quoted\\\"", {"\"quoted\""}},
        {"gta_sa.exe \"\"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

} // namespace
