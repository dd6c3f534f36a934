// The shared plug-in registry as the other modules of the game process see it,
// read by the test plug-in from the byte layout alone, and the instance guard.

#include "../LogFile.h"
#include "../TableRows.h"
#include "GameProcess.h"

#include "strobara/Version.h"

namespace {

using namespace logged;

// The version field is the release's: what a peer reads is the version loaded.
const char OurRecord[] =
    "record Strobara|Velmaris|Strobara.asi|" STROBARA_VERSION_TEXT "|1|1|Enjoy the mod";
// What follows the name in a record the peer enters with PeerAdd, in the same order of fields as
// OurRecord. For "Other" the line is "record Other|Peer author|peer.dll|0.1|7|8|peer message".
const char PeerRecordTail[] = "|Peer author|peer.dll|0.1|7|8|peer message";
// What PeerDump prints for a sound block made in this same process. Beside another process's block
// the line differs in its heap, which is then unknown.
const char BlockLine[] = "registry initialised=1 rootSize=2048 heap=this-process root=set";

// In the order they were printed, which is the list's order. A run with two dumps gives the
// records of both, one after the other.
std::vector<std::string> Records(const GameRun& run) {
    return run.LinesStarting("record ");
}

// What a load beside another process's block shows: it completes and answers, takes
// the block for another's, and its log says that no record could be entered.
void ExpectLoadBesideAForeignBlock(const GameRun& run, const std::string& log, long model) {
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{model, 1}});
    EXPECT_TRUE(run.HasLine("registry initialised=1 rootSize=2048 heap=unknown root=set"))
        << run.output;
    // The warning stands between Finished and Patched: the load goes on to write its jump without
    // a record.
    EXPECT_EQ(log,
              ExpectedLog(log, {Found, Added, Added, Finished, RegistryWarning, Patched, Success}));
}

// The usual start: the module with its data file, and the peer plug-in through which the tests
// look into the registry and change it.
GameFolder GameWithModule() {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    game.PutPeer();

    return game;
}

// The game folder's copy and a second one in scripts, each with its data file.
GameFolder GameWithTwoCopies() {
    GameFolder game = GameWithModule();
    game.MakeFolder("scripts");
    game.PutModuleWith(ThreeLines, "scripts");
    // Words no log would hold, so that a second copy that so much as opens its log for writing is
    // found out.
    game.Put("scripts\\Strobara.log", "second copy's old log");
    return game;
}

// The dump comes from the peer in the same process, after the load. The whole list is compared, so
// a second record would fail the test as surely as a missing one.
TEST(Registry, FirstCopyCreatesTheBlockAndEntersItsRecord) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Peer("PeerDump")}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    EXPECT_TRUE(run.HasLine(BlockLine)) << run.output;
    EXPECT_EQ(Records(run), std::vector<std::string>{OurRecord}) << run.output;
}

// Both copies print the same file name, so the lines are counted first: of two loads one must be
// ok and the other refused. The two logs then show that it was the game folder's copy that went
// on, and that the refused one never touched its own log.
TEST(Registry, SecondCopyIsRefusedAndLeavesTheFirstAlone) {
    GameFolder game = GameWithTwoCopies();
    const GameRun run = game.Run(Join({{"loaders"}, Peer("PeerDump"), {"query", "420"}}));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.LinesStarting("load Strobara.asi").size(), 2u) << run.output;
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    // Without a display the box fails at once: the copy is refused all the same.
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    EXPECT_EQ(Records(run), std::vector<std::string>{OurRecord}) << run.output;
    ExpectAnswers(run, {{420, 1}});
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, ThreeLinesLoaded));
    EXPECT_EQ(game.Read("scripts\\Strobara.log"), "second copy's old log");
}

// "created" shows that the peer made the block and Strobara only joined it. The order of the
// expected records matters: a new one goes to the end of the list.
TEST(Registry, BlockOfAnotherModuleIsJoinedAndOurRecordComesAfterTheirs) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(Join(
        {Peer("PeerJoin"), Peer("PeerAdd", "Other"), {"load", "Strobara.asi"}, Peer("PeerDump")}));
    EXPECT_TRUE(run.HasLine("peer-join created")) << run.output;
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    EXPECT_TRUE(run.HasLine(BlockLine)) << run.output;
    EXPECT_EQ(Records(run),
              (std::vector<std::string>{std::string("record Other") + PeerRecordTail, OurRecord}))
        << run.output;
}

struct NearNameCase {
    const char* name;
    // Close to "Strobara" but not equal to it: in case, by a blank at its end, or as only its
    // beginning.
    const char* record; // the peer's record's name
};

class NearName : public ::testing::TestWithParam<NearNameCase> {};

// Only an exact match of the name may count as a copy already loaded. Each of these records must
// stay in the list with Strobara's own after it.
TEST_P(NearName, DoesNotStopTheLoad) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(Join({Peer("PeerJoin"),
                                       Peer("PeerAdd", GetParam().record),
                                       {"load", "Strobara.asi"},
                                       Peer("PeerDump")}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    EXPECT_EQ(Records(run),
              (std::vector<std::string>{std::string("record ") + GetParam().record + PeerRecordTail,
                                        OurRecord}))
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Names, NearName,
                         ::testing::Values(NearNameCase{"LowerCase", "strobara"},
                                           NearNameCase{"TrailingBlank", "Strobara "},
                                           NearNameCase{"Prefix", "Strob"}),
                         RowName());

// The name alone decides: author, file and version of the peer's record are not Strobara's, and
// the load is refused all the same. No jump is written, no second record entered and no log
// created.
TEST(Registry, RecordOfTheSameNameRefusesTheLoadBeforeAnythingIsLogged) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(Join({Peer("PeerJoin"),
                                       Peer("PeerAdd", "Strobara"),
                                       {"load", "Strobara.asi", "jump"},
                                       Peer("PeerDump")}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    EXPECT_TRUE(run.HasLine("jump none")) << run.output;
    EXPECT_EQ(Records(run),
              std::vector<std::string>{std::string("record Strobara") + PeerRecordTail})
        << run.output;
    EXPECT_FALSE(game.Has("Strobara.log"));
}

// Had the refused copy left its record behind, the scripts copy would be taken for a duplicate and
// refused too.
TEST(Registry, RefusedLoadLeavesNoRecordToBlockALaterCopy) {
    GameFolder game;
    game.PutModule();
    game.PutPeer();
    game.MakeFolder("scripts");
    game.PutModuleWith(ThreeLines, "scripts");
    // The game folder's copy has no data file; the peer keeps the registry alive.
    const GameRun run = game.Run(Join({Peer("PeerJoin"),
                                       {"load", "Strobara.asi"},
                                       Peer("PeerDump"),
                                       {"loaders"},
                                       Peer("PeerDump")}));
    const auto loads = run.LinesStarting("load Strobara.asi");
    // One line from the load command and two from loaders, which tries the game folder's copy
    // again before the one in scripts.
    ASSERT_EQ(loads.size(), 3u) << run.output;
    EXPECT_EQ(loads[0], "load Strobara.asi refused 1114");
    EXPECT_EQ(loads[2], "load Strobara.asi ok") << "the scripts copy";
    // Records gathers both dumps, so a single record also means that the first dump, taken after
    // the refusal, had none.
    EXPECT_EQ(Records(run), std::vector<std::string>{OurRecord}) << run.output;
}

// A list another module filled with garbage: walked no further than it can be read,
// so the game neither hangs nor faults; the load completes, jump and all, without
// a record, and the log says why.
struct BrokenListCase {
    const char* name;
    // Given to PeerBreak, which prints it back, so the test can tell that the list was really
    // broken.
    const char* shape; // PeerBreak's
};

class BrokenList : public ::testing::TestWithParam<BrokenListCase> {};

// The peer joins, enters a record and then breaks the list, in that order, so that the module
// meets a block that looks sound with a list that isn't. Query comes last to show that the game
// still runs and the jump works.
TEST_P(BrokenList, IsLeftAloneAndTheLoadCompletes) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(Join({Peer("PeerJoin"),
                                       Peer("PeerAdd", "Other"),
                                       Peer("PeerBreak", GetParam().shape),
                                       {"load", "Strobara.asi", "jump", "query", "420"}}),
                                 20000);
    // Without this line the list would still be whole, and the load would prove nothing.
    EXPECT_TRUE(run.HasLine(std::string("peer-break ") + GetParam().shape)) << run.output;
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    EXPECT_EQ(run.LineStarting("jump ").rfind("jump Strobara.asi+", 0), 0u) << run.output;
    ExpectAnswers(run, {{420, 1}});
    const std::string log = game.Read("Strobara.log");
    const LogEntry broken = Warning("Could not enter Strobara in the shared plug-in registry: "
                                    "another module broke its list");
    // The warning takes the place where a load beside another process's block logs
    // RegistryWarning; the entries around it are the same.
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Added, Finished, broken, Patched, Success}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BrokenList,
                         ::testing::Values(BrokenListCase{"ANodeWhoseNextIsItself", "self-next"},
                                           BrokenListCase{"AWildPrevOfTheHead", "wild-prev"},
                                           BrokenListCase{"AWildNextOfTheHead", "wild-next"},
                                           BrokenListCase{"AWildRecord", "wild-record"}),
                         RowName());

// If the load returned, the game would go on to its own exit with 5. The code 222 therefore shows
// that the process was ended from within the load.
TEST(Registry, UninitialisedBlockEndsTheGameWithExitCode222) {
    GameFolder game = GameWithModule();
    const GameRun run =
        game.Run(Join({Peer("PeerCreateUninitialised"), {"load", "Strobara.asi", "exit", "5"}}));
    EXPECT_TRUE(run.HasLine("peer-uninitialised created")) << run.output;
    EXPECT_EQ(run.exitCode, 222u) << run.output;
    EXPECT_EQ(run.LineStarting("load "), "") << "the load never returned";
}

// The peer makes the foreign block before the load, all in one process. The next test does the
// same with a real second process.
TEST(Registry, BlockOfAnotherProcessIsNotTouchedAndTheLoadGoesOn) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(Join(
        {Peer("PeerCreateForeign"), {"load", "Strobara.asi", "query", "420"}, Peer("PeerDump")}));
    ExpectLoadBesideAForeignBlock(run, game.Read("Strobara.log"), 420);
}

// A second game process of the same logon sees the first one's block by its name;
// the heap handle and root address in it mean nothing in the second process.
TEST(Registry, BlockHeldByAnotherGameProcessIsLeftAlone) {
    GameFolder first;
    first.PutPeer();
    // The first game enters its record, then creates "ready" and waits for "done" while it holds
    // the block. Its dump comes after the wait, so it shows the list as the second game left it.
    void* holder = first.StartBackground(Join({Peer("PeerJoin"),
                                               Peer("PeerAdd", "Other"),
                                               {"touch", "ready", "wait-file", "done"},
                                               Peer("PeerDump")}));
    // The second game may start only once the block exists; otherwise it would create its own and
    // the test would show nothing.
    ASSERT_TRUE(first.WaitForFile("ready"));

    // A folder name of its own keeps the second game's files apart from those of the first, which
    // is still running.
    GameFolder second("host.exe", "second");
    second.PutModuleWith(ThreeLines);
    second.PutPeer();

    const GameRun run =
        second.Run(Join({{"load", "Strobara.asi", "query", "438"}, Peer("PeerDump")}));
    // Only now, with the second game at its end, is the first let go on to its dump.
    first.Put("done", "");
    EXPECT_EQ(GameFolder::FinishBackground(holder), 0u) << "the first game must not be harmed";
    GameRun firstRun;
    // The output of a game in the background is in game.out; it is read after FinishBackground,
    // when the game has ended and written all of it.
    firstRun.output = first.Read("game.out");
    EXPECT_EQ(Records(firstRun),
              std::vector<std::string>{std::string("record Other") + PeerRecordTail})
        << firstRun.output;
    ExpectLoadBesideAForeignBlock(run, second.Read("Strobara.log"), 438);
}

// The peer does not join here, so the module is the only holder. Its refusal must undo all it
// made: the heaps lines before and after are equal, and the peer finds neither block nor heap.
TEST(Registry, LastHolderDestroysTheHeapAtUnload) {
    GameFolder game;
    game.PutModule();
    game.PutPeer();
    // No data file: the module creates the registry, is refused, and lets go of it.
    const GameRun run =
        game.Run(Join({{"heaps", "load", "Strobara.asi", "heaps"}, Peer("PeerState")}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    const auto heaps = run.LinesStarting("heaps ");
    ASSERT_EQ(heaps.size(), 2u) << run.output;
    EXPECT_EQ(heaps[1], heaps[0]) << "a heap was left behind";
    EXPECT_TRUE(run.HasLine("peer-state block=gone heap=gone")) << run.output;
}

// The counterpart of the test above: the peer joins first and still holds the block when the
// refused module lets go. The heap and the peer's record must outlive the module, which leaves no
// record of its own.
TEST(Registry, UnloadWhileAnotherModuleHoldsTheBlockLeavesHeapAndRecords) {
    GameFolder game;
    game.PutModule();
    game.PutPeer();
    const GameRun run = game.Run(Join({Peer("PeerJoin"),
                                       Peer("PeerAdd", "Other"),
                                       {"load", "Strobara.asi"},
                                       Peer("PeerState"),
                                       Peer("PeerDump")}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    EXPECT_TRUE(run.HasLine("peer-state block=exists heap=alive")) << run.output;
    EXPECT_EQ(Records(run), std::vector<std::string>{std::string("record Other") + PeerRecordTail})
        << run.output;
}

// Under Xvfb: the boxes the player sees, read from the real window.
TEST(DisplayBoxes, SecondCopyShowsTheDuplicateBox) {
    // The watch has to be on before the loaders step, because a message box holds up the load
    // until it is answered.
    GameFolder game = GameWithTwoCopies();
    const GameRun run = game.Run({"watch-boxes", "loaders"});
    EXPECT_TRUE(run.HasLine("watch-boxes on")) << run.output;
    // The full list is compared, so one box is shown and no more: the first copy loads without
    // any.
    EXPECT_EQ(run.LinesStarting("box-caption"), std::vector<std::string>{"box-caption Strobara"})
        << run.output;
    EXPECT_TRUE(run.HasLine(DuplicateBoxText)) << run.output;
    EXPECT_EQ(run.LinesStarting("box-button"), std::vector<std::string>{"box-button OK"})
        << run.output;
    EXPECT_EQ(run.LineStarting("box-icon"), "") << "the duplicate box has no icon";
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
}

// The box belongs to the registry's fatal error, so its caption is not Strobara's and it has an
// icon, unlike the duplicate box. Once it is answered the game ends with 222, as it does when no
// box can be shown.
TEST(DisplayBoxes, FatalRegistryErrorShowsItsBoxThenEndsTheGame) {
    GameFolder game = GameWithModule();
    const GameRun run = game.Run(
        Join({{"watch-boxes"}, Peer("PeerCreateUninitialised"), {"load", "Strobara.asi"}}));
    EXPECT_TRUE(run.HasLine("box-caption Plugin SDK")) << run.output;
    EXPECT_TRUE(run.HasLine("box-text Fatal error on ControllerBlockManager")) << run.output;
    EXPECT_EQ(run.LinesStarting("box-button"), std::vector<std::string>{"box-button OK"})
        << run.output;
    EXPECT_TRUE(run.HasLine("box-icon yes")) << run.output;
    EXPECT_EQ(run.exitCode, 222u) << run.output;
}

} // namespace
