// Siren lists that vehicle mods bring (*.strobara beside Strobara and under
// modloader), read by the module in the stand-in game.

#include "../LogFile.h"
#include "../WindowsFiles.h"
#include "GameProcess.h"

#include <windows.h>

namespace {

using namespace logged;

// Builds the debug entry that stands in an expected log before a drop-in's own outcome, which is
// one Added for each number stored or a single Warning. The path in shown runs from the game
// folder with backslashes. A list that Mod Loader's rules pass over gets no such entry, only the
// line that gives the reason.
LogEntry FoundDropIn(const std::string& shown) {
    return Debug("Found " + shown);
}

// The modloader folder with Mod Loader in it, as Ultimate ASI Loader loads it
// (the stand-in game's loaders don't load it from there).
void MakeModloader(const GameFolder& game) {
    game.MakeFolder("modloader");
    // The file is empty because its presence alone is what counts here. The case WithoutModLoader
    // further down leaves it out, and then no list under modloader is read.
    game.Put("modloader\\modloader.asi", "");
}

// Order and depth of the search: the list beside Strobara comes first, then those under modloader
// by path. The folder banana is made before Apple, so the order in which the folders were made
// would not give the expected log.
TEST(DropIns, FromEveryDepthAreReadInSortedOrder) {
    GameFolder game;
    game.PutModuleWith("420\n");
    game.Put("Beside.strobara", "500\n");
    MakeModloader(game);
    game.MakeFolder("modloader\\banana");
    game.MakeFolder("modloader\\banana\\deep");
    game.MakeFolder("modloader\\Apple");
    game.Put("modloader\\banana\\deep\\Police.STROBARA", "# upper-case extension\n501\n");
    // Text after a number on its line is ignored, so this file brings two models, 502 and 503, and
    // the log must hold two Added entries for it.
    game.Put("modloader\\banana\\b.strobara", "502\n503, and a note\n");
    game.Put("modloader\\Apple\\a.strobara", "504\n");
    // 505 stands in no list, so its answer of 0 shows that the queries can tell a stored number
    // from one that was never added.
    const GameRun run = game.Run(Join(
        {{"load", "Strobara.asi"}, Queries({"420", "500", "501", "502", "503", "504", "505"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{420, 1}, {500, 1}, {501, 1}, {502, 1}, {503, 1}, {504, 1}, {505, 0}});
    const std::string log = game.Read("Strobara.log");
    // Strobara.dat is read to its end (Found, Added, Finished) before the first drop-in is looked
    // at, and Patched comes only after the last one. The six Added entries are 1 from
    // Strobara.dat, 1 from Beside, 1 from a, 2 from b and 1 from Police.
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, FoundDropIn("Beside.strobara"), Added,
                                     FoundDropIn("modloader\\Apple\\a.strobara"), Added,
                                     FoundDropIn("modloader\\banana\\b.strobara"), Added, Added,
                                     FoundDropIn("modloader\\banana\\deep\\Police.STROBARA"), Added,
                                     Patched, Success}));
    // The checker tells them in the module's order.
    const GameRun check = game.RunChecker();
    EXPECT_EQ(check.LinesStarting("Strobara will add"),
              (Commands{"Strobara will add 1 model number from Beside.strobara",
                        "Strobara will add 1 model number from modloader\\Apple\\a.strobara",
                        "Strobara will add 2 model numbers from modloader\\banana\\b.strobara",
                        "Strobara will add 1 model number from "
                        "modloader\\banana\\deep\\Police.STROBARA"}))
        << check.output;
    // The total names its first three sources and sums up the others: b.strobara's 2 and
    // Police.STROBARA's 1 become "3 from 2 more mod lists", and 1 + 1 + 1 + 3 gives the 6.
    EXPECT_TRUE(check.HasLine("Strobara will load 6 model numbers: 1 from Strobara.dat, 1 from "
                              "Beside.strobara, 1 from modloader\\Apple\\a.strobara, 3 from 2 "
                              "more mod lists"))
        << check.output;
}

// A mod folder whose name starts with a dot is left out without a word: the expected log goes from
// Finished straight to Patched, with no entry that says a list was passed over.
TEST(DropIns, InASwitchedOffModFolderAreNotRead) {
    GameFolder game;
    game.PutModuleWith("420\n");
    MakeModloader(game);
    game.MakeFolder("modloader\\.PoliceCar");
    game.Put("modloader\\.PoliceCar\\PoliceCar.strobara", "505\n");
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Queries({"505"})}));
    ExpectAnswers(run, {{505, 0}});
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished, Patched, Success}));
}

// Whatever is wrong with a drop-in skips it whole; the load and the others go on.
TEST(DropIns, BadOnesAreSkippedWholeWithAWarning) {
    GameFolder game;
    game.PutModuleWith("420\n");
    MakeModloader(game);
    // One folder for each fault, named in alphabetical order, so that the sorted search meets the
    // lists in the order the expected log gives them. The good list comes last, to show that none
    // of the faults before it ends the search.
    for (const char* mod : {"a", "b", "c", "d", "e", "f", "g"})
        game.MakeFolder(std::string("modloader\\") + mod);
    game.Put("modloader\\a\\indented.strobara", "510\n  # note\n");
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows: in one piece, the 5, 1 and 1 would become part of the escape for the last byte.
    game.Put("modloader\\b\\mark.strobara", "\xEF\xBB\xBF"
                                            "511\n");
    game.Put("modloader\\c\\none.strobara", "# nothing yet\n");
    game.MakeFolder("modloader\\d\\x.strobara");
    game.Put("modloader\\e\\locked.strobara", "512\n");
    // The number and its line end are 4 bytes, followed by 1,048,576 of '#', so the file is 4
    // bytes past 1 MiB. 513 at its start is a valid entry, yet it must not be stored.
    game.Put("modloader\\f\\large.strobara", "513\n" + std::string(1024 * 1024, '#'));
    game.Put("modloader\\g\\good.strobara", "514\n");
    // Share mode 0 makes any other open of the file fail with error 32 for as long as this handle
    // is open. It must therefore stay open until the game has run, and is closed straight after.
    HANDLE held = CreateFileA((game.path + "\\modloader\\e\\locked.strobara").c_str(), GENERIC_READ,
                              0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const GameRun run = game.Run(
        Join({{"load", "Strobara.asi"}, Queries({"420", "510", "511", "512", "513", "514"})}));
    CloseHandle(held);
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{420, 1}, {510, 0}, {511, 0}, {512, 0}, {513, 0}, {514, 1}});
    const std::string none = "; none of its models were added";
    const std::string log = game.Read("Strobara.log");
    // Each bad list gives its Found entry and exactly one Warning. The one that holds only a
    // comment has no closing words about models not added, since it had none to lose.
    EXPECT_EQ(
        log,
        ExpectedLog(
            log,
            {Found, Added, Finished, FoundDropIn("modloader\\a\\indented.strobara"),
             Warning("modloader\\a\\indented.strobara line 2: a comment must start in the first "
                     "column" +
                     none),
             FoundDropIn("modloader\\b\\mark.strobara"),
             Warning("modloader\\b\\mark.strobara line 1: byte-order mark: save the file as plain "
                     "text without one" +
                     none),
             FoundDropIn("modloader\\c\\none.strobara"),
             Warning("modloader\\c\\none.strobara holds no model number"),
             FoundDropIn("modloader\\d\\x.strobara"),
             Warning("modloader\\d\\x.strobara is a folder" + none),
             FoundDropIn("modloader\\e\\locked.strobara"),
             Warning("modloader\\e\\locked.strobara could not be opened (error 32)" + none),
             FoundDropIn("modloader\\f\\large.strobara"),
             Warning("modloader\\f\\large.strobara is larger than 1 MiB" + none),
             FoundDropIn("modloader\\g\\good.strobara"), Added, Patched, Success}));
}

// Strobara's own folder lies under modloader here, so Own.strobara can be reached in two ways: as
// a list beside the module and as one in a mod's folder. The log must hold one Found and one Added
// for it, not two.
TEST(DropIns, BesideStrobaraUnderModloaderAreReadOnce) {
    GameFolder game;
    MakeModloader(game);
    game.MakeFolder("modloader\\Strobara");
    game.PutModuleWith("420\n", "modloader\\Strobara");
    game.Put("modloader\\Strobara\\Own.strobara", "520\n");
    const GameRun run = game.Run(Join({{"loaders"}, Queries({"520"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{520, 1}});
    // The log is written beside the module, so it lies in modloader\Strobara, while the paths
    // inside it still start from the game folder.
    const std::string log = game.Read("modloader\\Strobara\\Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished,
                                     FoundDropIn("modloader\\Strobara\\Own.strobara"), Added,
                                     Patched, Success}));
}

TEST(DropIns, AreNotReadWhenStrobaraDatRefuses) {
    GameFolder game;
    game.PutModuleWith("420\nsiren\n");
    game.Put("Beside.strobara", "500\n");
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Queries({"500"})}));
    EXPECT_TRUE(run.HasLine("load Strobara.asi refused 1114")) << run.output;
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(
                       log, {Found, Added, LineRefused(2, "no number at the start of the line")}));
}

// A Strobara.dat of comments alone loads when the drop-ins bring the models.
TEST(DropIns, CountForAListWithoutModels) {
    const struct {
        const char* name;
        std::string dropIn;
        bool loads;
        // What the log must hold after Found and Finished. The entries before it are the same in
        // both cases, because Strobara.dat is the same.
        std::vector<LogEntry> tail;
    } cases[] = {
        {"with models", "530\n", true, {FoundDropIn("Only.strobara"), Added, Patched, Success}},
        {"without",
         "# soon\n",
         false,
         {FoundDropIn("Only.strobara"), Warning("Only.strobara holds no model number"),
          Error("Strobara.dat holds no model number, nor does any drop-in")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        game.PutModuleWith("# only what the mods bring\n");
        game.Put("Only.strobara", c.dropIn);
        const GameRun run = game.Run({"load", "Strobara.asi"});
        EXPECT_EQ(run.HasLine("load Strobara.asi ok"), c.loads) << run.output;
        // Strobara.dat holds only a comment, so no Added stands between these two. Reaching its
        // end without a model is not yet a refusal: that is decided after the drop-ins, which is
        // why the Error in the second case comes behind the list's own Warning.
        std::vector<LogEntry> entries = {Found, Finished};
        entries.insert(entries.end(), c.tail.begin(), c.tail.end());
        const std::string log = game.Read("Strobara.log");
        EXPECT_EQ(log, ExpectedLog(log, entries));
    }
}

TEST(DropIns, LinkLoopUnderModloaderEndsAtOnce) {
    GameFolder game;
    game.PutModuleWith("420\n");
    MakeModloader(game);
    game.MakeFolder("modloader\\Police");
    game.Put("modloader\\Police\\police.strobara", "540\n");
    // A relative link is resolved from the folder that holds it, here modloader\Police. So loop
    // leads to modloader and game leads to the game folder, and a search that followed them would
    // come back to Police through modloader\Police\loop\Police, and so on.
    UnixLink("..", game.path + "\\modloader\\Police\\loop");
    UnixLink("../..", game.path + "\\modloader\\Police\\game");
    // The limit turns a search that never ends into timedOut, which is checked below, where the
    // test would otherwise hang.
    const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Queries({"540"})}), 20000);
    // Windows calls can't take a Unix link away.
    Unix("/bin/rm -f", game.path + "\\modloader\\Police\\loop");
    Unix("/bin/rm -f", game.path + "\\modloader\\Police\\game");
    EXPECT_FALSE(run.timedOut);
    ExpectAnswers(run, {{540, 1}});
    const std::string log = game.Read("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Finished,
                                     FoundDropIn("modloader\\Police\\police.strobara"), Added,
                                     Patched, Success}));
}

// What a hostile mod may ship in place of a list: names Windows keeps for devices
// (whose open reaches a serial port that never answers), a link to a device that
// never ends, a FIFO. None is opened or read, none holds the game, each is one
// warning, and the checker says the same of each.
TEST(DropIns, DevicesAndWhatIsNoFileAreNeverRead) {
    enum class Is { Device, DeviceFolder, NoFile, List };
    // The rows are in the order of names compared without regard to case: com1 comes before COM2,
    // which a comparison of bytes would turn round, since capitals have the lower codes. The
    // expected log and checker lines are built row by row, so a new row must be put in its sorted
    // place.
    const struct {
        const char* name; // in modloader\Odd, in the order the search sorts them
        const char* make; // the Unix command that makes it; a List holds 15010
        Is is;
        // The device as the messages name it, in capitals whatever the file's case, and without
        // what follows: the part before the first dot decides, less any blank at its end. So
        // nul.police.strobara is NUL and "CON .strobara" is CON, while Console.strobara only
        // begins like a device and is read as a list. The superscript one after LPT counts as a
        // digit.
        const char* device;
    } rows[] = {
        {"AUX.strobara", "/usr/bin/touch", Is::Device, "AUX"},
        {"com1.strobara", "/usr/bin/touch", Is::Device, "COM1"},
        {"COM2", "/bin/mkdir", Is::DeviceFolder, "COM2"},
        {"CON .strobara", "/usr/bin/touch", Is::Device, "CON"},
        {"Console.strobara", "", Is::List, ""},
        {"LPT\xC2\xB9.strobara", "/usr/bin/touch", Is::Device, "LPT\xC2\xB9"},
        {"nul.police.strobara", "/usr/bin/touch", Is::Device, "NUL"},
        {"pipe.strobara", "/usr/bin/mkfifo", Is::NoFile, ""},
        {"zero.strobara", "/bin/ln -sf /dev/zero", Is::NoFile, ""},
    };
    GameFolder game;
    game.PutModuleWith("420\n");
    MakeModloader(game);
    game.MakeFolder("modloader\\Odd");
    const std::string odd = game.path + "\\modloader\\Odd\\";
    std::vector<std::string> made;
    // This list and check are filled side by side in the loop below, one outcome for each row, so
    // that the module and the checker are held to the same order as well as to matching words.
    std::vector<LogEntry> log = {Found, Added, Finished};
    Commands check;
    const std::string none = "; none of its models were added";
    for (const auto& row : rows) {
        const std::string shown = std::string("modloader\\Odd\\") + row.name;
        const std::string device =
            std::string("Windows keeps the name ") + row.device + " for a device";
        switch (row.is) {
        case Is::Device:
            log.insert(log.end(),
                       {FoundDropIn(shown),
                        Warning(shown + ": " + device + ", so Strobara did not open it" + none)});
            check.push_back("Strobara will skip " + shown + ": " + device +
                            ", so Strobara does not open it");
            break;
        // A folder is not a list, so no Found entry comes before its warning, and nothing inside
        // it is searched. For the device files above, both the Found and the Warning are expected.
        case Is::DeviceFolder:
            log.push_back(Warning(shown + ": " + device + "; Strobara did not look inside"));
            check.push_back("Strobara will not look inside " + shown + ": " + device);
            break;
        case Is::NoFile:
            log.insert(log.end(),
                       {FoundDropIn(shown),
                        Warning(shown + " is not a file on the disk (a device or a pipe)" + none)});
            check.push_back("Strobara will skip " + shown +
                            " whole: it is not a file on the disk (a device or a pipe)");
            break;
        case Is::List:
            log.insert(log.end(), {FoundDropIn(shown), Added});
            check.push_back("Strobara will add 1 model number from " + shown);
            break;
        }
        // Only the plain list is written through the Windows side. There a name such as
        // AUX.strobara would mean the device and make no file, and a FIFO or a link to /dev/zero
        // takes Unix tools anyway.
        if (row.is == Is::List) {
            game.Put(shown, "15010\n");
        } else {
            Unix(row.make, odd + row.name);
            made.push_back(odd + row.name);
        }
    }
    log.insert(log.end(), {Patched, Success});
    // The entries were made behind Windows' back, so the game is started only once they can be
    // listed; otherwise the search could miss some of them.
    ASSERT_TRUE(WaitUntilListed(made));
    const GameRun run =
        game.Run(Join({{"load", "Strobara.asi"}, Queries({"420", "15010"})}), 30000);
    const GameRun checked = game.RunChecker();
    // Removed only after both the game and the checker have seen them. The command takes folders
    // too, because COM2 is one.
    for (const std::string& path : made)
        Unix("/bin/rm -rf", path);
    EXPECT_FALSE(run.timedOut);
    ExpectAnswers(run, {{420, 1}, {15010, 1}});
    const std::string written = game.Read("Strobara.log");
    EXPECT_EQ(written, ExpectedLog(written, log));
    EXPECT_FALSE(checked.timedOut);
    Commands told;
    for (const std::string& line : checked.Lines()) {
        // The lists' own lines; the totals and the verdict name them too.
        const bool total =
            line.rfind("Strobara will load", 0) == 0 || line.rfind("Strobara will work", 0) == 0;
        // Keeps the lines that tell the fate of one entry in the folder Odd. They are compared
        // with the expected ones as a whole and in order, so a line too many fails as surely as a
        // missing one.
        if (line.rfind("Strobara will ", 0) == 0 && !total &&
            line.find("\\Odd\\") != std::string::npos)
            told.push_back(line);
    }
    EXPECT_EQ(told, check) << checked.output;
}

// Mod Loader reads the names of mods in the system's code page, and compares the
// bytes of modloader.ini with them so: a mod named outside the code page brings
// nothing, with a warning; one inside it is named only by an ini in that code page.
TEST(DropIns, ModsAsModLoaderReadsTheirNamesInTheCodePage) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the rows are for code page 1252, not " << GetACP();
    const std::string russian =
        "\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB8\xD1\x8F"; // Полиция
    // Split because the c after the last escape is a hex digit and would be read as part of it.
    const std::string portuguese = "Pol\xC3\xAD"
                                   "cia"; // Polícia
    // In both rows the ini gives the mod priority 0, which switches it off if the name matches.
    // Code page 1252 has the accented letter as the one byte ED; the UTF-8 form is two bytes, C3
    // AD, which match no mod, so 15002 is still added. Only the row with ED brings its answer to
    // 0.
    const struct {
        const char* name;
        std::string ini;
        int portugueseAnswer;
    } rows[] = {
        {"Utf8IniNamesNoMod", portuguese + "=0\n", 1},
        {"AnsiIniNamesIt",
         "Pol\xED"
         "cia=0\n",
         0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameFolder game("host.exe", row.name);
        game.PutModuleWith("420\n");
        MakeModloader(game);
        game.Put("modloader\\modloader.ini", "[Profiles.Default.Priority]\n" + row.ini);
        game.MakeFolder("modloader\\" + russian);
        game.Put("modloader\\" + russian + "\\list.strobara", "15001\n");
        game.MakeFolder("modloader\\" + portuguese);
        game.Put("modloader\\" + portuguese + "\\list.strobara", "15002\n");
        const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Queries({"15001", "15002"})}));
        // The Russian folder's 15001 is 0 in both rows: no ini line names that mod, and its own
        // name is enough to leave it out.
        ExpectAnswers(run, {{15001, 0}, {15002, row.portugueseAnswer}});
        const std::string words = "Mod Loader can't read a name in a script outside the system's "
                                  "code page, so it uses nothing there: rename it in Latin letters";
        const std::string log = game.Read("Strobara.log");
        EXPECT_NE(log.find("[WARNING]: \tmodloader\\" + russian + ": " + words), std::string::npos)
            << log;
        EXPECT_TRUE(game.RunChecker().HasLine("Strobara will pass over modloader\\" + russian +
                                              ": " + words));
    }
}

// Names in any script, as the game folder and a list beside Strobara: the module
// reads them and names them in UTF-8, and the checker, given them or not, agrees.
// A mod folder of that name is Mod Loader's to read, in the code page (1252 here):
// the others are passed over, with a warning.
TEST(DropIns, NamesInAnyScriptAreReadAndNamedInUtf8) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the rows are for code page 1252, not " << GetACP();
    const struct {
        const char* name;
        bool inCodePage;
    } names[] = {
        {"S\xC3\xA3o Andreas", true},                                // São: 1252 has it
        {"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1", false}, // Ελλάδα: 1252 has it not
        {"\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B",
         false},                                         // Документы
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", false}, // 日本語
        {"\xF0\x9F\x9A\x93 Police", false},              // an emoji: a surrogate pair
    };
    int row = 0;
    for (const auto& [nameText, inCodePage] : names) {
        const std::string name = nameText;
        SCOPED_TRACE(name);
        GameFolder game("host.exe", std::to_string(++row), name);
        game.PutModuleWith("420\n");
        MakeModloader(game);
        const std::string beside = name + ".strobara";
        // The module reads the lists beside it itself, so the code page has no say here: 15002 is
        // expected in every row, while 15001, in the mod folder, is added only for the name that
        // 1252 can hold.
        game.Put(beside, "15002\n");
        game.MakeFolder("modloader\\" + name);
        const std::string dropIn = "modloader\\" + name + "\\" + name + ".strobara";
        game.Put(dropIn, "15001\n");
        const GameRun run = game.Run(Join({{"load", "Strobara.asi"}, Queries({"15001", "15002"})}));
        ExpectAnswers(run, {{15001, inCodePage ? 1 : 0}, {15002, 1}});
        const std::string passedOver =
            "modloader\\" + name +
            ": Mod Loader can't read a name in a script outside the system's code page, so it "
            "uses nothing there: rename it in Latin letters";
        // A mod that is passed over for its name gets one warning, which names the folder, and no
        // Found entry for the list inside it.
        std::vector<LogEntry> entries = {Found, Added, Finished, FoundDropIn(beside), Added};
        if (inCodePage)
            entries.insert(entries.end(), {FoundDropIn(dropIn), Added});
        else
            entries.push_back(Warning(passedOver));
        entries.insert(entries.end(), {Patched, Success});
        const std::string log = game.Read("Strobara.log");
        EXPECT_EQ(log, ExpectedLog(log, entries));
        const GameRun check = game.RunChecker();
        EXPECT_TRUE(check.HasLine("Strobara will add 1 model number from " + beside))
            << check.output;
        EXPECT_TRUE(check.HasLine(inCodePage ? "Strobara will add 1 model number from " + dropIn
                                             : "Strobara will pass over " + passedOver))
            << check.output;
        // A list given alone is judged in its place, as Strobara reads it.
        const GameRun alone = game.RunCheckerOn({dropIn}, 60000);
        // Given alone, the list is what the checker was asked about, so the line must name the
        // list itself, where the run over the whole game names only its folder.
        if (inCodePage)
            EXPECT_TRUE(alone.HasLine("Strobara will add 1 model number from " + dropIn))
                << alone.output;
        else
            EXPECT_FALSE(alone
                             .LineStarting("Strobara will pass over " + dropIn +
                                           ": Mod Loader can't read a name in a script outside "
                                           "the system's code page")
                             .empty())
                << alone.output;
    }
}

// Only the mods Mod Loader uses bring sirens: as modloader.ini sets them, as the
// game's command line chooses, and none without Mod Loader. The checker, told
// the same command line, says the same of each list.
TEST(DropIns, OnlyTheModsModLoaderUsesBringSirens) {
    // The mods Cop, Taxi, Bus and Van bring 15001 to 15004 in that order. By the ini alone only
    // Cop is used: Taxi is in IgnoreMods, Bus has priority 0 and Van is exclusive to another
    // profile. With -mod Taxi the answers for Cop and Taxi change places, so the option outweighs
    // IgnoreMods, though not ExclusiveMods, as the last case shows.
    const struct {
        const char* name;
        bool modLoader;
        Commands options; // the game's, as a shortcut starts it
        std::vector<QueryAnswer> answers;
    } cases[] = {
        {"AsModloaderIniSetsThem", true, {}, {{15001, 1}, {15002, 0}, {15003, 0}, {15004, 0}}},
        {"WithoutModLoader", false, {}, {{15001, 0}, {15002, 0}, {15003, 0}, {15004, 0}}},
        {"NoMods", true, {"-nomods"}, {{15001, 0}, {15002, 0}, {15003, 0}, {15004, 0}}},
        {"OneModNamed", true, {"-mod", "Taxi"}, {{15001, 0}, {15002, 1}, {15003, 0}, {15004, 0}}},
        // Kept for profile Night, so even -mod doesn't bring it.
        {"AnExclusiveModNamed", true, {"-mod", "Van"}, {{15004, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game("host.exe", c.name);
        game.PutModuleWith("420\n");
        // The folder is made here and not by MakeModloader, because the case without Mod Loader
        // needs the folder and its lists but no modloader.asi.
        game.MakeFolder("modloader");
        if (c.modLoader)
            game.Put("modloader\\modloader.asi", "");
        // The ini names the mods in small letters and the folders have capitals: names must match
        // without regard to case, or Taxi and Bus would be used.
        game.Put("modloader\\modloader.ini", "[Profiles.Default.IgnoreMods]\ntaxi\n"
                                             "[Profiles.Default.Priority]\nbus=0\n"
                                             "[Profiles.Night.ExclusiveMods]\nvan\n");
        const char* const mods[] = {"Cop", "Taxi", "Bus", "Van"};
        for (int i = 0; i < 4; ++i) {
            game.MakeFolder(std::string("modloader\\") + mods[i]);
            game.Put(std::string("modloader\\") + mods[i] + "\\" + mods[i] + ".strobara",
                     std::to_string(15001 + i) + "\n");
        }
        const GameRun run = game.Run(Join(
            {c.options, {"load", "Strobara.asi"}, Queries({"15001", "15002", "15003", "15004"})}));
        EXPECT_TRUE(run.HasLine("load Strobara.asi ok")) << run.output;
        for (const QueryAnswer& answer : c.answers)
            ExpectAnswers(run, {answer});
        // What the log passes over, the checker passes over, in the same words.
        std::vector<std::string> passed;
        // The log is wrapped in a GameRun only to have it split into lines.
        for (const std::string& line : GameRun{0, game.Read("Strobara.log"), false}.Lines()) {
            // The colon and blank before the name pick out lines of the form "path: Mod Loader
            // ...". The line that says Mod Loader is not installed has a tab there, so it is not
            // collected, and in that case the checker too must name no list as passed over.
            const std::size_t words = line.find(": Mod Loader ");
            if (line.rfind("[DEBUG]: \t", 0) == 0 && (words != std::string::npos))
                passed.push_back("Strobara will pass over " + line.substr(10));
        }
        // The checker takes the game's options as one argument, so they are joined with blanks:
        // {"-mod", "Taxi"} becomes "-mod Taxi", and no options give an empty argument.
        std::string options;
        for (const std::string& option : c.options)
            options += (options.empty() ? "" : " ") + option;
        const GameRun check = game.RunCheckerOn({"--game-args", options, "Strobara.dat"}, 60000);
        EXPECT_EQ(check.LinesStarting("Strobara will pass over"), passed) << check.output;
        if (!c.modLoader) {
            EXPECT_NE(
                game.Read("Strobara.log")
                    .find("[DEBUG]: \tMod Loader is not installed, so the lists under modloader "
                          "were not read"),
                std::string::npos);
            EXPECT_TRUE(check.HasLine("Strobara will not read the lists under modloader: Mod "
                                      "Loader is not installed (no modloader.asi in the game "
                                      "folder, nor in modloader)"))
                << check.output;
        }
    }
}

// Every list Mod Loader passes over is named, whatever its mod is called: one named
// outside the code page too, with the reason that switches it off first, as for
// any other mod (Mod Loader's switch, or else the name it can't read).
TEST(DropIns, EveryListPassedOverIsNamedWhateverItsModIsCalled) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the rows are for code page 1252, not " << GetACP();
    const std::string russian =
        "\xD0\x9F\xD0\xBE\xD0\xBB\xD0\xB8\xD1\x86\xD0\xB8\xD1\x8F"; // Полиция
    const std::string outside = "Mod Loader can't read a name in a script outside the system's "
                                "code page, so it uses nothing there: rename it in Latin letters";
    // The first reason that applies is the one told. With no option the Russian mod is left out
    // for its name, but with -nomods, with -mod Cop or with ExcludeAllMods it is Mod Loader's
    // switch that is named, although the name could not be read either.
    const struct {
        const char* name;
        Commands options;
        const char* ini;
        std::string copWhy;     // "" for used
        std::string russianWhy; // the reason its list, or its folder, is passed over with
    } cases[] = {
        {"NoOption", {}, "", "", outside},
        {"NoMods",
         {"-nomods"},
         "",
         "Mod Loader uses no mod (-nomods on the game's command line)",
         "Mod Loader uses no mod (-nomods on the game's command line)"},
        {"AnotherModNamed",
         {"-mod", "Cop"},
         "",
         "",
         "Mod Loader has " + russian +
             " switched off (-mod on the game's command line names "
             "other mods)"},
        {"ExcludeAllMods",
         {},
         "[Profiles.Default.Config]\nExcludeAllMods=1\n[Profiles.Default.IncludeMods]\ncop\n",
         "",
         "Mod Loader has " + russian +
             " switched off (ExcludeAllMods, and IncludeMods doesn't "
             "name it, in profile Default)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game("host.exe", c.name);
        game.PutModuleWith("420\n");
        MakeModloader(game);
        game.Put("modloader\\modloader.ini", c.ini);
        game.MakeFolder("modloader\\Cop");
        game.Put("modloader\\Cop\\cop.strobara", "15001\n");
        game.MakeFolder("modloader\\" + russian);
        const std::string list = "modloader\\" + russian + "\\a.strobara";
        game.Put(list, "15002\n");
        const GameRun run =
            game.Run(Join({c.options, {"load", "Strobara.asi"}, Queries({"15001", "15002"})}));
        // 15002 is 0 in every case, so the answer can't tell one reason from another; the words in
        // the log and from the checker must do that.
        ExpectAnswers(run, {{15001, c.copWhy.empty() ? 1 : 0}, {15002, 0}});
        const std::string log = game.Read("Strobara.log");
        // Told as a list's fate, or, for the name alone, its folder's once.
        const std::string named = c.russianWhy == outside ? "modloader\\" + russian + ": " + outside
                                                          : list + ": " + c.russianWhy;
        EXPECT_NE(log.find(named), std::string::npos) << log;
        if (!c.copWhy.empty()) {
            EXPECT_NE(log.find("modloader\\Cop\\cop.strobara: " + c.copWhy), std::string::npos)
                << log;
        }
        std::string options;
        for (const std::string& option : c.options)
            options += (options.empty() ? "" : " ") + option;
        const GameRun check = game.RunCheckerOn({"--game-args", options, "Strobara.dat"}, 60000);
        EXPECT_TRUE(check.HasLine("Strobara will pass over " + named)) << check.output;
    }
}

// Whether Mod Loader uses a mod is decided by the settings and that mod alone: the
// same settings beside other sets of mods give the module and the checker one
// answer, Mod Loader's own (the old layouts' priorities, as Mod Loader rewrites
// them).
TEST(DropIns, AModsFateHangsOnNoOtherMod) {
    const struct {
        const char* name;
        // Small letters have the higher codes, so Profiles.default sorts after Profiles.Default
        // and replaces it: its FALSE for ExcludeAllMods holds in either file order, and its empty
        // IgnoreMods frees Medic. Parents differ. If only the later of DEFAULT and Default
        // counted, $Current would be the sole parent and _ignore would be used; joined, they bring
        // in SAMP, whose IgnoreMods names it, so the answer is 0.
        const char* ini;
        const char* mod;
        int answer; // Mod Loader's
    } settings[] = {
        {"AZeroKeptInTheOldestLayout", "[CONFIG]\nIGNORE_ALL = false\n[PRIORITY]\nCOP2 = 0\n",
         "COP2", 0},
        {"TheOldestLayoutWithNeitherKey", "[CONFIG]\n[PRIORITY]\nAmbulance = 101\n", "Ambulance",
         1},
        // A profile's sections in two cases, of every kind: the later by its bytes
        // stands in for the earlier, whatever their order in the file; Parents join.
        {"AConfigInAnotherCase",
         "[Profiles.default.Config]\nExcludeAllMods = FALSE\n"
         "[Profiles.Default.Config]\nexcludeallmods = true\n",
         "Ambulance", 1},
        {"AConfigInAnotherCaseFirst",
         "[Profiles.Default.Config]\nexcludeallmods = true\n"
         "[Profiles.default.Config]\nExcludeAllMods = FALSE\n",
         "Ambulance", 1},
        {"ParentsInTwoCases",
         "[Profiles.Default.Config]\nParents = $Current\n[Profiles.DEFAULT.Config]\n"
         "Parents = $Current,SAMP\n[Profiles.SAMP.IgnoreMods]\n_IGNoRe\n",
         "_ignore", 0},
        {"AnIgnoreModsSectionInAnotherCase",
         "[Profiles.Default.IgnoreMods]\nmedic\n[Profiles.default.IgnoreMods]\n", "Medic", 1},
        {"AnIncludeModsSectionInAnotherCase",
         "[Profiles.Default.Config]\nExcludeAllMods = 1\n[Profiles.default.IncludeMods]\n"
         "[Profiles.Default.IncludeMods]\nmedic\n",
         "Medic", 0},
        {"AnIgnoreFilesSectionInAnotherCase",
         "[Profiles.default.IgnoreFiles]\nreadme.strobara\n[Profiles.Default.IgnoreFiles]\n",
         "Medic", 0},
    };
    // Each of the eight settings is run beside each of these four sets, the first of them empty,
    // and must give the same answer every time. Some sets hold a mod that is itself under test in
    // a row, which the loop below allows for.
    const std::vector<std::vector<std::string>> besides = {
        {}, {"x", "Copter", "Ambulance", "pack.01"}, {"x", "Copter", "COP2"}, {"a", "b", "c", "d"}};
    for (const auto& row : settings) {
        for (std::size_t set = 0; set < besides.size(); ++set) {
            SCOPED_TRACE(std::string(row.name) + ", beside set " + std::to_string(set));
            GameFolder game("host.exe", row.name + std::to_string(set));
            MakeModloader(game);
            game.MakeFolder("modloader\\Strobara");
            game.PutModuleWith("420\n", "modloader\\Strobara");
            game.Put("modloader\\modloader.ini", row.ini);
            const std::string mod = std::string("modloader\\") + row.mod;
            game.MakeFolder(mod);
            // The list lies one folder below the mod's own. The settings must be applied by the
            // first folder under modloader, so in the COP2 row it is COP2 that counts, not the
            // inner Cop. The file's name is the one that the IgnoreFiles row names.
            game.MakeFolder(mod + "\\Cop");
            game.Put(mod + "\\Cop\\readme.strobara", "15009\n");
            for (const std::string& other : besides[set]) {
                // The mod under test already has its folder and list. Without this, sets that hold
                // Ambulance or COP2 would put a second list into that mod.
                if (other == row.mod)
                    continue;
                game.MakeFolder("modloader\\" + other);
                game.Put("modloader\\" + other + "\\" + other + ".strobara", "15100\n");
            }
            const GameRun run = game.Run({"loaders", "ual+modloader", "query", "15009"});
            ExpectAnswers(run, {{15009, row.answer}});
            const GameRun check = game.RunCheckerOn({"modloader\\Strobara\\Strobara.dat"}, 60000);
            const std::string list = mod + "\\Cop\\readme.strobara";
            // Tested both ways: the checker must say the number is added when the answer is 1, and
            // must not say it when the answer is 0.
            EXPECT_EQ(check.HasLine(list + " line 1: adds 15009"), row.answer == 1) << check.output;
        }
    }
}

// Loaded by Mod Loader from a mod, Strobara reads the lists beside it by that mod's
// rules, as Mod Loader reads the mod's files: one IgnoreFiles names is not read.
TEST(DropIns, BesideACopyInAModObeyThatModsRules) {
    GameFolder game;
    MakeModloader(game);
    game.MakeFolder("modloader\\Cop");
    game.PutModuleWith("420\n", "modloader\\Cop");
    game.Put("modloader\\Cop\\taxi.strobara", "15001\n");
    // No rule names this list. Its answer of 1 shows that the ini leaves out one file and not the
    // whole mod, nor all the lists beside the copy.
    game.Put("modloader\\Cop\\bus.strobara", "15002\n");
    game.Put("modloader\\modloader.ini", "[Profiles.Default.IgnoreFiles]\ntaxi.strobara\n");
    const GameRun run = game.Run({"loaders", "ual+modloader", "query", "15001", "query", "15002"});
    EXPECT_TRUE(run.HasLine("load modloader\\Cop\\Strobara.asi ok")) << run.output;
    ExpectAnswers(run, {{15001, 0}, {15002, 1}});
    const std::string log = game.Read("modloader\\Cop\\Strobara.log");
    // A file left out by the player's own settings is told as a debug line, not as a warning.
    EXPECT_NE(log.find("[DEBUG]: \tmodloader\\Cop\\taxi.strobara: Mod Loader ignores this file "
                       "(IgnoreFiles in profile Default)"),
              std::string::npos)
        << log;
    // The checker is given the data file of the copy in the mod, so that it judges the lists
    // beside that copy and must apply the same mod's rules to them.
    const GameRun check = game.RunCheckerOn({"modloader\\Cop\\Strobara.dat"}, 60000);
    EXPECT_TRUE(check.HasLine("Strobara will pass over modloader\\Cop\\taxi.strobara: Mod Loader "
                              "ignores this file (IgnoreFiles in profile Default)"))
        << check.output;
}

} // namespace
