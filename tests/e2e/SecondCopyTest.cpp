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

INSTANTIATE_TEST_SUITE_P(Registries, SecondCopy, ::testing::ValuesIn(GuardCases(false)), RowName());
INSTANTIATE_TEST_SUITE_P(DisplayRegistries, SecondCopy, ::testing::ValuesIn(GuardCases(true)),
                         RowName());

} // namespace
