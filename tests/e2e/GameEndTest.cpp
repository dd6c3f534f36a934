// How a game that ends after the load, killed or crashing, leaves the log: whole.

#include "../LogFile.h"
#include "../TableRows.h"
#include "GameProcess.h"

#include <windows.h>

namespace {

using namespace logged;

// How the game ends after the load, without the module hearing of it.
struct EndCase {
    const char* name;
    std::string data;
    std::vector<LogEntry> log;
    Commands end;
    unsigned long exitCode;
};

class GameEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(GameEnds, LeavingTheWholeLogOnDisk) {
    const EndCase& c = GetParam();
    GameFolder game;
    game.PutModuleWith(c.data);
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, c.end, {"exit", "5"}}));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, c.log));
}

const std::vector<LogEntry> RefusedAtLine2 = {Found, Added,
                                              LineRefused(2, "no number at the start of the line")};
constexpr unsigned long AccessViolation = 0xC0000005;

INSTANTIATE_TEST_SUITE_P(
    Ends, GameEnds,
    ::testing::Values(
        EndCase{"KilledAfterACompletedLoad", ThreeLines, ThreeLinesLoaded, {"terminate", "7"}, 7},
        EndCase{
            "CrashAfterACompletedLoad", ThreeLines, ThreeLinesLoaded, {"crash"}, AccessViolation},
        EndCase{"KilledAfterARefusedLoad", "420\nsiren\n", RefusedAtLine2, {"terminate", "7"}, 7},
        EndCase{
            "CrashAfterARefusedLoad", "420\nsiren\n", RefusedAtLine2, {"crash"}, AccessViolation}),
    RowName());

} // namespace
