// Mod Loader's rules on their own: wildcards, values, the ini dialect, the
// profiles and the command line. Built into the tests in Wine and into the native
// sanitized tests, so both builds of the rules answer alike.

#include "ModLoaderCases.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Wildcards : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(Wildcards, MatchAsModLoaderMatches) {
    const WildcardCase& c = GetParam();
    EXPECT_EQ(ModLoaderMatch(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
}

INSTANTIATE_TEST_SUITE_P(ModLoader, Wildcards, ::testing::ValuesIn(WildcardCases), RowName());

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

class Selections : public ::testing::TestWithParam<SelectionCase> {};

const char* LoadedModule = nullptr;

bool Loaded(const std::string& name) {
    return LoadedModule != nullptr && name == LoadedModule;
}

TEST_P(Selections, LeaveTheseModsOn) {
    const SelectionCase& c = GetParam();
    std::vector<ModLoaderIni> profiles;
    for (const std::string& file : c.profiles)
        profiles.push_back(ParseModLoaderIni(file));
    GameStart start;
    start.arguments = c.arguments;
    start.moduleLoaded = Loaded;
    LoadedModule = c.loadedModule;
    const ModSelection selection(ParseModLoaderIni(c.ini), profiles, start);
    EXPECT_EQ(selection.ProfileName(), c.profile);
    for (const auto& [mod, reason] : c.mods) {
        const ModChoice choice = selection.Mod(mod);
        EXPECT_EQ(choice.verdict == ModVerdict::On ? "" : PassedOverReason(choice, mod), reason)
            << mod;
    }
}

INSTANTIATE_TEST_SUITE_P(ModLoader, Selections, ::testing::ValuesIn(SelectionCases), RowName());

class IgnoredFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(IgnoredFiles, MatchTheirPathOrName) {
    const FileCase& c = GetParam();
    const std::string ini = std::string("[Profiles.Default.IgnoreFiles]\n") + c.ignoreFiles + "\n";
    const ModSelection selection(ParseModLoaderIni(ini), {}, GameStart{});
    EXPECT_EQ(selection.File(c.pathInMod).verdict == ModVerdict::FileIgnored, c.ignored);
}

INSTANTIATE_TEST_SUITE_P(ModLoader, IgnoredFiles, ::testing::ValuesIn(FileCases), RowName());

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
