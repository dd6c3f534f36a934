// Two checks in one process, of two games with their own code pages and command
// lines, in either order and interleaved: each gives the report it gives alone.
// No part of one check may reach the other.

#include "FileCheck.h"
#include "Install.h"
#include "StartingGame.h"
#include "strobara/ModLoader.h"

#include "../OneRead.h"
#include "../check/Install.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One game, and what the player tells of its start.
struct Checked {
    std::string folder;
    CheckOptions options;
};

// The two games: each decides on what the other would change. The first's profile
// comes from a UseIfModule naming a DLL its executable imports, and its names are
// judged in Cyrillic; the second's from -modprof on its command line, its names
// judged in the Western alphabet.
struct TwoGames : ::testing::Test {
    void SetUp() override {
        char folder[] = "/tmp/strobara-two-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        install::TheSources().module = STROBARA_CROSS_BUILD "/module/Strobara.asi";
        install::TheSources().fixtures = STROBARA_CROSS_BUILD "/fixtures";
        const std::string ini = "[Profiles.Night.Config]\nUseIfModule=d3d9.dll\n"
                                "[Profiles.Night.IgnoreMods]\ncop\n"
                                "[Profiles.Race.IgnoreMods]\ntaxi\n";
        const std::vector<install::File> mods = {
            {"Strobara.asi", install::Module()},
            {"Strobara.dat", "420\n"},
            {"modloader.asi", ""},
            {"modloader/modloader.ini", ini},
            {"modloader/Cop/cop.strobara", "15001\n"},
            {"modloader/Taxi/taxi.strobara", "15002\n"},
            {"modloader/Полиция/a.strobara", "15003\n"},
            {"modloader/Polícia/a.strobara", "15004\n"},
        };
        first.folder = dir + "/first";
        second.folder = dir + "/second";
        ASSERT_EQ("", install::Write(install::Game(mods), first.folder));
        ASSERT_EQ("", install::Write(install::Game(mods), second.folder));
        first.options.codePage = 1251;
        second.options.codePage = 1252;
        second.options.gameArguments = {"-modprof", "Race"};
        second.options.gameArgumentsGiven = true;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    static std::string Report(const Checked& game) {
        std::FILE* out = std::tmpfile();
        static_cast<void>(ReportInstall(game.folder, game.options, out));
        return ReadBack(out);
    }

    std::string dir;
    Checked first, second;
};

TEST_F(TwoGames, EachGivesTheReportItGivesAlone) {
    const std::string firstAlone = Report(first);
    const std::string secondAlone = Report(second);
    // What each must decide for itself, so that the two reports can't agree by
    // chance.
    EXPECT_NE(firstAlone.find("Mod Loader has Cop switched off (IgnoreMods in profile Night)"),
              std::string::npos)
        << firstAlone;
    EXPECT_NE(firstAlone.find("adds 15002"), std::string::npos) << firstAlone;
    EXPECT_NE(firstAlone.find("adds 15003"), std::string::npos) << firstAlone;
    EXPECT_EQ(firstAlone.find("adds 15004"), std::string::npos) << firstAlone;
    EXPECT_NE(secondAlone.find("Mod Loader has Taxi switched off (IgnoreMods in profile Race)"),
              std::string::npos)
        << secondAlone;
    EXPECT_NE(secondAlone.find("adds 15001"), std::string::npos) << secondAlone;
    EXPECT_NE(secondAlone.find("adds 15004"), std::string::npos) << secondAlone;
    EXPECT_EQ(secondAlone.find("adds 15003"), std::string::npos) << secondAlone;

    // The other order, and each twice.
    EXPECT_EQ(Report(second), secondAlone);
    EXPECT_EQ(Report(first), firstAlone);
    EXPECT_EQ(Report(first), firstAlone);
    EXPECT_EQ(Report(second), secondAlone);

    // Interleaved: both games built, then asked and told in the other order.
    const auto firstGame = StartingGameOf(first.folder, true, first.options);
    const auto secondGame = StartingGameOf(second.folder, true, second.options);
    const InstallFindings secondFound = FindInstall(*secondGame);
    const InstallFindings firstFound = FindInstall(*firstGame);
    std::FILE* secondOut = std::tmpfile();
    std::FILE* firstOut = std::tmpfile();
    PrintInstall(secondFound, secondOut);
    PrintInstall(firstFound, firstOut);
    EXPECT_EQ(ReadBack(firstOut), firstAlone);
    EXPECT_EQ(ReadBack(secondOut), secondAlone);
}

// A file check between the two asks of the other game: its own options, its own
// answer.
TEST_F(TwoGames, AFileCheckBetweenThemIsItsOwn) {
    const std::string list = second.folder + "/modloader/Taxi/taxi.strobara";
    const auto ask = [&](const Checked& game) {
        std::FILE* out = std::tmpfile();
        const int code = CheckAsked({list}, game.options, out);
        return std::to_string(code) + ReadBack(out);
    };
    // With the second game's options its list is switched off by -modprof Race; with
    // the first's, it is read.
    const std::string alone = ask(second);
    EXPECT_NE(alone.find("Mod Loader has Taxi switched off"), std::string::npos) << alone;
    static_cast<void>(Report(first));
    const std::string withFirstsOptions = ask(first);
    EXPECT_NE(withFirstsOptions.find("Strobara will add 1 model number from"), std::string::npos)
        << withFirstsOptions;
    EXPECT_EQ(ask(second), alone);
    static_cast<void>(Report(first));
    EXPECT_EQ(ask(first), withFirstsOptions);
}

} // namespace
