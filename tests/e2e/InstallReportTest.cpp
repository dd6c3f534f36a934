// The install report on a game folder: it never waits when its output is
// redirected, and it reads the game's executable with the module's marks.

#include "../TableRows.h"
#include "GameProcess.h"

namespace {

// The install report in a game folder, output redirected as a script would: it
// ends at once, and says what it found.
TEST(InstallReport, WithItsOutputRedirectedNeverWaits) {
    GameFolder game;
    game.MakeFolder("scripts");
    game.PutModuleWith("420\n", "scripts");
    game.PutFixture("ual", "dinput8.dll");
    const GameRun check = game.RunCheckerOn({}, 20000);
    EXPECT_FALSE(check.timedOut);
    // The stand-in game imports no dinput8.dll: the report can't promise the load.
    EXPECT_EQ(check.exitCode, 1u) << check.output;
    EXPECT_TRUE(check.HasLine("Loader: dinput8.dll is Ultimate ASI Loader 9.7.2")) << check.output;
    EXPECT_TRUE(check.HasLine("Loader: gta_sa.exe does not load dinput8.dll itself: it runs only "
                              "if another program or plug-in loads it"))
        << check.output;
    EXPECT_TRUE(check.HasLine("Strobara will load 1 model number from scripts\\Strobara.dat"))
        << check.output;
    EXPECT_EQ(check.output.find("Press Enter"), std::string::npos) << check.output;
}

// dinput8.ini as the profile calls read it: past its first mebibyte, a header
// without its bracket, a NUL in a value, a name of two brackets.
TEST(InstallReport, ReadsTheLoadersIniAsTheProfileCallsDo) {
    const std::string off = "is not loaded: Ultimate ASI Loader's LoadPlugins is 0";
    const struct {
        const char* name;
        std::string ini;
        bool pluginsOff;
    } rows[] = {
        {"PastTheFirstMebibyte",
         "[GlobalSets]\r\n" + std::string(1200 * 1024, ';') + "\r\nLoadPlugins=0\r\n", true},
        {"AHeaderWithoutItsBracket", "[GlobalSets\r\nLoadPlugins=0\r\n", false},
        {"ANulInAValue",
         std::string("[GlobalSets]\r\nLoadPlugins=\0"
                     "0\r\n",
                     29),
         false},
        {"ANameOfTwoBrackets", "[GlobalSets]]\r\nLoadPlugins=0\r\n", false},
        {"TheKeyAsItIs", "[GlobalSets]\r\nLoadPlugins=0\r\n", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameFolder game("host.exe", row.name);
        game.PutModuleWith("420\n");
        game.PutFixture("ual", "dinput8.dll");
        game.Put("dinput8.ini", row.ini);
        const GameRun check = game.RunCheckerOn({}, 60000);
        EXPECT_EQ(check.output.find(off) != std::string::npos, row.pluginsOff) << check.output;
    }
}

// The game's executable as the install report reads it from the disk: the
// stand-in game's variants carry each release mark.
struct ExeCase {
    const char* name;
    const char* host;
    std::string replaced; // bytes put in place of the executable; "" keeps it
    std::size_t keep;     // only so many of its bytes are kept; 0 keeps all
    unsigned long exitCode;
    std::string says;
};

class GameExecutable : public ::testing::TestWithParam<ExeCase> {};

TEST_P(GameExecutable, IsJudgedWithTheModulesMarks) {
    const ExeCase& c = GetParam();
    GameFolder game(c.host);
    game.PutModuleWith("420\n");
    if (!c.replaced.empty())
        game.Put("gta_sa.exe", c.replaced);
    if (c.keep > 0)
        game.Put("gta_sa.exe", game.Read("gta_sa.exe").substr(0, c.keep));
    const GameRun check = game.RunCheckerOn({}, 20000);
    EXPECT_EQ(check.exitCode, c.exitCode) << check.output;
    EXPECT_NE(check.LineStarting("Game: gta_sa.exe").find(c.says), std::string::npos)
        << check.output;
}

INSTANTIATE_TEST_SUITE_P(
    Releases, GameExecutable,
    ::testing::Values(
        // No loader is there, so no exit code 0: the words tell the releases apart.
        ExeCase{"Us10", "host.exe", "", 0, 1, "is 1.0 US ("},
        ExeCase{"Us101", "host-101us.exe", "", 0, 1,
                "is 1.01 US. Strobara needs 1.0 US; this is 1.01 US"},
        ExeCase{"Eu101", "host-101eu.exe", "", 0, 1, "this is 1.01 EU"},
        ExeCase{"V30", "host-30.exe", "", 0, 1, "this is 3.0"},
        ExeCase{"LaterDigital", "host-digital.exe", "", 0, 1, "this is a later digital release"},
        ExeCase{"NoMark", "host-unmarked.exe", "", 0, 1, "is no release Strobara can tell apart"},
        ExeCase{"NotAnExecutable", "host.exe", "not an exe", 0, 1, "is not a Windows executable"},
        ExeCase{"OnlyTheDosStub", "host.exe", "MZ", 0, 1, "is cut short (2 bytes)"},
        ExeCase{"SectionsCutShort", "host.exe", "", 100000, 1, "is cut short (100,000 bytes)"}),
    RowName());

} // namespace
