// A second copy of Strobara when the shared registry holds no record of the first.

#include "../LogFile.h"
#include "../TableRows.h"
#include "GameProcess.h"

namespace {

using namespace logged;

// A second copy is refused even when the registry took no record of the first.
enum class NoRecord { FullHeap, ForeignBlock, AnotherGamesRegistry };

struct GuardCase {
    const char* name;
    NoRecord why;
    bool display; // under Xvfb: the box is read from its window
};

// Each reason, without a display and with one.
std::vector<GuardCase> GuardCases(bool display) {
    std::vector<GuardCase> cases = {
        {"FullHeap", NoRecord::FullHeap, display},
        {"ForeignBlock", NoRecord::ForeignBlock, display},
        {"AnotherGamesRegistry", NoRecord::AnotherGamesRegistry, display}};
    return cases;
}

class SecondCopy : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SecondCopy, IsRefusedWhenTheRegistryHoldsNoRecord) {
    const GuardCase& c = GetParam();
    GameFolder holder("host.exe", "holder");
    void* holding = nullptr;
    if (c.why == NoRecord::AnotherGamesRegistry) {
        holder.PutPeer();
        holding = holder.StartBackground(Join(
            {Peer("PeerJoin"), Peer("PeerAdd", "Other"), {"touch", "ready", "wait-file", "done"}}));
        ASSERT_TRUE(holder.WaitForFile("ready"));
    }

    GameFolder game;
    game.PutModuleWith("420\n");
    game.PutPeer();

    game.MakeFolder("scripts");
    game.PutModuleWith("438\n", "scripts");
    const Commands registry = c.why == NoRecord::FullHeap       ? Peer("PeerJoinFull")
                              : c.why == NoRecord::ForeignBlock ? Peer("PeerCreateForeign")
                                                                : Commands{};
    const GameRun run = game.Run(Join({c.display ? Commands{"watch-boxes"} : Commands{},
                                       registry,
                                       {"loaders"},
                                       Queries({"420", "438"})}));
    if (holding != nullptr) {
        holder.Put("done", "");
        EXPECT_EQ(GameFolder::FinishBackground(holding), 0u);
    }

    const auto loads = run.LinesStarting("load Strobara.asi");
    ASSERT_EQ(loads.size(), 2u) << run.output;
    EXPECT_EQ(loads[0], "load Strobara.asi ok");
    EXPECT_EQ(loads[1], "load Strobara.asi refused 1114");
    ExpectAnswers(run, {{420, 1}, {438, 0}}); // the first copy answers
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, RegistryWarning, Patched, Success}));
    EXPECT_FALSE(game.Has("scripts\\Strobara.log")) << "the second copy writes no log";
    if (c.display) {
        EXPECT_EQ(run.LinesStarting("box-caption"), Commands{"box-caption Strobara"}) << run.output;
        EXPECT_EQ(run.LinesStarting("box-button"), Commands{"box-button OK"}) << run.output;
        EXPECT_TRUE(run.HasLine(DuplicateBoxText)) << run.output;
    }
}

// A first copy whose load is refused releases its claim: the copy after it loads
// as the first, with no box, and the checker says which copy works and what to do
// with the other.
TEST(SecondCopy, LoadsWithoutABoxAfterAFirstThatRefuses) {
    const struct {
        const char* name;
        const char* firstData; // null: none
        bool noDll;            // the first Strobara.asi is an empty file, as a broken download
        const char* refused;   // how its load ends
    } rows[] = {{"NoDataFile", nullptr, false, "load Strobara.asi refused 1114"},
                {"ARefusedLine", "siren\n", false, "load Strobara.asi refused 1114"},
                {"NoDll", "420\n", true, "load Strobara.asi refused 193"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameFolder game("host.exe", row.name);
        if (row.firstData != nullptr)
            game.PutModuleWith(row.firstData);
        else
            game.PutModule();
        if (row.noDll)
            game.Put("Strobara.asi", "");
        game.MakeFolder("scripts");
        game.PutModuleWith("438\n", "scripts");
        const GameRun run = game.Run(Join({{"watch-boxes", "loaders"}, Queries({"438"})}));
        const auto loads = run.LinesStarting("load ");
        EXPECT_EQ(loads.size(), 2u) << run.output;
        EXPECT_TRUE(run.HasLine(row.refused)) << run.output;
        EXPECT_EQ(run.LinesStarting("box-"), Commands{}) << run.output;
        ExpectAnswers(run, {{438, 1}});
        // The install report, with Ultimate ASI Loader as the stand-in's loaders
        // behave.
        game.PutFixture("ual", "dinput8.dll");
        const GameRun check = game.RunCheckerOn({}, 60000);
        EXPECT_EQ(check.LinesStarting("Strobara.asi: Strobara.asi is loaded").size(), 1u)
            << check.output;
        EXPECT_NE(check.output.find("does nothing"), std::string::npos) << check.output;
        EXPECT_NE(check.output.find("delete it: scripts\\Strobara.asi is the copy that works"),
                  std::string::npos)
            << check.output;
        EXPECT_EQ(check.output.find("move it next to"), std::string::npos) << check.output;
        EXPECT_EQ(check.output.find("Detected another instance"), std::string::npos)
            << check.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Registries, SecondCopy, ::testing::ValuesIn(GuardCases(false)), RowName());
INSTANTIATE_TEST_SUITE_P(DisplayRegistries, SecondCopy, ::testing::ValuesIn(GuardCases(true)),
                         RowName());

} // namespace
