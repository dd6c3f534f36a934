// Data files no editor should write, of any size, or that can't be opened: the
// module in the game and the checker judge them alike.

#include "../LogFile.h"
#include "../TableRows.h"
#include "FileVerdict.h"
#include "GameProcess.h"
#include "strobara/BuiltInModels.h"

#include <windows.h>

#include <algorithm>

namespace {

using namespace logged;

// A data file through the module in the game and through the checker: the same
// verdict, the same refusing line and reason, the same stored models.
struct HostileFile {
    const char* name;
    std::string bytes;
    const char* verdict; // the checker's, which the module's load and log must bear out
};

class HostileDataFile : public ::testing::TestWithParam<HostileFile> {};

TEST_P(HostileDataFile, IsJudgedByTheCheckerAsTheModuleJudgesIt) {
    GameFolder game;
    game.PutModuleWith(GetParam().bytes);
    const GameRun check = game.RunChecker();

    std::vector<std::uint32_t> added;
    Commands queries;
    for (const std::string& line : check.Lines()) {
        const auto at = line.find(": adds ");
        if (line.rfind("Strobara.dat line ", 0) != 0 || at == std::string::npos)
            continue;
        added.push_back(static_cast<std::uint32_t>(std::stoul(line.substr(at + 7))));
        // The model whose 16-bit field, sign-extended, gives the stored entry.
        if (MatchesAVehicle(added.back()))
            queries =
                Join({queries, {"query", std::to_string(static_cast<std::int16_t>(added.back()))}});
    }
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, queries}));
    const std::string log = game.Read("Strobara.log");
    const bool loaded = run.HasLine("load Strobara.asi ok");

    // The data file's own verdict, after the install's answer (the stand-in game has
    // no loader of its own, so that answer, and the exit code, say nothing runs the
    // copy).
    std::string verdict;
    for (const char* start :
         {"Strobara will load ", "Strobara will not load", "Strobara may not"}) {
        if (verdict.empty())
            verdict = check.LineStarting(start);
    }
    EXPECT_EQ(loaded, verdict.rfind("Strobara will load ", 0) == 0) << run.output << check.output;
    EXPECT_EQ(check.exitCode, 1u) << check.output;
    EXPECT_EQ(verdict, GetParam().verdict) << check.output;
    if (!loaded) {
        const std::string refusal = "Strobara will not load: ";
        ASSERT_EQ(verdict.rfind(refusal, 0), 0u) << check.output;
        const std::string lastEntry = "\r\n[ERROR]: \t" + verdict.substr(refusal.size());
        EXPECT_EQ(log.substr(log.size() - std::min(log.size(), lastEntry.size())), lastEntry)
            << log;
    } else {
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
        EXPECT_LE(entries, added.size()) << check.output;
    }
}

std::string Utf16WithoutMark(const std::string& text) {
    std::string wide;
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileDataFile,
    ::testing::Values(
        HostileFile{
            "NulInsideALine", std::string("420\0\r\nword\r\n", 12),
            "Strobara will not load: Strobara.dat line 2: no number at the start of the line"},
        HostileFile{"NulFirst", std::string("\0 420\r\n438\r\n", 12),
                    "Strobara will load 1 model number from Strobara.dat"},
        HostileFile{"Utf16WithoutMark", Utf16WithoutMark("420\r\n438\r\n"),
                    "Strobara will load 1 model number from Strobara.dat"},
        HostileFile{"Utf16WithAWord", Utf16WithoutMark("420\r\nsiren\r\n"),
                    "Strobara will load 1 model number from Strobara.dat"},
        HostileFile{"Utf16WithItsMark", "\xFF\xFE" + Utf16WithoutMark("420\r\n438\r\n"),
                    "Strobara will not load: Strobara.dat is saved as UTF-16: save it as plain "
                    "text (ANSI or UTF-8)"},
        HostileFile{"Beyond32Bits", "4294967296\r\n-4294967296\r\n99999999999\r\n420\r\n",
                    "Strobara will load 4 model numbers from Strobara.dat"},
        HostileFile{"CtrlZWithDataAfterIt",
                    "420\r\n\x1A"
                    "siren\r\n",
                    "Strobara will load 1 model number from Strobara.dat"},
        HostileFile{
            "LoneCr", "420\r438\r\nsiren\r",
            "Strobara will not load: Strobara.dat line 2: no number at the start of the line"},
        HostileFile{"CrLfAcrossThe511Boundary", std::string(507, ' ') + "420\r\n438\r\n",
                    "Strobara will load 2 model numbers from Strobara.dat"},
        HostileFile{"LongCommentWithNumbersInItsRest",
                    "#" + std::string(510, 'x') + "555 # rest\r\n",
                    "Strobara will load 1 model number from Strobara.dat"},
        HostileFile{"IndentedCommentAfterNuls", std::string("420\0\0\r\n \t# x\r\n", 13),
                    "Strobara will not load: Strobara.dat line 2: a comment must start in the "
                    "first column"},
        HostileFile{"ByteOrderMarkOnly", "\xEF\xBB\xBF",
                    "Strobara will not load: Strobara.dat line 1: byte-order mark: save the file "
                    "as plain text without one"},
        HostileFile{"OnlyNuls", std::string(40, '\0'),
                    "Strobara will not load: Strobara.dat holds no model number"},
        // Numbers likely not the ones written: the game reads 42, 4, 4294966876 and 0,
        // as the checker says it does; a comment after a blank changes nothing.
        HostileFile{"NumbersLikelyNotTheOnesWritten",
                    "42O\r\n4 20\r\n-420\r\n0x1A4\r\n596 ; police\r\n",
                    "Strobara will load 5 model numbers from Strobara.dat"}),
    RowName());

// Data files of any size: read in pieces, so memory does not grow with the file.
// The rest of each file is NUL bytes, skipped as lines with nothing before a NUL.
TEST(HugeDataFile, OfFourGibibytesLoadsLikeASmallOne) {
    GameFolder game;
    game.PutModule();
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
    game.PutSparse("Strobara.dat", "420\n", std::uint64_t{1} << 30);
    const GameRun check = game.RunChecker();
    // No loader runs the copy in the stand-in game: the file loads, the game does not.
    EXPECT_EQ(check.exitCode, 1u) << check.output;
    EXPECT_TRUE(check.HasLine("Strobara will load 1 model number from Strobara.dat"))
        << check.output;
    const GameRun run = game.Run({"load", "Strobara.asi"});
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
}

// The checker promises a load up to this list's length: here it is, in the game.
TEST(LongestTestedList, LoadsInTheGame) {
    GameFolder game;
    std::string data;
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
    EXPECT_EQ(added, LongestTestedList);
    EXPECT_NE(log.find("\r\n[DEBUG]: \tEverything went successful"), std::string::npos);
}

// A data file that is there but can't be opened, or is no file on the disk (a
// link to a device that never ends, a FIFO that never answers): the load is
// refused at once, and the log says why, so the log of an earlier load can't stand
// for this one.
enum class Unopenable { Folder, HeldWithoutSharing, LinkToZero, Fifo };

struct UnopenableCase {
    const char* name;
    Unopenable how;
    const char* refusal;
};

class UnopenableDataFile : public ::testing::TestWithParam<UnopenableCase> {};

TEST_P(UnopenableDataFile, LeavesALogThatSaysWhyInPlaceOfTheOldOne) {
    const UnopenableCase& c = GetParam();
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    ASSERT_TRUE(game.Run({"load", "Strobara.asi"}).HasLine("load Strobara.asi ok"));
    const std::string data = game.path + "\\Strobara.dat";
    HANDLE held = INVALID_HANDLE_VALUE;
    switch (c.how) {
    case Unopenable::Folder:
        DeleteFileA(data.c_str());
        game.MakeFolder("Strobara.dat");
        break;
    case Unopenable::HeldWithoutSharing:
        held = CreateFileA(data.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        break;
    case Unopenable::LinkToZero:
    case Unopenable::Fifo:
        DeleteFileA(data.c_str());
        Unix(c.how == Unopenable::Fifo ? "/usr/bin/mkfifo" : "/bin/ln -sf /dev/zero", data);
        ASSERT_TRUE(WaitUntilListed({data}));
        break;
    }
    const GameRun run = game.Run({"load", "Strobara.asi", "query", "420"}, 30000);
    const GameRun check = game.RunChecker();
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);
    if (c.how == Unopenable::LinkToZero || c.how == Unopenable::Fifo)
        Unix("/bin/rm -f", data);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    ExpectAnswers(run, {{420, 0, Answered::ByTheGame}});
    const LogEntry refusal = Error(c.refusal);
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, refusal}));
    EXPECT_EQ(check.exitCode, 1u) << check.output;
    const std::string checkerWords = refusal.text.substr(0, refusal.text.find("; nothing"));
    EXPECT_TRUE(check.HasLine("Strobara will not load: " + checkerWords)) << check.output;
}

const char NotAFile[] =
    "Strobara.dat is not a file on the disk (a device or a pipe); nothing was patched";

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenableDataFile,
    ::testing::Values(UnopenableCase{"FolderOfThatName", Unopenable::Folder,
                                     "Strobara.dat could not be opened (error 5)"},
                      UnopenableCase{"HeldWithoutSharing", Unopenable::HeldWithoutSharing,
                                     "Strobara.dat could not be opened (error 32)"},
                      UnopenableCase{"LinkToDevZero", Unopenable::LinkToZero, NotAFile},
                      UnopenableCase{"Fifo", Unopenable::Fifo, NotAFile}),
    RowName());

} // namespace
