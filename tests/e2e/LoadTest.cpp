// The built module loaded into the stand-in game: what the game, the player and
// the log see after a load that completes or is refused.

#include "../LogFile.h"
#include "../TableRows.h"
#include "GameProcess.h"

#include <cstdio>

namespace {

using namespace logged;

std::string JumpLine() {
    char line[64];
    std::snprintf(line, sizeof line, "jump Strobara.asi+0x%X", SirenQueryOffset());
    return line;
}

// "site B0 B1 ... B15 protect=0xPP": the bytes from the sixth on, and the protection.
std::string AfterTheJump(const std::string& siteLine) {
    // "site " takes 5 characters and each byte 3 with its blank, so five bytes end at 5 + 5 * 3 =
    // 20, where the sixth begins. Those five are what a near jump overwrites. A shorter line gives
    // "" here, since substr(20) would throw on it.
    return siteLine.size() > 20 ? siteLine.substr(20) : "";
}

// The commands run in their order, so the first site and the first query show the game as it was,
// and the later ones show it patched. Site is asked on both sides of the load so that its two
// lines can be compared.
TEST(Load, PatchesTheGameSoThatListedModelsHaveSirens) {
    GameFolder game;
    game.PutModuleWith(ThreeLines);
    const GameRun run =
        game.Run({"site", "query", "420", "load", "Strobara.asi", "site", "jump", "query", "420",
                  "query", "438", "query", "596", "query", "408", "query", "-1"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    // Before the load it must be the game's own code that answers 420, and with no. Otherwise the
    // 1 after the load would prove nothing about the module.
    ExpectAnswers(run, {{420, 0, Answered::ByTheGame}});
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    EXPECT_TRUE(run.HasLine(JumpLine())) << run.output;
    // 408 and -1 are not listed and must still get 0: the module adds sirens to listed models and
    // leaves the others as they were.
    ExpectAnswers(run, {{420, 1}, {438, 1}, {596, 1}, {408, 0}, {-1, 0}});

    const auto sites = run.LinesStarting("site ");
    ASSERT_EQ(sites.size(), 2u) << run.output;
    // E9 is the near jump with a 32-bit displacement, five bytes in all. The displacement depends
    // on where the module was mapped, so only the first byte is compared here; the JumpLine()
    // check covers the target.
    EXPECT_EQ(sites[1].substr(0, 7), "site E9");
    EXPECT_EQ(AfterTheJump(sites[1]), AfterTheJump(sites[0])) << "bytes after the jump, protection";
    // 0x20 is PAGE_EXECUTE_READ: the site can't be written as it stands. As the protection is part
    // of the tails compared above, their being equal shows that the module put it back after
    // writing its jump.
    EXPECT_NE(sites[0].find("protect=0x20"), std::string::npos) << sites[0];

    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, ThreeLinesLoaded));
    // The date changes with each run, so only its form is checked, the one asctime gives.
    EXPECT_TRUE(IsAsctimeLine(DateLineOf(log))) << log;
}

// Loads that complete whatever else the game does around them.
struct GoesOnCase {
    const char* name;
    std::string data;              // Strobara.dat; "" for the example data file
    bool logIsAFolder;             // Strobara.log can't be written
    Commands commands;             // the load among them
    std::vector<std::string> line; // printed besides "load Strobara.asi ok"
    QueryAnswer answer;
    // One for each thread command of the row: a thread that hangs or brings the game down in the
    // module's entry point would leave its line out.
    std::size_t threads; // "thread ended" lines
};

class GoesOn : public ::testing::TestWithParam<GoesOnCase> {};

// Runs one row in a game folder of its own. Whatever the row needs on the disk is put there before
// the game starts, and the player's side of the result, load and answer, is checked for each row,
// even where no log can be read.
TEST_P(GoesOn, LoadsAndAnswers) {
    const GoesOnCase& c = GetParam();
    GameFolder game;
    game.PutModuleWith(c.data.empty() ? ExampleDataFile() : c.data);
    // A folder takes the log's name, so the module can't create a file there. The load must
    // complete all the same.
    if (c.logIsAFolder)
        game.MakeFolder("Strobara.log");
    const GameRun run = game.Run(c.commands);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    for (const std::string& line : c.line)
        EXPECT_TRUE(run.HasLine(line)) << run.output;
    // Only the row's one answer is checked, not every query it makes: ExampleDataFile asks for 420
    // and 552 and looks at 552.
    ExpectAnswers(run, {c.answer});
    EXPECT_EQ(run.LinesStarting("thread ended").size(), c.threads) << run.output;
    // ThreeLinesLoaded describes ThreeLines alone, so the row with the example data file is left
    // out, and so is the row where a folder stands in the log's place.
    if (!c.logIsAFolder && c.data == ThreeLines) {
        const std::string log = game.Read("Strobara.log");
        EXPECT_EQ(log, ExpectedLog(log, ThreeLinesLoaded));
    }
}

// Order matters within each row's commands. The freed row asks loaded, query and thread after
// free, so it is a freed module that answers 420 and sees the thread. The notifications row starts
// one thread before the load and two after it, which makes its 3.
INSTANTIATE_TEST_SUITE_P(
    Games, GoesOn,
    ::testing::Values(GoesOnCase{"ExampleDataFile",
                                 "",
                                 false,
                                 Commands{"load", "Strobara.asi", "query", "420", "query", "552"},
                                 {},
                                 {552, 1},
                                 0},
                      // Freed by a loader, the module stays mapped: the game jumps into it.
                      GoesOnCase{"ModuleStaysMappedWhenFreed",
                                 ThreeLines,
                                 false,
                                 Commands{"load", "Strobara.asi", "free", "Strobara.asi", "loaded",
                                          "Strobara.asi", "query", "420", "thread"},
                                 {"loaded Strobara.asi yes"},
                                 {420, 1},
                                 1},
                      GoesOnCase{"ThreadNotificationsChangeNothing",
                                 ThreeLines,
                                 false,
                                 Commands{"thread", "load", "Strobara.asi", "thread", "thread",
                                          "query", "438"},
                                 {},
                                 {438, 1},
                                 3},
                      GoesOnCase{"UnwritableLogChangesNothingForThePlayer",
                                 ThreeLines,
                                 true,
                                 Commands{"load", "Strobara.asi", "query", "420"},
                                 {},
                                 {420, 1},
                                 0}),
    RowName());

struct RefusedCase {
    const char* name;
    // Tells a missing data file from an empty one: both rows have data "", but NoDataFile is
    // refused without a log and EmptyDataFile with one.
    bool hasData;
    std::string data;
    // When false, the log of the earlier session must be left as it was, and entries is not looked
    // at.
    bool logWritten;
    std::vector<LogEntry> entries;
};

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// A refused load must leave no trace in the game's memory: same bytes and protection at the site,
// no jump, and the game's own answer. What the log holds depends on how far the module came.
TEST_P(Refused, LoadWritesNothingIntoTheGame) {
    const RefusedCase& c = GetParam();
    GameFolder game;
    game.PutModule();
    const std::string earlierLog = "log of an earlier game session\r\n";
    // An earlier log is put there first, so that a log left alone can be told from one written
    // anew or removed.
    game.Put("Strobara.log", earlierLog);
    if (c.hasData)
        game.Put("Strobara.dat", c.data);
    const GameRun run = game.Run({"site", "load", "Strobara.asi", "site", "jump", "query", "420"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    // 1114 is ERROR_DLL_INIT_FAILED, the error Windows gives LoadLibrary's caller when a module's
    // entry point returns FALSE for process attach.
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    const auto sites = run.LinesStarting("site ");
    ASSERT_EQ(sites.size(), 2u) << run.output;
    // The whole lines are compared, with all the bytes and the protection: nothing may be written
    // and then put back only in part.
    EXPECT_EQ(sites[1], sites[0]);
    EXPECT_TRUE(run.HasLine("jump none")) << run.output;
    ExpectAnswers(run, {{420, 0, Answered::ByTheGame}});
    const std::string log = game.Read("Strobara.log");
    if (c.logWritten)
        EXPECT_EQ(log, ExpectedLog(log, c.entries));
    else
        EXPECT_EQ(log, earlierLog);
}

INSTANTIATE_TEST_SUITE_P(
    DataFiles, Refused,
    ::testing::Values(
        RefusedCase{"NoDataFile", false, "", false, {}},
        RefusedCase{"EmptyDataFile", true, "", true, {Found, Finished, NoModelNumber}},
        RefusedCase{
            "CommentsOnly", true, "# 420\n; 438\n\n", true, {Found, Finished, NoModelNumber}},
        RefusedCase{"Word",
                    true,
                    "420\nsiren\n438\n",
                    true,
                    {Found, Added, LineRefused(2, "no number at the start of the line")}},
        RefusedCase{"LoneComma",
                    true,
                    "420\n# x\n438\n,\n",
                    true,
                    {Found, Added, Added, LineRefused(4, "no number at the start of the line")}},
        RefusedCase{"IndentedComment",
                    true,
                    "420\n\n  # my cars\n",
                    true,
                    {Found, Added, LineRefused(3, "a comment must start in the first column")}},
        RefusedCase{"ByteOrderMark",
                    true,
                    "\xEF\xBB\xBF"
                    "420\n",
                    true,
                    {Found, LineRefused(1, "byte-order mark: save the file as plain text "
                                           "without one")}},
        RefusedCase{"OverlongLine",
                    true,
                    "420\n#" + std::string(600, 'x') + "\n",
                    true,
                    {Found, Added,
                     LineRefused(2, "line longer than 511 characters: the rest is read as a "
                                    "new line")}}),
    RowName());

struct ReleaseCase {
    const char* name;
    const char* host;
    // The text of the one error entry expected. Its beginning also decides whether the test may
    // query the game, so a new message for a site without code must begin with "No game code".
    const char* error; // null: patched
};

class GameRelease : public ::testing::TestWithParam<ReleaseCase> {};

// The release is judged after the data file is read, so a refused row still logs Found, Added and
// Finished before its error. The site's line before and after the load shows that the refusal came
// before any write.
TEST_P(GameRelease, IsCheckedBeforeAnythingIsWritten) {
    const ReleaseCase& c = GetParam();
    GameFolder game(c.host);
    game.PutModuleWith("420\n");
    // A game without code at the site can't be asked.
    const bool gameCode = c.error == nullptr || std::string(c.error).rfind("No game code", 0) != 0;
    // Join adds the query only when gameCode holds. NoCodeAtTheSite and DataAtTheSite therefore
    // run just site, load and site.
    const GameRun run = game.Run(Join({{"site", "load", "Strobara.asi", "site"},
                                       gameCode ? Commands{"query", "420"} : Commands{}}));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    const std::string log = game.Read("Strobara.log");
    const auto sites = run.LinesStarting("site ");
    ASSERT_EQ(sites.size(), 2u) << run.output;
    if (c.error == nullptr) {
        EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
        EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, Patched, Success}));
    } else {
        EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
        EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, Error(c.error)}));
        EXPECT_EQ(sites[1], sites[0]) << "the game keeps its own code at the site";
        if (gameCode) {
            ExpectAnswers(run, {{420, 0, Answered::ByTheGame}});
        }
    }
}

// The pieces are joined as adjacent string literals, so release must be a literal too and the
// result can be kept as a const char*. UNSUPPORTED("3.0") begins "Unsupported game release: 3.0.
// Strobara works with".
#define UNSUPPORTED(release)                                                                       \
    "Unsupported game release: " release                                                           \
    ". Strobara works with GTA San Andreas 1.0 US only; nothing was patched"

// Unmarked is patched just as Us10 is: a game is refused for a mark of another release or for
// lacking code at the site, not for having no mark.
INSTANTIATE_TEST_SUITE_P(
    Hosts, GameRelease,
    ::testing::Values(
        ReleaseCase{"Us10", "host.exe", nullptr},
        ReleaseCase{"Unmarked", "host-unmarked.exe", nullptr},
        ReleaseCase{"Us101", "host-101us.exe", UNSUPPORTED("1.01 US")},
        ReleaseCase{"Eu101", "host-101eu.exe", UNSUPPORTED("1.01 EU")},
        ReleaseCase{"V30", "host-30.exe", UNSUPPORTED("3.0")},
        ReleaseCase{"LaterDigital", "host-digital.exe", UNSUPPORTED("later digital release")},
        ReleaseCase{"NoCodeAtTheSite", "host-nosite.exe",
                    "No game code at 0x6D8470. Strobara works with GTA San Andreas 1.0 US only; "
                    "nothing was patched"},
        ReleaseCase{"DataAtTheSite", "host-datasite.exe",
                    "No game code at 0x6D8470. Strobara works with GTA San Andreas 1.0 US only; "
                    "nothing was patched"}),
    RowName());

// Each loader makes the module's folder the current one while it loads: the module
// reads and logs there, and never sees the game folder's data file.
struct LoaderCase {
    const char* name;
    const char* folder; // "" for the game folder
    // When false, the data file goes into the game folder instead, where the module must not find
    // it. With folder "" this has to be true, as both paths are then the same file.
    bool dataInFolder;
};

class Loaders : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(Loaders, ModuleReadsAndLogsInItsOwnFolder) {
    const LoaderCase& c = GetParam();
    GameFolder game;
    const std::string folder = c.folder;
    // Empty for the game folder, so that prefix + name is a right path in both cases.
    const std::string prefix = folder.empty() ? "" : folder + "\\";
    if (!folder.empty()) {
        // Makes each parent before its child. For "plugins\sirens" the first search finds the
        // backslash at 7 and makes "plugins"; the next finds none, so substr(0, npos) makes the
        // whole path and the loop ends. A single name is made in the first round.
        for (std::size_t at = 0; at != std::string::npos;) {
            at = folder.find('\\', at + 1);
            game.MakeFolder(folder.substr(0, at));
        }
    }
    game.PutModule(folder);
    game.Put(c.dataInFolder ? prefix + "Strobara.dat" : "Strobara.dat", ThreeLines);
    // No load command is given: the loaders step finds the module itself, and it is this step that
    // changes the current folder.
    const GameRun run = game.Run({"loaders", "query", "438"});
    // Without a data file beside it the module is refused before it opens a log, so there is none
    // in either folder and nothing more to compare.
    if (!c.dataInFolder) {
        EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
        EXPECT_FALSE(game.Has("Strobara.log"));
        EXPECT_FALSE(game.Has(prefix + "Strobara.log"));
        return;
    }
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{438, 1}});
    // For the game folder itself the two log paths are one, and the log must be there.
    if (!folder.empty()) {
        EXPECT_FALSE(game.Has("Strobara.log"));
    }
    const std::string log = game.Read(prefix + "Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, ThreeLinesLoaded));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Loaders,
    ::testing::Values(LoaderCase{"GameFolder", "", true}, LoaderCase{"Scripts", "scripts", true},
                      LoaderCase{"ScriptsWithoutItsOwnDataFile", "scripts", false},
                      LoaderCase{"Plugins", "plugins", true},
                      LoaderCase{"PluginsSubfolder", "plugins\\sirens", true},
                      LoaderCase{"ModLoader", "modloader\\Strobara", true},
                      LoaderCase{"ModLoaderWithoutItsOwnDataFile", "modloader\\Strobara", false}),
    RowName());

// A GameRun is filled by hand only to use its Lines() on the trace file; no game is run for it.
std::vector<std::string> TraceOf(const GameFolder& game) {
    GameRun trace;
    trace.output = game.Read("lifecycle.trace");
    return trace.Lines();
}

// In the order they are built. The runtime builds a module's statics before its entry point is
// called, so the tests put "entry process-attach" after these.
const std::vector<std::string> StaticsBuilt = {"built ControllerBlockManager", "built LogPath",
                                               "built LogStream", "built SirenModelList"};
// The log closes first; then the statics go in the reverse order of their making.
const std::vector<std::string> DetachAndTeardown = {
    "entry process-detach", "CloseLog",           "destroying SirenModelList",
    "destroying LogStream", "destroying LogPath", "destroying ControllerBlockManager"};

// Takes a by value and adds to that copy, so the shared lists StaticsBuilt and DetachAndTeardown
// stay as they are for the next test.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The data file is there but lists nothing, so the module opens its log and is then refused. The
// thread started afterwards must leave no "entry thread" line, since the module is already gone by
// then.
TEST(Lifecycle, RefusedAttachClosesTheLogOnceAndTearsDownAtOnce) {
    GameFolder game;
    game.PutTraceModule();
    game.Put("Strobara.dat", "# nothing listed\n");
    const GameRun run = game.Run({"load", "Strobara.asi", "thread"});
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    // The loader's own detach for the failed attach never reaches the entry point.
    EXPECT_EQ(TraceOf(game),
              Concat(Concat(StaticsBuilt, {"entry process-attach"}), DetachAndTeardown));
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Finished, NoModelNumber}));
}

// The one thread command gives two "entry thread" lines, one as the thread starts and one as it
// ends. The free that follows adds no line of its own, and CloseLog must appear once.
TEST(Lifecycle, CompletedLoadClosesTheLogWhenTheGameEnds) {
    GameFolder game;
    game.PutTraceModule();
    game.Put("Strobara.dat", ThreeLines);
    const GameRun run = game.Run({"load", "Strobara.asi", "thread", "free", "Strobara.asi"});
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    EXPECT_EQ(TraceOf(game),
              Concat(Concat(StaticsBuilt, {"entry process-attach", "entry thread", "entry thread"}),
                     DetachAndTeardown));
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, ThreeLinesLoaded));
}

} // namespace
