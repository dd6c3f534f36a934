// The module in the game players really run: killed or crashing after the load,
// another siren mod at the same site, a registry that takes no record, and data
// files no editor should write, which the checker must judge as the module does.

#include "../LogFile.h"
#include "../TableRows.h"
#include "Check.h"
#include "GameProcess.h"
#include "strobara/BuiltInModels.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

using namespace logged;

// Each test fills a GameFolder with a module, its data file and at times a second mod, then passes
// Run one flat list of commands that the game process carries out in order. The GameRun that comes
// back holds the exit code and the printed lines, and the log is read from the folder afterwards,
// so a test compares what the process said with what the module wrote. The checker runs on the
// same folder where its verdict has to match. Command order matters throughout: loads come before
// the queries that measure them, and box watching starts before anything can show a box. Parameter
// tables supply the variants of a scenario.
const std::vector<LogEntry> ThreeLinesLoaded = {Found, Added, Added, Finished, Patched, Success};

// How the game ends after the load, without the module hearing of it.
struct EndCase {
    // RowName() builds the test's name from this field, so it has to be unique within a suite and
    // made only of letters, digits and underscores.
    const char* name;
    std::string data;
    std::vector<LogEntry> log;
    // Commands placed between the load and the closing exit, such as {"terminate", "7"}, where the
    // 7 comes back as the process's exit code.
    Commands end;
    unsigned long exitCode;
};

class GameEnds : public ::testing::TestWithParam<EndCase> {};

// The log is read only after the process has died. An entry still sitting in a buffer at that
// moment would be missing from the file, so a full match shows that each entry had left the
// process before the end came.
TEST_P(GameEnds, LeavingTheWholeLogOnDisk) {
    const EndCase& c = GetParam();
    GameFolder game;
    game.PutModuleWith(c.data);
    // The closing exit with 5 is reached only if the kill or crash did not happen. No row expects
    // 5, so such a run fails on its exit code instead of passing with a complete log.
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, c.end, {"exit", "5"}}));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, c.log));
}

// For "420\nsiren\n" the first line is added and the second refused, so the log stops there: one
// Added entry, no Finished and no Patched.
const std::vector<LogEntry> RefusedAtLine2 = {Found, Added,
                                              LineRefused(2, "no number at the start of the line")};
// The status Windows gives as exit code to a process that dies of an unhandled access violation.
constexpr unsigned long AccessViolation = 0xC0000005;

// Both ends are tried after a completed and after a refused load, because the two loads write
// different last entries.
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

// OtherMod.asi redirects the query with its own jump and gives model 555 a siren.
const LogEntry KeptOtherMod =
    Debug("Kept the jump at 0x6D8470 into OtherMod.asi for models not listed here");

// Asks OtherMod.asi how many queries reached it, printed as "othermod-calls N". The count is read
// at the moment of the command, so it belongs after the queries it is to cover.
const Commands OtherModCalls = {"peer", "OtherMod.asi", "OtherModCalls", ""};

// Each form of redirect a plug-in may write at the site.
const char* const RedirectForms[] = {"e9", "eb", "ff25", "push-ret"};

// GoogleTest allows no hyphen in a parameter's name. remove() shifts the kept characters forward
// and erase() cuts the leftover tail, so "push-ret" becomes "pushret".
std::string FormName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

class OtherSirenModForm : public ::testing::TestWithParam<const char*> {};

// With the other mod first, Strobara finds a jump already at the site and has to keep it as the
// way onward. Models from its own list are answered at once, the others are passed on, and that
// holds for each form the jump may have.
TEST_P(OtherSirenModForm, LoadedFirstKeepsItsVehiclesAndGetsOnlyWhatStrobaraDoesNotAnswer) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    game.PutOtherMod();
    // The form has to be in the folder before the game starts, since OtherMod.asi writes its jump
    // while it loads.
    game.Put("OtherMod.form", GetParam());

    const GameRun run = game.Run(Join({{"load", "OtherMod.asi", "load", "Strobara.asi"},
                                       Queries({"420", "596", "555", "408"}),
                                       OtherModCalls}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{420, 1}, {596, 1}, {555, 1}, {408, 0}});
    // Of the four queries, 420 and 596 are answered by Strobara and stop there. A count of 4 would
    // mean that it asks the other mod first, and 0 that the chain is cut.
    EXPECT_TRUE(run.HasLine("othermod-calls 2")) << "only 555 and 408 reach it\n" << run.output;
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log,
              ExpectedLog(log, {Found, Added, Added, Finished, KeptOtherMod, Patched, Success}));
}

INSTANTIATE_TEST_SUITE_P(Forms, OtherSirenModForm, ::testing::ValuesIn(RedirectForms), FormName);

// A refused load must leave the site's bytes as it found them, even when they are already another
// mod's jump and not the game's own code.
TEST(OtherSirenMod, KeepsItsJumpWhenStrobaraIsRefused) {
    GameFolder game;
    game.PutModuleWith("420\nsiren\n");
    game.PutOtherMod();

    // The site is printed before and after the refused load, so the two lines can be compared
    // without this test knowing which bytes the other mod wrote.
    const GameRun run =
        game.Run(Join({{"load", "OtherMod.asi", "site", "load", "Strobara.asi", "site", "jump"},
                       Queries({"555", "420"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    const auto sites = run.LinesStarting("site ");
    // The size is asserted, not just expected, because the next line indexes both entries and
    // would read past the end if one were absent.
    ASSERT_EQ(sites.size(), 2u) << run.output;
    EXPECT_EQ(sites[1], sites[0]);
    // Only the start is compared: what follows the plus sign is a position inside OtherMod.asi,
    // which may change with each build of it.
    EXPECT_EQ(run.LineStarting("jump ").rfind("jump OtherMod.asi+", 0), 0u) << run.output;
    // 420 stood on an accepted line before the refused one, yet it gets 0: a refused file
    // contributes none of its models.
    ExpectAnswers(run, {{555, 1}, {420, 0}});
}

// The reverse load order. Now the other mod's jump lies on top and Strobara is reached through it,
// so 420 and 596 show that the chain works and 555 that the newer mod still answers for its own
// model.
TEST(OtherSirenMod, LoadedAfterStrobaraAndChainingToItBothWork) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    game.PutOtherMod();

    const GameRun run = game.Run(Join(
        {{"load", "Strobara.asi", "load", "OtherMod.asi"}, Queries({"420", "555", "596", "408"})}));
    ExpectAnswers(run, {{420, 1}, {555, 1}, {596, 1}, {408, 0}});
}

class LeftoverRedirect : public ::testing::TestWithParam<const char*> {};

// The jump planted here leads to 0x10, where no code can be. Were it kept as the way onward, the
// query for 408, which Strobara does not answer itself, would jump there and crash, so exit code 0
// together with the answer 0 shows that it was dropped.
TEST_P(LeftoverRedirect, IntoNoCodeIsReplacedAndNeverCalled) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    const GameRun run =
        game.Run(Join({{"plant-redirect", GetParam(), "0x10", "load", "Strobara.asi"},
                       Queries({"420", "596", "408"})}));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    ExpectAnswers(run, {{420, 1}, {596, 1}, {408, 0}});
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Added, Finished,
                                     Warning("Replaced a jump at 0x6D8470 that led to no code "
                                             "(0x10)"),
                                     Patched, Success}));
}

INSTANTIATE_TEST_SUITE_P(Forms, LeftoverRedirect, ::testing::ValuesIn(RedirectForms), FormName);

// A second copy is refused even when the registry took no record of the first.
enum class NoRecord { FullHeap, ForeignBlock, AnotherGamesRegistry };

struct GuardCase {
    const char* name;
    // Picks what the peer does to the registry before the copies load, or, for
    // AnotherGamesRegistry, whether a second game process holds it.
    NoRecord why;
    bool display; // under Xvfb: the box is read from its window
};

// Each reason, without a display and with one.
std::vector<GuardCase> GuardCases(bool display) {
    // Both suites take their rows from here with only the display flag changed, so a reason added
    // to this list is tested with and without a box.
    std::vector<GuardCase> cases = {
        {"FullHeap", NoRecord::FullHeap, display},
        {"ForeignBlock", NoRecord::ForeignBlock, display},
        {"AnotherGamesRegistry", NoRecord::AnotherGamesRegistry, display}};
    return cases;
}

class SecondCopy : public ::testing::TestWithParam<GuardCase> {};

// The refusal cannot come from a registry record here, since the warning in the first copy's log
// says that none was entered. The second copy must notice the first by other means.
TEST_P(SecondCopy, IsRefusedWhenTheRegistryHoldsNoRecord) {
    const GuardCase& c = GetParam();
    // Named apart from the main folder because both exist at once and, in one case, have a game
    // running in each.
    GameFolder holder("host.exe", "holder");
    void* holding = nullptr;
    if (c.why == NoRecord::AnotherGamesRegistry) {
        holder.PutPeer();
        // This process joins the registry, signals with the file "ready" and then waits for
        // "done", which keeps its block in existence while the other game runs. The returned
        // handle has to go to FinishBackground later.
        holding = holder.StartBackground(Join(
            {Peer("PeerJoin"), Peer("PeerAdd", "Other"), {"touch", "ready", "wait-file", "done"}}));
        // Without this wait the second game could start before the block exists, create its own
        // and enter a record, and the case would test nothing.
        ASSERT_TRUE(holder.WaitForFile("ready"));
    }

    GameFolder game;
    game.PutModuleWith("420\n");
    game.PutPeer();

    game.MakeFolder("scripts");
    // The two copies list different models, so the answers tell which one is working: 420 belongs
    // to the first and 438 to the second.
    game.PutModuleWith("438\n", "scripts");
    // AnotherGamesRegistry needs no command in this process, as the block is already held by the
    // game in the other folder.
    const Commands registry = c.why == NoRecord::FullHeap       ? Peer("PeerJoinFull")
                              : c.why == NoRecord::ForeignBlock ? Peer("PeerCreateForeign")
                                                                : Commands{};
    // The watch has to start before the loaders, which load both copies and so bring up the box.
    // The registry is spoilt in between, before the first copy can enter its record.
    const GameRun run = game.Run(Join({c.display ? Commands{"watch-boxes"} : Commands{},
                                       registry,
                                       {"loaders"},
                                       Queries({"420", "438"})}));
    // The holder is let go before the asserts below, since a failing ASSERT leaves the test at
    // once and the background game would go on waiting for "done".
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
    // The warning stands between Finished and Patched: failing to enter a record does not stop the
    // first copy, which goes on to patch the game.
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, RegistryWarning, Patched, Success}));
    EXPECT_FALSE(game.Has("scripts\\Strobara.log")) << "the second copy writes no log";
    if (c.display) {
        // Whole lists are compared, so a second box would fail the test just as a missing one
        // would.
        EXPECT_EQ(run.LinesStarting("box-caption"), Commands{"box-caption Strobara"}) << run.output;
        EXPECT_EQ(run.LinesStarting("box-button"), Commands{"box-button OK"}) << run.output;
        EXPECT_TRUE(run.HasLine(DuplicateBoxText)) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Registries, SecondCopy, ::testing::ValuesIn(GuardCases(false)), RowName());
INSTANTIATE_TEST_SUITE_P(DisplayRegistries, SecondCopy, ::testing::ValuesIn(GuardCases(true)),
                         RowName());

// A data file through the module in the game and through the checker: the same
// verdict, the same refusing line and reason, the same stored models.
struct HostileFile {
    const char* name;
    // Held as std::string because several rows contain NUL bytes, at which a plain C string would
    // end.
    std::string bytes;
};

class HostileDataFile : public ::testing::TestWithParam<HostileFile> {};

// The checker runs first and its output drives the rest: its "adds" lines supply the models to ask
// the game for, and its verdict supplies the exact text expected at the end of the module's log.
// No row states an expected result, only that the two agree.
TEST_P(HostileDataFile, IsJudgedByTheCheckerAsTheModuleJudgesIt) {
    GameFolder game;
    game.PutModuleWith(GetParam().bytes);
    const GameRun check = game.RunChecker();

    std::vector<std::uint32_t> added;
    Commands queries;
    for (const std::string& line : check.Lines()) {
        // The number starts 7 characters after the match, the length of ": adds ". Lines of the
        // checker without these words, such as its verdict, are passed over.
        const auto at = line.find(": adds ");
        if (line.rfind("Strobara.dat line ", 0) != 0 || at == std::string::npos)
            continue;
        // The stored entry is an unsigned 32-bit value while the query takes a signed 16-bit
        // model. An entry of 4294967295, for example, has the low 16 bits 65535 and is asked for
        // as -1.
        added.push_back(static_cast<std::uint32_t>(std::stoul(line.substr(at + 7))));
        // The model whose 16-bit field, sign-extended, gives the stored entry.
        if (MatchesAVehicle(added.back()))
            queries =
                Join({queries, {"query", std::to_string(static_cast<std::int16_t>(added.back()))}});
    }
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, queries}));
    const std::string log = game.Read("Strobara.log");
    const bool loaded = run.HasLine("load Strobara.asi ok");

    EXPECT_EQ(loaded, check.exitCode == 0) << run.output << check.output;
    // Empty when the checker printed no verdict, which then fails the prefix test below for a
    // refused file.
    const std::string verdict = check.LineStarting("Strobara will");
    if (!loaded) {
        const std::string refusal = "Strobara will not load: ";
        // Asserted because the next line cuts off the prefix by its length, and substr() throws
        // when the text is shorter than that.
        ASSERT_EQ(verdict.rfind(refusal, 0), 0u) << check.output;
        const std::string lastEntry = "\r\n[ERROR]: \t" + verdict.substr(refusal.size());
        // Compares only the end of the log. The min() keeps the unsigned subtraction from
        // wrapping: with a log of 10 bytes and an entry of 40 it takes 10 from 10 and compares the
        // whole log, a plain failure instead of an exception.
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), lastEntry.size())), lastEntry)
            << log;
    } else {
        // Only entries that can match a vehicle were asked for, so each answer has to be 1. When
        // there were none, the loop has nothing to check.
        for (const std::string& answer : run.LinesStarting("query "))
            EXPECT_NE(answer.find(" = 1 "), std::string::npos) << answer;
    }
    // One entry for every number the module stored, as many as the checker adds
    // before the refusing line.
    std::size_t entries = 0;
    for (std::size_t at = log.find("Added police data"); at != std::string::npos;
         at = log.find("Added police data", at + 1))
        ++entries;
    if (loaded) {
        EXPECT_EQ(entries, added.size()) << check.output;
    } else {
        // Not an equality, because the checker may go on listing numbers after the refusing line,
        // where the module has stopped.
        EXPECT_LE(entries, added.size()) << check.output;
    }
}

// Writes each character as its byte followed by a zero byte, which is UTF-16 little-endian for
// ASCII text only: "42" becomes 34 00 32 00 in hex.
std::string Utf16WithoutMark(const std::string& text) {
    std::string wide;
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Rows with NULs inside a literal pass a length, since std::string would otherwise stop at the
// first one. 4294967296 is 2 to the power 32, so its low 32 bits are all zero. The 511 rows place
// their turning point exactly: 507 blanks and "420" fill 510 bytes, which makes CR byte 511 and LF
// the next, and "#" with 510 letters fills 511, so that "555" starts just behind.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileDataFile,
    ::testing::Values(
        HostileFile{"NulInsideALine", std::string("420\0\r\nword\r\n", 12)},
        HostileFile{"NulFirst", std::string("\0 420\r\n438\r\n", 12)},
        HostileFile{"Utf16WithoutMark", Utf16WithoutMark("420\r\n438\r\n")},
        HostileFile{"Utf16WithAWord", Utf16WithoutMark("420\r\nsiren\r\n")},
        HostileFile{"Beyond32Bits", "4294967296\r\n-4294967296\r\n99999999999\r\n420\r\n"},
        HostileFile{"CtrlZWithDataAfterIt", "420\r\n\x1A"
                                            "siren\r\n"},
        HostileFile{"LoneCr", "420\r438\r\nsiren\r"},
        HostileFile{"CrLfAcrossThe511Boundary", std::string(507, ' ') + "420\r\n438\r\n"},
        HostileFile{"LongCommentWithNumbersInItsRest",
                    "#" + std::string(510, 'x') + "555 # rest\r\n"},
        HostileFile{"IndentedCommentAfterNuls", std::string("420\0\0\r\n \t# x\r\n", 13)},
        HostileFile{"ByteOrderMarkOnly", "\xEF\xBB\xBF"},
        HostileFile{"OnlyNuls", std::string(40, '\0')}),
    RowName());

// Data files of any size: read in pieces, so memory does not grow with the file.
// The rest of each file is NUL bytes, skipped as lines with nothing before a NUL.
TEST(HugeDataFile, OfFourGibibytesLoadsLikeASmallOne) {
    GameFolder game;
    game.PutModule();
    // The size is 4 bytes over 2 to the power 32. Cut to 32 bits it would be 4, just enough for
    // "420\n", which is why the answer for 438 and the second Added entry are the ones that prove
    // the size was handled in full.
    game.PutSparse("Strobara.dat", "420\n438\n", (std::uint64_t{4} << 30) + 4);
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Queries({"420", "438"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{438, 1}});
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, ThreeLinesLoaded));
}

TEST(HugeDataFile, OfOneGibibyteTheCheckerJudgesAsTheModule) {
    GameFolder game;
    game.PutModule();
    // Large enough to show that the checker, too, gets through a file that is nearly all NULs, and
    // still counts one model number.
    game.PutSparse("Strobara.dat", "420\n", std::uint64_t{1} << 30);
    const GameRun check = game.RunChecker();
    EXPECT_EQ(check.exitCode, 0u) << check.output;
    EXPECT_TRUE(check.HasLine("Strobara will load 1 model number from Strobara.dat"))
        << check.output;
    const GameRun run = game.Run({"load", "Strobara.asi"});
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
}

// The checker promises a load up to this list's length: here it is, in the game.
TEST(LongestTestedList, LoadsInTheGame) {
    GameFolder game;
    std::string data;
    // The numbers run from 1000 to 30999 and then start again, so i = 29999 gives 30999 and i =
    // 30000 gives 1000. They stay below 32768 and fit a signed 16-bit model, and 31000 is the
    // first number above the range, used below as the one without a siren.
    for (std::uint64_t i = 0; i < LongestTestedList; ++i)
        data += std::to_string(1000 + i % 30000) + "\n";
    game.PutModuleWith(data);
    const GameRun run =
        game.Run(Join({{"load", "Strobara.asi"}, Queries({"1000", "30999", "31000"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{1000, 1}, {30999, 1}, {31000, 0}});
    const std::string log = game.Read("Strobara.log");
    std::uint64_t added = 0;
    for (std::size_t at = log.find("Added police data"); at != std::string::npos;
         at = log.find("Added police data", at + 1))
        ++added;
    // Repeated numbers count as well: each line gets its own Added entry, even when its model was
    // stored before.
    EXPECT_EQ(added, LongestTestedList);
    EXPECT_NE(log.find("\r\n[DEBUG]: \tEverything went successful"), std::string::npos);
}

// A data file that is there but can't be opened: the log says so, so the log of an
// earlier load can't stand for this one.
enum class Unopenable { Folder, HeldWithoutSharing };

struct UnopenableCase {
    const char* name;
    Unopenable how;
    // The Windows error code as the log prints it: 5 is access denied, which opening a folder as a
    // file gives, and 32 is a sharing violation.
    const char* error;
};

class UnopenableDataFile : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableDataFile, LeavesALogThatSaysWhyInPlaceOfTheOldOne) {
    const UnopenableCase& c = GetParam();
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    // This first load leaves a log of success in the folder. Without it, the later comparison
    // could not show that an old log is replaced.
    ASSERT_TRUE(game.Run({"load", "Strobara.asi"}).HasLine("load Strobara.asi ok"));
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.how == Unopenable::Folder) {
        // The file has to go first, as a folder cannot be created under a name that a file still
        // has.
        DeleteFileA((game.path + "\\Strobara.dat").c_str());
        game.MakeFolder("Strobara.dat");
    } else {
        // A share mode of 0 makes every other attempt to open the file fail until this handle is
        // closed, so it stays open through both runs below.
        held = CreateFileA((game.path + "\\Strobara.dat").c_str(), GENERIC_READ, 0, nullptr,
                           OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    const GameRun run = game.Run({"load", "Strobara.asi", "query", "420"});
    const GameRun check = game.RunChecker();
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    // Nothing was patched, so the answer for 420 has to come from the game itself and not from a
    // module that says no.
    ExpectAnswers(run, {{420, 0, Answered::ByTheGame}});
    const LogEntry refusal =
        Error(std::string("Strobara.dat could not be opened (error ") + c.error + ")");
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, refusal}));
    EXPECT_EQ(check.exitCode, 1u) << check.output;
    // The checker's verdict is built from the same text as the log entry, so the wording and the
    // error code must agree in both.
    EXPECT_TRUE(check.HasLine("Strobara will not load: " + refusal.text)) << check.output;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableDataFile,
    ::testing::Values(UnopenableCase{"FolderOfThatName", Unopenable::Folder, "5"},
                      UnopenableCase{"HeldWithoutSharing", Unopenable::HeldWithoutSharing, "32"}),
    RowName());

// The install report in a game folder, output redirected as a script would: it
// ends at once, and says what it found.
TEST(InstallReport, WithItsOutputRedirectedNeverWaits) {
    GameFolder game;
    game.MakeFolder("scripts");
    game.PutModuleWith("420\n", "scripts");
    game.PutFixture("ual", "dinput8.dll");
    // The time limit turns a checker that waits for a key into a reported timeout instead of a
    // test that hangs.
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

// The two changes to the executable are applied in order, replacement first and cut second.
// Reading the file back for the cut keeps its genuine headers, so only the missing end can be what
// the report objects to.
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
    // Compares a part of the line, as the rest may vary. If the report has no such line,
    // LineStarting gives an empty text and the search fails as it should.
    EXPECT_NE(check.LineStarting("Game: gta_sa.exe").find(c.says), std::string::npos)
        << check.output;
}

// The sizes in the last rows follow from the input: "MZ" is 2 bytes long, and a cut at 100000 is
// reported as 100,000 bytes.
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
