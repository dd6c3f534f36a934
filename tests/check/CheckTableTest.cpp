// The checker's table: each row an install laid out on the disk, the checker run on
// it, and what its report must say. The same program runs either build (see main):
// with --agree-with, each row is run by the other build too, and the two reports
// must be one but for the separator of folders.

#include "CheckRow.h"
#include "CheckerRun.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;
using install::Age;
using install::DevZero;
using install::ExampleFile;
using install::Fifo;
using install::Files;
using install::Fixture;
using install::Folder;
using install::Game;
using install::GameExe;
using install::GameExeWithoutSite;
using install::GameExeWithShortSite;
using install::GameWithoutLoader;
using install::HardLinkTo;
using install::LinkTo;
using install::Module;
using install::ModuleCut;
using install::ModuleWithLoopedResources;
using install::ModuleWithoutFileName;
using install::ModuleWithZeros;
using install::Utf16;

namespace {

// The first lines of a Strobara.log.
const std::string kLogTitle = "------------------TALMIR Debugging------------------\r\n"
                              "Thu Dec 17 09:05:12 2026\r\n\r\n\r\n";

// An IDE file with a vehicle of each kind the game tells apart.
const std::string kVehicleKinds = "cars\n"
                                  "525, towtruck, towtruck, car, TOWTRUCK\n"
                                  "420, taxi, taxi, car, TAXI\n"
                                  "581, bf400, bf400, bike, BF400\n"
                                  "509, bike, bike, bmx, BIKE\n"
                                  "472, coastg, coastg, boat, COASTG\n"
                                  "473, dinghy, dinghy, boat, DINGHY\n"
                                  "497, polmav, polmav, heli, POLMAV\n"
                                  "519, shamal, shamal, plane, SHAMAL\n"
                                  "537, freight, freight, train, FREIGHT\n"
                                  "435, artict1, artict1, trailer, ARTICT1\n"
                                  "596, copcarla, copcarla, car, COPCARLA\n"
                                  "end\n";

// 2,000 boats, 10000 to 11999, in an IDE file and in a data file.
std::string ManyBoatsIde() {
    std::string ide = "cars\n";
    for (int model = 10000; model < 12000; ++model) {
        const std::string n = std::to_string(model);
        ide += n + ", boat" + n + ", boat" + n + ", boat, BOAT\n";
    }
    return ide + "end\n";
}
std::string ManyBoatNumbers() {
    std::string numbers;
    for (int model = 10000; model < 12000; ++model)
        numbers += std::to_string(model) + "\n";
    return numbers;
}

// A folder with gta_sa.exe and modloader.asi (empty files), so that the checker
// takes it for a game that uses its mods.
install::Install WithModLoader(std::vector<install::File> files) {
    files.insert(files.begin(), {{"gta_sa.exe", ""}, {"modloader.asi", ""}});
    return Files(std::move(files));
}
// A game whose ASI loader is Silent's, as vorbisFile.dll beside the game's own
// Ogg Vorbis library renamed vorbisHooked.dll.
install::Install SilentsLoader(std::vector<install::File> files) {
    files.insert(files.begin(), {{"vorbisFile.dll", Fixture("silent")},
                                 {"vorbisHooked.dll", Fixture("gamevorbis")}});
    return GameWithoutLoader(std::move(files));
}
// The files of a game with a copy of Strobara in the game folder, with a list of
// one model number beside it, first.
std::vector<install::File> WithACopy(std::vector<install::File> files) {
    files.insert(files.begin(), {{"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}});
    return files;
}
install::Install ACopy(std::vector<install::File> files) {
    return Game(WithACopy(std::move(files)));
}
install::Install ACopyWithoutLoader(std::vector<install::File> files) {
    return GameWithoutLoader(WithACopy(std::move(files)));
}
install::Install ACopyUnderSilentsLoader(std::vector<install::File> files) {
    return SilentsLoader(WithACopy(std::move(files)));
}

// A copy of the game's executable in scripts, beside Strobara.
const install::Install kGameCopyInScripts = Game({{"data", Folder()},
                                                  {"scripts/gta_sa.exe", GameExe()},
                                                  {"scripts/Strobara.asi", Module()},
                                                  {"scripts/Strobara.dat", "420\n"}});
// Two mods with a list each, under Mod Loader in the game folder.
const install::Install kTwoMods = ACopy({{"modloader.asi", ""},
                                         {"modloader/Cop/cop.strobara", "15001\n"},
                                         {"modloader/Taxi/taxi.strobara", "15002\n"}});

// Installs that several rows check.
const install::Install kUtf16DataFile =
    Files({{"Strobara.dat", "\377\3764\0002\0000\000\r\000\n\000"s}});
const install::Install kAListBeside =
    WithModLoader({{"Strobara.dat", "420\n"}, {"Beside.strobara", "500\n"}});
const install::Install kACopyWithoutDataFileFirst = Game({{"Strobara.asi", Module()},
                                                          {"scripts/Strobara.asi", Module()},
                                                          {"scripts/Strobara.dat", "420\n"}});
const install::Install kSilentsLoaderAndACopyInPlugins =
    SilentsLoader({{"plugins/Strobara.asi", Module()}, {"plugins/Strobara.dat", "420\n"}});
const install::Install kSilentsExcludes =
    SilentsLoader({{"scripts/gta_sa/settings.ini", "[excludes]\nStrobara.asi\n"},
                   {"Strobara.asi", Module()},
                   {"Strobara.dat", "420\n"},
                   {"scripts/Strobara.asi", Module()},
                   {"scripts/Strobara.dat", "420\n"}});
const install::Install kACopyAndAModSwitchedOff =
    ACopy({{"modloader.asi", ""},
           {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\ncop\n"},
           {"modloader/Cop/cop.strobara", "15001\n"}});
const install::Install kAProfileOfProfiles =
    ACopy({{"modloader.asi", ""},
           {"modloader/modloader.ini", "[Folder.Config]\nProfile=Night\n"},
           {"modloader/.profiles/night.ini", "[Profiles.Night.IgnoreMods]\ncop\n"},
           {"modloader/Cop/cop.strobara", "15001\n"}});
const install::Install kARenamedCopyBeside =
    Game({{"Strobara (1).asi", Module()}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}});

// A data file given alone.
const std::vector<Row> kDataFileRows = {
    Row("three lines", Files({{"Strobara.dat", "420\n# comment\n438, word\n"}}), {"Strobara.dat"},
        0, "Strobara.dat line 3: adds 438"),
    Row("verdict counts", Files({{"Strobara.dat", "420\n# comment\n438, word\n"}}),
        {"Strobara.dat"}, 0, "Strobara will load 2 model numbers from Strobara.dat"),
    Row("skipped comment", Files({{"Strobara.dat", "420\n# comment\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 2: skipped (comment)"),
    Row("skipped empty line", Files({{"Strobara.dat", "420\n\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 2: skipped (empty line)"),
    Row("indented comment", Files({{"Strobara.dat", "420\n  # note\n"}}), {"Strobara.dat"}, 1,
        "Strobara.dat line 2: refuses the load: a comment must start in the first column: \"  # "
        "note\""),
    Row("indented comment in UTF-8", Files({{"Strobara.dat", "420\n  # Polícia\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara.dat line 2: refuses the load: a comment must start in the first column: \"  # "
        "Polícia\""),
    Row("a byte beyond ASCII that is no UTF-8", Files({{"Strobara.dat", "420\n  # Pol\355cia\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara.dat line 2: refuses the load: a comment must start in the first column: \"  # "
        "Pol\\xEDcia\""),
    Row("lone comma", Files({{"Strobara.dat", ",\n"}}), {"Strobara.dat"}, 1,
        "Strobara.dat line 1: refuses the load: no number at the start of the line: \",\""),
    Row("word", Files({{"Strobara.dat", "word\n420\n"}}), {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat line 1: no number at the start of the line"),
    Row("bad line after numbers", Files({{"Strobara.dat", "420\nsiren\n"}}), {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat line 2: no number at the start of the line"),
    Row("blanks only", Files({{"Strobara.dat", "420\n \t \n"}}), {"Strobara.dat"}, 1,
        "Strobara.dat line 2: refuses the load: no number at the start of the line: \" \\t \""),
    Row("byte-order mark", Files({{"Strobara.dat", "﻿420\n"}}), {"Strobara.dat"}, 1,
        "Strobara.dat line 1: refuses the load: byte-order mark"),
    Row("long comment line", Files({{"Strobara.dat", "#" + std::string(600, 'x') + "\n420\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara.dat line 1: refuses the load: line longer than 511 characters: the rest is read "
        "as a new line"),
    Row("second number", Files({{"Strobara.dat", "420 438\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: only the first number on a line counts; \" 438\" is "
        "ignored"),
    Row("no such vehicle", Files({{"Strobara.dat", "40000\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: 40000 matches no vehicle: model numbers go up to 32767"),
    Row("hexadecimal", Files({{"Strobara.dat", "0x1A4\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: hexadecimal numbers are not read: this line adds 0")
        .Not("is ignored"),
    Row("hexadecimal after blanks the reader skips", Files({{"Strobara.dat", "\013\0140x1A4\n"}}),
        {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: hexadecimal numbers are not read: this line adds 0")
        .Not("is ignored"),
    Row("hexadecimal, then a second number", Files({{"Strobara.dat", "0x1A4 438\n"}}),
        {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: only the first number on a line counts; \" 438\" is "
        "ignored"),
    Row("duplicate", Files({{"Strobara.dat", "420\n# x\n420\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 3: warning: 420 is listed already on line 1"),
    Row("built in", Files({{"Strobara.dat", "596\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: 596 has a siren in the game already"),
    Row("comments only", Files({{"Strobara.dat", "# only\n\n; more\n"}}), {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat holds no model number"),
    Row("empty file", Files({{"Strobara.dat", ""}}), {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat holds no model number"),
    Row("crlf lines", Files({{"Strobara.dat", "420\r\n\r\n438\r\n"}}), {"Strobara.dat"}, 0,
        "Strobara will load 2 model numbers from Strobara.dat"),
    Row("ctrl-z ends the file", Files({{"Strobara.dat", "420\n\032438\n"}}), {"Strobara.dat"}, 0,
        "Strobara will load 1 model number from Strobara.dat"),
    Row("ctrl-z with data after it", Files({{"Strobara.dat", "420\n\032438\n"}}), {"Strobara.dat"},
        0,
        "Strobara.dat line 2: warning: Ctrl-Z ends the file here: Strobara does not read the 4 "
        "bytes after it"),
    Row("nul inside a line", Files({{"Strobara.dat", "420\000\r\nword\r\n"s}}), {"Strobara.dat"}, 1,
        "Strobara.dat line 2: refuses the load: no number at the start of the line: \"word\""),
    Row("nul inside a line adds", Files({{"Strobara.dat", "420\000\r\nword\r\n"s}}),
        {"Strobara.dat"}, 1, "Strobara.dat line 1: adds 420"),
    Row("nul first", Files({{"Strobara.dat", "\000 420\n438\n"s}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: skipped (nothing before a NUL byte, where the line ends for "
        "Strobara)"),
    Row("utf-16 without mark",
        Files({{"Strobara.dat", "4\0002\0000\000\r\000\n\0008\000\r\000\n\000"s}}),
        {"Strobara.dat"}, 0, "Strobara.dat lines 2 to 3: skipped (nothing before a NUL byte"),
    Row("beyond 32 bits", Files({{"Strobara.dat", "4294967296\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: \"4294967296\" is beyond 4294967295, the largest number "
        "Strobara reads: it stores 4294967295"),
    Row("negative", Files({{"Strobara.dat", "-5\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: warning: \"-5\" is negative: no vehicle has a negative number; "
        "Strobara stores 4294967291"),
    Row("minus zero", Files({{"Strobara.dat", "-0\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: adds 0"),
    Row("far beyond 32 bits", Files({{"Strobara.dat", "99999999999\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: adds 4294967295"),
    Row("negative beyond 32 bits", Files({{"Strobara.dat", "-4294967296\n"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 1: adds 1"),
    Row("name in other case", Files({{"strobara.dat", "420\n"}}), {"Strobara.dat"}, 0,
        "Strobara will load 1 model number from Strobara.dat"),
    Row("last line without line end", Files({{"Strobara.dat", "420\n438"}}), {"Strobara.dat"}, 0,
        "Strobara.dat line 2: adds 438"),
    Row("missing file", Files({}), {"Strobara.dat"}, 2, "There is no Strobara.dat in "),
    Row("utf-16 refused", kUtf16DataFile, {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat is saved as UTF-16: save it as plain text (ANSI or "
        "UTF-8)"),
    Row("a long line quoted short",
        Files({{"Strobara.dat", "420\n  #" + std::string(200, 'x') + "\n"}}), {"Strobara.dat"}, 1,
        "refuses the load: a comment must start in the first column: \"  #" + std::string(57, 'x') +
            "...\""),
    Row("utf-16 told", kUtf16DataFile, {"Strobara.dat"}, 1,
        "Strobara.dat: warning: the file is saved as UTF-16, and Strobara reads it as plain text"),
    Row("folder of that name", Files({{"Strobara.dat", Folder()}}), {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat could not be opened (error 5)"),
    Row("a link to a device that never ends", Files({{"Strobara.dat", DevZero()}}),
        {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat is not a file on the disk (a device or a pipe)"),
    Row("a FIFO", Files({{"Strobara.dat", Fifo()}}), {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat is not a file on the disk (a device or a pipe)"),
    Row("example file", Files({{"Strobara.dat", ExampleFile()}}), {"Strobara.dat"}, 0,
        "Strobara will load 4 model numbers from Strobara.dat"),
};

// What the Strobara.log beside the data file tells; the data file loads, whatever its log says.
const std::vector<Row> kLogRows = {
    Row("log of a load",
        Files(
            {{"Strobara.dat", "420\n", Age::TwoHours},
             {"Strobara.log",
              kLogTitle +
                  "\r\n[DEBUG]: \tFound Strobara.dat\r\n[DEBUG]: \tEverything went successful"s}}),
        {}, 0, "Strobara.log: the run of Thu Dec 17 09:05:12 2026 loaded Strobara"),
    Row("log of a refusal",
        Files(
            {{"Strobara.dat", "420\n", Age::TwoHours},
             {"Strobara.log",
              kLogTitle +
                  "\r\n[DEBUG]: \tFound Strobara.dat\r\n[ERROR]: \tStrobara.dat line 2: no number at the start of the line"s}}),
        {}, 0,
        "Strobara.log: the run of Thu Dec 17 09:05:12 2026 ended with [ERROR]: Strobara.dat line "
        "2: no number at the start of the line"),
    Row("log cut short",
        Files({{"Strobara.dat", "420\n", Age::TwoHours},
               {"Strobara.log",
                kLogTitle + "\r\n[DEBUG]: \tFound Strobara.dat\r\n[DEBUG]: \tAdded pol"s}}),
        {}, 0,
        "Strobara.log: the run of Thu Dec 17 09:05:12 2026 left the log in the middle of an entry: "
        "the disk may be full"),
    Row("log older than the data",
        Files({{"Strobara.dat", "420\n"},
               {"Strobara.log", kLogTitle + "\r\n[DEBUG]: \tEverything went successful"s,
                Age::TwoHours}}),
        {}, 0,
        "Strobara.dat is newer than Strobara.log: the game has not run Strobara since the data "
        "file changed"),
    Row("log that is a folder",
        Files({{"Strobara.dat", "420\n", Age::TwoHours}, {"Strobara.log", Folder()}}), {}, 0,
        "Strobara.log is a folder: Strobara can't write its log there"),
    Row("not a log", Files({{"Strobara.dat", "420\n", Age::TwoHours}, {"Strobara.log", "hello"}}),
        {}, 0, "Strobara.log: not a log Strobara wrote"),
};

// Mod lists (.strobara files) beside Strobara and in mods, Mod Loader in the game folder.
// The data file given has no copy of Strobara beside it: nothing reads it in the game
// (exit 1), and what it would read is told all the same.
const std::vector<Row> kModListRows = {
    Row("comments and a drop-in",
        WithModLoader({{"Strobara.dat", "# mine\n"}, {"Beside.strobara", "500\n"}}),
        {"Strobara.dat"}, 1, "Strobara will load 1 model number from Beside.strobara"),
    Row("a drop-in adds", kAListBeside, {"Strobara.dat"}, 1,
        "Strobara will add 1 model number from Beside.strobara"),
    Row("a bad drop-in",
        WithModLoader({{"Strobara.dat", "420\n"}, {"Beside.strobara", "  # soon\n500\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will skip Beside.strobara whole: line 1: a comment must start in the first "
        "column"),
    Row("a bad drop-in's line",
        WithModLoader({{"Strobara.dat", "420\n"}, {"Beside.strobara", "  # soon\n"}}),
        {"Strobara.dat"}, 1,
        "Beside.strobara line 1: skips this file: a comment must start in the first column"),
    Row("comments and a bad drop-in",
        WithModLoader({{"Strobara.dat", "# mine\n"}, {"Beside.strobara", "# soon\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will not load: Strobara.dat holds no model number, nor does any mod list "
        "(.strobara file)"),
    Row("a mod's drop-in",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Police/Police.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "Police.strobara line 1: adds 15001"),
    Row("a switched-off mod's",
        WithModLoader(
            {{"Strobara.dat", "420\n"}, {"modloader/.Police/Police.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "Strobara will load 1 model number from Strobara.dat"),
    Row("a drop-in given",
        WithModLoader({{"Strobara.dat", "420\n"}, {"Beside.strobara", "﻿500\n"}}),
        {"Beside.strobara"}, 1,
        "Strobara will skip Beside.strobara whole: line 1: byte-order mark"),
    Row("a good drop-in given", kAListBeside, {"Beside.strobara"}, 1,
        "Strobara will add 1 model number from Beside.strobara"),
    Row("a drop-in in UTF-16",
        WithModLoader({{"Strobara.dat", "420\n"},
                       {"Beside.strobara", "\377\3765\0000\0000\000\r\000\n\000"s}}),
        {"Strobara.dat"}, 1,
        "Strobara will skip Beside.strobara whole: it is saved as UTF-16: save it as plain text"),
    Row("a drop-in in UTF-16 without a mark",
        WithModLoader(
            {{"Strobara.dat", "420\n"}, {"Beside.strobara", "5\0000\0000\000\r\000\n\000"s}}),
        {"Strobara.dat"}, 1, "Strobara will skip Beside.strobara whole: it is saved as UTF-16"),
    Row("a ModLoader folder in another case",
        WithModLoader({{"Strobara.dat", "420\n"}, {"ModLoader/Police/Police.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "Police.strobara line 1: adds 15001"),
    Row("a MODLOADER folder",
        WithModLoader(
            {{"Strobara.dat", "# none\n"}, {"MODLOADER/Police/Police.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "Strobara will load 1 model number from ")
        .Not("model number from Strobara.dat"),
    Row("a drop-in that never ends",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Zero/zero.strobara", DevZero()}}),
        {"Strobara.dat"}, 1,
        "zero.strobara whole: it is not a file on the disk (a device or a pipe)"),
    Row("a drop-in that is a FIFO",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Pipe/pipe.strobara", Fifo()}}),
        {"Strobara.dat"}, 1,
        "pipe.strobara whole: it is not a file on the disk (a device or a pipe)"),
    Row("a drop-in named AUX",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/AUX.strobara", ""}}),
        {"Strobara.dat"}, 1,
        "AUX.strobara: Windows keeps the name AUX for a device, so Strobara does not open it"),
    Row("a drop-in named com1",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/com1.strobara", ""}}),
        {"Strobara.dat"}, 1,
        "com1.strobara: Windows keeps the name COM1 for a device, so Strobara does not open it"),
    Row("a drop-in named CON and a blank",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/CON .strobara", ""}}),
        {"Strobara.dat"}, 1,
        "CON .strobara: Windows keeps the name CON for a device, so Strobara does not open it"),
    Row("a drop-in named LPT and a superscript",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/LPT¹.strobara", ""}}),
        {"Strobara.dat"}, 1,
        "LPT¹.strobara: Windows keeps the name LPT¹ for a device, so Strobara does not open it"),
    Row("a mod folder named COM3",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/COM3/x.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "COM3: Windows keeps the name COM3 for a device"),
    Row("a list named like a device, adds",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/Console.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "Console.strobara line 1: adds 15001"),
    Row("a list named with a question mark",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/a?.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will skip modloader{/}Odd{/}a?.strobara whole: it could not be opened (error "
        "123)"),
    Row("a list named with an angle bracket",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/a<b.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "a<b.strobara whole: it could not be opened (error 123)"),
    Row("a mod folder ending in a dot",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd./x.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will not look inside modloader{/}Odd.: the folder can't be listed"),
    Row("a mod folder with a star",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Od*d/x.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will not look inside modloader{/}Od*d: the folder can't be listed"),
    Row("a name that is no UTF-8",
        WithModLoader({{"Strobara.dat", "420\n"}, {"modloader/Odd/a\377b.strobara", "15001\n"}}),
        {"Strobara.dat"}, 1, "Odd{/}a�b.strobara"),
    Row("a drop-in named NUL given",
        WithModLoader({{"Strobara.dat", "420\n"}, {"NUL.strobara", ""}}), {"NUL.strobara"}, 1,
        "Strobara will skip NUL.strobara: Windows keeps the name NUL for a device, so Strobara "
        "does not open it"),
    // A mod list skipped whole is said to be so before its lines.
    Row("a skipped mod list, first",
        Files(
            {{"gta_sa.exe", ""}, {"Strobara.dat", "420\n"}, {"Beside.strobara", "15003\nsiren\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will skip Beside.strobara whole: line 2: no number at the start of the line")
        .And("Beside.strobara line 1: adds 15003")
        .InOrder(),
};

// What a player may give the checker.
const std::vector<Row> kArgumentRows = {
    // A link to itself: one error code in both builds, the one the game's log names.
    Row("a data file that is a link to itself", Files({{"Strobara.dat", LinkTo("Strobara.dat")}}),
        {"Strobara.dat"}, 1, "Strobara will not load: Strobara.dat could not be opened (error 1921")
        .Not("(error 31"),
    // The saved report never writes over a file that is no report: the player who
    // mixes up the readme's two usages loses nothing.
    Row("--save naming the data file", ACopy({}), {"--save", "Strobara.dat"}, 2,
        "This report was not saved in Strobara.dat: the game, a loader or Strobara reads files "
        "of that kind; give --save another name, such as strobara-report.txt")
        .And("Strobara will work: Strobara.asi loads 1 model number from Strobara.dat")
        .Keeps("Strobara.dat"),
    Row("--save naming the module", ACopy({}), {"--save", "Strobara.asi"}, 2,
        "This report was not saved in Strobara.asi: the game, a loader or Strobara reads")
        .Keeps("Strobara.dat"),
    Row("--save naming a file of the player's", ACopy({{"notes.txt", "my notes\n"}}),
        {"--save", "notes.txt"}, 2,
        "This report was not saved in notes.txt: a file that is no report of strobara-check's "
        "is there, and it is left as it is")
        .Keeps("notes.txt"),
    Row("--save over an earlier report",
        ACopy({{"report.txt", "old\r\n(saved by strobara-check)\r\n"}}), {"--save", "report.txt"},
        0, "Strobara will work")
        .Not("This report was not saved"),
    Row("--save naming a link to the data file", ACopy({{"link.txt", LinkTo("Strobara.dat")}}),
        {"--save", "link.txt", "Strobara.dat"}, 2,
        "This report was not saved in link.txt: it is a link, and the file it leads to is left "
        "as it is")
        .Keeps("Strobara.dat")
        .Keeps("link.txt")
        // Wine shows a link to a file as the file: its content refuses it there.
        .OnLinuxOnly(),
    Row("--save naming a dangling link", ACopy({{"gone.txt", LinkTo("nothing.txt")}}),
        {"--save", "gone.txt"}, 2,
        "This report was not saved in gone.txt: it is a link to a file that is not there")
        .OnLinuxOnly(),
    Row("a folder", Files({{"scripts/Strobara.dat", "420\n"}}), {"scripts"}, 0,
        "Strobara will load 1 model number from scripts"),
    Row("a folder with a slash", Files({{"scripts/Strobara.dat", "420\n"}}), {"scripts/"}, 0,
        "Strobara will load 1 model number from scripts"),
    Row("the current folder", Files({{"Strobara.dat", "420\n"}}), {"."}, 0,
        "Strobara will load 1 model number from ."),
    Row("a folder without a data file", Files({{"scripts/x.txt", ""}}), {"scripts"}, 2,
        "There is no Strobara.dat in scripts"),
    Row("a folder with a near miss", Files({{"scripts/Strobara.dat.txt", "420\n"}}), {"scripts"}, 2,
        "Strobara.dat.txt: rename it to Strobara.dat"),
    Row("a missing file with a near miss", Files({{"Strobara.dat.txt", "420\n"}}), {"Strobara.dat"},
        2, "Found Strobara.dat.txt: rename it to Strobara.dat"),
    Row("a missing file", Files({{"x.txt", ""}}), {"Strobara.dat"}, 2,
        "There is no Strobara.dat in "),
    Row("a file of another name", Files({{"Strobara.dat.txt", "420\n"}}), {"Strobara.dat.txt"}, 1,
        "Strobara.dat.txt: Strobara reads only a file named Strobara.dat; rename it"),
    Row("a file of another name, read", Files({{"Strobara.dat.txt", "420\n"}}),
        {"Strobara.dat.txt"}, 1, "Strobara.dat.txt line 1: adds 420"),
    Row("a program", Files({{"Strobara.asi", "MZ\220\000\003\000\000\000"s}}), {"Strobara.asi"}, 2,
        "Strobara.asi is a program, not a list of model numbers"),
    Row("a binary file", Files({{"x.bin", "\001\002\003\004\005\006\007\010\000\000"s}}), {"x.bin"},
        2, "x.bin is not a text file"),
    Row("a list in a switched-off mod given",
        Files({{"gta_sa.exe", ""},
               {"data/x", ""},
               {"modloader.asi", ""},
               {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\nCop\n"},
               {"modloader/Cop/cop.strobara", "15001\n"}}),
        {"modloader/Cop/cop.strobara"}, 1,
        "Strobara will pass over modloader/Cop/cop.strobara: Mod Loader has Cop switched off "
        "(IgnoreMods in profile Default)"),
    Row("a list in a dot mod given",
        Files({{"gta_sa.exe", ""},
               {"data/x", ""},
               {"modloader.asi", ""},
               {"modloader/.Cop/cop.strobara", "15001\n"}}),
        {"modloader/.Cop/cop.strobara"}, 1,
        "Strobara will pass over modloader/.Cop/cop.strobara: Mod Loader passes over every name "
        "that starts with '.' or '*'"),
    Row("help", Files({{"x", ""}}), {"/?"}, 0,
        "usage: strobara-check [--game-args \"ARGUMENTS\"] [--code-page N] [--save FILE] [FILE or "
        "FOLDER]"),
    Row("help, short", Files({{"x", ""}}), {"-h"}, 0,
        "usage: strobara-check [--game-args \"ARGUMENTS\"] [--code-page N] [--save FILE] [FILE or "
        "FOLDER]"),
    Row("help, long", Files({{"x", ""}}), {"--help"}, 0,
        "usage: strobara-check [--game-args \"ARGUMENTS\"] [--code-page N] [--save FILE] [FILE or "
        "FOLDER]"),
};

// Whole installs, the checker run in the game folder without a file.
const std::vector<Row> kInstallRows = {
    // A profile's sections in two cases: the later by its bytes stands in for the
    // earlier, whatever their order in the file; every Parents key joins.
    Row("a Config in two cases",
        ACopy({{"modloader.asi", ""},
               {"modloader/modloader.ini", "[Profiles.Default.Config]\nexcludeallmods = true\n"
                                           "[Profiles.default.Config]\nExcludeAllMods = FALSE\n"},
               {"modloader/Ambulance/a.strobara", "15001\n"}}),
        {}, 0, "Strobara will add 1 model number from modloader{/}Ambulance{/}a.strobara"),
    Row("Parents in two cases",
        ACopy({{"modloader.asi", ""},
               {"modloader/modloader.ini",
                "[Profiles.Default.Config]\nParents = $Current\n[Profiles.DEFAULT.Config]\n"
                "Parents = $Current,SAMP\n[Profiles.SAMP.IgnoreMods]\n_IGNoRe\n"},
               {"modloader/_ignore/a.strobara", "15001\n"}}),
        {}, 1,
        "Strobara will pass over modloader{/}_ignore{/}a.strobara: Mod Loader has _ignore "
        "switched off (IgnoreMods in profile SAMP)"),
    // A list of a mod named outside the code page is named too, with the switch that
    // comes first.
    Row("-nomods and a mod named outside the code page",
        ACopy({{"modloader.asi", ""},
               {"modloader/Cop/cop.strobara", "15001\n"},
               {"modloader/Полиция/a.strobara", "15002\n"}}),
        {"--game-args", "-nomods", "--code-page", "1252"}, 1,
        "Strobara will pass over modloader{/}Полиция{/}a.strobara: Mod Loader uses no mod "
        "(-nomods on the game's command line)")
        .And("Strobara will pass over modloader{/}Cop{/}cop.strobara: Mod Loader uses no mod"),
    Row("-mod and a mod named outside the code page",
        ACopy({{"modloader.asi", ""},
               {"modloader/Cop/cop.strobara", "15001\n"},
               {"modloader/Полиция/a.strobara", "15002\n"}}),
        {"--game-args", "-mod Cop", "--code-page", "1252"}, 1,
        "Strobara will pass over modloader{/}Полиция{/}a.strobara: Mod Loader has Полиция "
        "switched off (-mod on the game's command line names other mods)"),
    Row("a first copy without Strobara.dat lets the next work", kACopyWithoutDataFileFirst, {}, 0,
        "and does nothing: there is no Strobara.dat beside it, so its load is refused; delete it: "
        "scripts")
        .Not("move it next to Strobara.asi"),
    Row("the copy that does nothing is not asked for a data file", kACopyWithoutDataFileFirst, {},
        0, "It has no Strobara.dat and needs none: delete it")
        .Not("Strobara would not load without it"),
    Row("the copy after one without Strobara.dat works", kACopyWithoutDataFileFirst, {}, 0,
        "Strobara.asi loads (dinput8.dll")
        .Not("Detected another instance"),
    Row("a first copy whose Strobara.dat refuses lets the next work",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "siren\n"},
              {"scripts/Strobara.asi", Module()},
              {"scripts/Strobara.dat", "420\n"}}),
        {}, 0, "and does nothing: its Strobara.dat refuses the load (below); delete it: scripts")
        .Not("Detected another instance"),
    Row("a first copy whose Strobara.dat is UTF-16 lets the next work",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "\377\3764\0002\0000\000\r\000\n\000"s},
              {"scripts/Strobara.asi", Module()},
              {"scripts/Strobara.dat", "420\n"}}),
        {}, 0, "and does nothing: its Strobara.dat refuses the load (below)"),
    Row("a copy in a mod named with a star",
        Game({{"modloader.asi", ""},
              {"modloader/*Strobara/Strobara.asi", Module()},
              {"modloader/*Strobara/Strobara.dat", "420\n"}}),
        {}, 2, "Strobara will not work: there is no Strobara.asi")
        .OnLinuxOnly(),
    Row("copies in subfolders of scripts load in name order",
        Game({{"scripts/Echo/Strobara.asi", Module()},
              {"scripts/Echo/Strobara.dat", "420\n"},
              {"scripts/Alpha/Strobara.asi", Module()},
              {"scripts/Alpha/Strobara.dat", "420\n"},
              {"scripts/Charlie/Strobara.asi", Module()},
              {"scripts/Charlie/Strobara.dat", "420\n"}}),
        {}, 1, "scripts{/}Alpha{/}Strobara.asi loads"),
    Row("copies in folders named beyond ASCII load in Windows' order",
        Game({{"scripts/Éb/Strobara.asi", Module()},
              {"scripts/Éb/Strobara.dat", "420\n"},
              {"scripts/éa/Strobara.asi", Module()},
              {"scripts/éa/Strobara.dat", "420\n"}}),
        {}, 1, "scripts{/}éa{/}Strobara.asi loads"),
    Row("Mod Loader installs the shorter name first",
        Game({{"modloader.asi", ""},
              {"modloader/Alphabet/Strobara.asi", Module()},
              {"modloader/Alphabet/Strobara.dat", "420\n"},
              {"modloader/Zed/Strobara.asi", Module()},
              {"modloader/Zed/Strobara.dat", "420\n"}}),
        {}, 0, "modloader{/}Zed{/}Strobara.asi loads (Mod Loader)"),
    Row("Mod Loader installs the lower priority first",
        Game({{"modloader.asi", ""},
              {"modloader/modloader.ini", "[Profiles.Default.Priority]\nAlphabet=10\n"},
              {"modloader/Alphabet/Strobara.asi", Module()},
              {"modloader/Alphabet/Strobara.dat", "420\n"},
              {"modloader/Zed/Strobara.asi", Module()},
              {"modloader/Zed/Strobara.dat", "420\n"}}),
        {}, 0, "modloader{/}Alphabet{/}Strobara.asi loads (Mod Loader)"),
    Row("Mod Loader takes a mod's files by their paths in it",
        Game({{"modloader.asi", ""},
              {"modloader/Cop/Strobara.asi", Module()},
              {"modloader/Cop/Strobara.dat", "420\n"},
              {"modloader/Cop/b/Strobara.asi", Module()},
              {"modloader/Cop/b/Strobara.dat", "420\n"}}),
        {}, 0, "modloader{/}Cop{/}b{/}Strobara.asi loads (Mod Loader)"),
    Row("two copies that work show the box",
        ACopy({{"scripts/Strobara.asi", Module()}, {"scripts/Strobara.dat", "420\n"}}), {}, 1,
        "Detected another instance of this plugin"),
    Row("a car without a light bar",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "525\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 0,
        "Strobara.dat line 1: adds 525 (towtruck, car): siren sound, and the horn key switches the "
        "siren; the game draws no siren lights for this model"),
    Row("a taxi",
        ACopy(
            {{"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 0,
        "Strobara.dat line 1: adds 420 (taxi, car): siren sound, and the horn key switches the "
        "siren; the game draws only its taxi roof light, no siren lights"),
    Row("a car with a light bar",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "596\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 0, "Strobara.dat line 1: warning: 596 has a siren in the game already"),
    Row("a bike",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "581\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 0,
        "Strobara.dat line 1: adds 581 (bf400, bike): siren sound, and the horn key switches the "
        "siren; the game draws no siren lights for this model, and traffic does not give way to "
        "bikes"),
    Row("a bicycle",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "509\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 0,
        "Strobara.dat line 1: adds 509 (bike, bmx): siren sound, and the horn key switches the "
        "siren; the game draws no siren lights"),
    Row("a boat",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "472\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1,
        "Strobara.dat line 1: warning: the game sounds no siren for boats: listing one does "
        "nothing"),
    Row("a helicopter",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "497\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "Strobara.dat line 1: warning: the game sounds no siren for helicopters and planes"),
    Row("a plane",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "519\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "Strobara.dat line 1: warning: the game sounds no siren for helicopters and planes"),
    Row("a train",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "537\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "Strobara.dat line 1: warning: the game sounds no siren for trains"),
    Row("a trailer",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "435\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "Strobara.dat line 1: warning: a trailer has no driver and no horn"),
    Row("a model no IDE file defines",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "15000\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "Strobara.dat line 1: warning: no vehicle of this game has the number 15000"),
    Row("a second of a kind is not told again",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "472\n473\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "Strobara.dat line 2: adds 473 (dinghy, boat)"),
    Row("the summary",
        Game(
            {{"Strobara.asi", Module()},
             {"Strobara.dat", "525\n420\n472\n473\n497\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1,
        "Strobara.dat: what its vehicles get in the game: 1 car: siren sound, no siren lights; 1 "
        "taxi: siren sound, the taxi roof light only; 2 boats: nothing; 1 aircraft: nothing"),
    Row("a mod's list told too",
        ACopy(
            {{"modloader.asi", ""},
             {"modloader/Boat/boat.strobara", "472\n"},
             {"data/vehicles.ide",
              "cars\n525, towtruck, towtruck, car, TOWTRUCK\n420, taxi, taxi, car, TAXI\n581, "
              "bf400, bf400, bike, BF400\n509, bike, bike, bmx, BIKE\n472, coastg, coastg, boat, "
              "COASTG\n473, dinghy, dinghy, boat, DINGHY\n497, polmav, polmav, heli, POLMAV\n519, "
              "shamal, shamal, plane, SHAMAL\n537, freight, freight, train, FREIGHT\n435, artict1, "
              "artict1, trailer, ARTICT1\n596, copcarla, copcarla, car, COPCARLA\nend\n"}}),
        {}, 1, "boat.strobara line 1: warning: the game sounds no siren for boats"),
    Row("no loader", ACopyWithoutLoader({}), {}, 1,
        "Loader: none found. The game loads no .asi file without an ASI loader"),
    Row("no loader, no load", ACopyWithoutLoader({}), {}, 1,
        "Strobara.asi: Strobara.asi is not loaded: no ASI loader runs"),
    Row("a file of a loader's name",
        GameWithoutLoader(
            {{"dinput8.dll", ""}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 1, "Loader: dinput8.dll is not a Windows DLL, so no ASI loader"),
    Row("Ultimate ASI Loader", ACopy({}), {}, 0,
        "Loader: dinput8.dll is Ultimate ASI Loader 9.7.2"),
    Row("Ultimate ASI Loader loads the copy", ACopy({}), {}, 0,
        "Strobara.asi: Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"),
    Row("Ultimate ASI Loader as vorbisFile.dll, as CLEO 5 installs it",
        GameWithoutLoader({{"vorbisFile.dll", Fixture("ual")},
                           {"Strobara.asi", Module()},
                           {"Strobara.dat", "420\n"}}),
        {}, 0, "Loader: vorbisFile.dll is Ultimate ASI Loader 9.7.2"),
    Row("Ultimate ASI Loader under a name the game doesn't load",
        GameWithoutLoader(
            {{"winmm.dll", Fixture("ual")}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 1,
        "Loader: gta_sa.exe does not load winmm.dll itself: it runs only if another program or "
        "plug-in loads it"),
    Row("two Ultimate ASI Loaders",
        Game({{"vorbisFile.dll", Fixture("ual")},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 0,
        "Loader: vorbisFile.dll is a second Ultimate ASI Loader: it loads no plug-in, dinput8.dll "
        "does; keep one"),
    Row("Silent's ASI Loader", ACopyUnderSilentsLoader({}), {}, 0,
        "Loader: vorbisFile.dll is Silent's ASI Loader"),
    Row("Silent's ASI Loader without vorbisHooked.dll",
        GameWithoutLoader({{"vorbisFile.dll", Fixture("silent")},
                           {"Strobara.asi", Module()},
                           {"Strobara.dat", "420\n"}}),
        {}, 1,
        "Loader: vorbisHooked.dll is missing: Silent's ASI Loader loads no plug-in without it"),
    Row("Silent's ASI Loader reads no plugins folder", kSilentsLoaderAndACopyInPlugins, {}, 1,
        "is not loaded: Silent's ASI Loader loads plug-ins only from the game folder, scripts and "
        "scripts\\gta_sa; move Strobara.asi and Strobara.dat to scripts or the game folder"),
    Row("Silent's ASI Loader loads scripts/gta_sa",
        SilentsLoader(
            {{"scripts/gta_sa/Strobara.asi", Module()}, {"scripts/gta_sa/Strobara.dat", "420\n"}}),
        {}, 0, "loads (Silent's ASI Loader)"),
    Row("Silent's loader hands back a second copy",
        ACopyUnderSilentsLoader(
            {{"scripts/Strobara.asi", Module()}, {"scripts/Strobara.dat", "420\n"}}),
        {}, 0,
        "is not loaded again (Silent's ASI Loader): it loads plug-ins by file name, and Windows "
        "hands back the copy loaded already (no box); delete it: Strobara.asi is the copy that "
        "works"),
    Row("two ASI loaders",
        Game({{"vorbisFile.dll", Fixture("silent")},
              {"vorbisHooked.dll", Fixture("gamevorbis")},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1,
        "Loader: two ASI loaders, Ultimate ASI Loader and Silent's: each loads the plug-ins"),
    Row("the game's own vorbisFile.dll",
        GameWithoutLoader({{"vorbisFile.dll", Fixture("gamevorbis")},
                           {"Strobara.asi", Module()},
                           {"Strobara.dat", "420\n"}}),
        {}, 1, "Loader: vorbisFile.dll is the game's own Ogg Vorbis library, not an ASI loader"),
    Row("ENBSeries as d3d9.dll",
        GameWithoutLoader(
            {{"d3d9.dll", Fixture("enb")}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 1, "Loader: d3d9.dll is not an ASI loader (its version resource names it ENBSeries)"),
    Row("ReShade as d3d9.dll",
        GameWithoutLoader({{"d3d9.dll", Fixture("reshade")},
                           {"Strobara.asi", Module()},
                           {"Strobara.dat", "420\n"}}),
        {}, 1, "Loader: d3d9.dll is not an ASI loader (its version resource names it ReShade)"),
    Row("LoadPlugins=0",
        Game({{"scripts/global.ini", "[GlobalSets]\nLoadPlugins=0\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "sets LoadPlugins=0: Ultimate ASI Loader loads no plug-in"),
    Row("LoadFromScriptsOnly=1",
        Game({{"dinput8.ini", "[GlobalSets]\nLoadFromScriptsOnly=1 ; the scripts only\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1,
        "Loader: dinput8.ini sets LoadFromScriptsOnly=1: no plug-in loads from the game folder "
        "itself"),
    Row("LoadFromScriptsOnly=true is 0",
        Game({{"dinput8.ini", "[GlobalSets]\nLoadFromScriptsOnly=true\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 0, "Strobara.asi: Strobara.asi loads"),
    Row("the last ini wins",
        Game({{"dinput8.ini", "[GlobalSets]\nLoadPlugins=0\n"},
              {"scripts/global.ini", "[globalsets]\nloadplugins=1\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 0, "Strobara.asi: Strobara.asi loads"),
    Row("a loader's ini in UTF-16",
        Game({{"dinput8.ini", Utf16("[GlobalSets]\r\nLoadPlugins=0\r\n")},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "Loader: dinput8.ini sets LoadPlugins=0: Ultimate ASI Loader loads no plug-in"),
    Row("a loader's ini with a UTF-8 mark",
        Game({{"dinput8.ini", "﻿[GlobalSets]\r\nLoadPlugins=0\r\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1,
        "Loader: dinput8.ini starts with a UTF-8 byte-order mark: Wine reads past it, so the "
        "loader obeys all its keys here (Windows would not read those of its first section: save "
        "it as ANSI if you also play on Windows)")
        .And("Loader: dinput8.ini sets LoadPlugins=0"),
    // Both builds judge a game under Wine here: its profile calls end a line at a CR.
    Row("a loader's ini with CR line ends",
        Game({{"dinput8.ini", "[GlobalSets]\rLoadPlugins=0\r"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "Loader: dinput8.ini sets LoadPlugins=0: Ultimate ASI Loader loads no plug-in"),
    Row("no subfolders",
        Game({{"scripts/global.ini", "[GlobalSets]\nLoadRecursively=0\n"},
              {"scripts/Sirens/Strobara.asi", Module()},
              {"scripts/Sirens/Strobara.dat", "420\n"}}),
        {}, 1,
        "is not loaded: Ultimate ASI Loader's LoadRecursively=0 keeps the folders inside scripts "
        "out; move Strobara.asi and Strobara.dat to scripts"),
    Row("mod loader",
        Game({{"modloader/modloader.asi", ""},
              {"modloader/Strobara/Strobara.asi", Module()},
              {"modloader/Strobara/Strobara.dat", "420\n"}}),
        {}, 0, "modloader.asi), loaded by Ultimate ASI Loader (LoadExtraPlugins)"),
    Row("mod loader in the game folder",
        Game({{"modloader.asi", ""},
              {"modloader/Strobara/Strobara.asi", Module()},
              {"modloader/Strobara/Strobara.dat", "420\n"}}),
        {}, 0, "Loader: Mod Loader (modloader.asi in the game folder), loaded by the ASI loader"),
    Row("mod loader in modloader without Ultimate ASI Loader",
        SilentsLoader({{"modloader/modloader.asi", ""},
                       {"modloader/Strobara/Strobara.asi", Module()},
                       {"modloader/Strobara/Strobara.dat", "420\n"}}),
        {}, 1,
        "only Ultimate ASI Loader loads it from there (LoadExtraPlugins), so it does not run"),
    Row("LoadExtraPlugins without Mod Loader",
        Game({{"global.ini", "[GlobalSets]\nLoadExtraPlugins=other.asi\n"},
              {"modloader/modloader.asi", ""},
              {"modloader/Strobara/Strobara.asi", Module()},
              {"modloader/Strobara/Strobara.dat", "420\n"}}),
        {}, 1, "is not loaded: Mod Loader does not run"),
    Row("Mod Loader skips a second copy",
        Game({{"modloader.asi", ""},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"},
              {"modloader/Strobara/Strobara.asi", Module()},
              {"modloader/Strobara/Strobara.dat", "420\n"}}),
        {}, 0,
        "is skipped (Mod Loader): a plug-in of that name is loaded already (Mod Loader's log says "
        "so); delete it: "),
    Row("a plug-in named like a device makes Ultimate ASI Loader fault the game",
        ACopy({{"CON.asi", Module()}}), {}, 1,
        "Strobara will not work: the game crashes as it starts, because Ultimate ASI Loader meets "
        "CON.asi, a plug-in named like a Windows device; delete or rename it")
        .Not("delete it: Strobara.asi"),
    Row("Silent's loader passes over a plug-in named like a device",
        ACopyUnderSilentsLoader({{"CON.asi", Module()}}), {}, 0,
        "Plug-in: CON.asi: Silent's ASI Loader can't load it (Windows keeps the name CON for a "
        "device) and goes on with the others; delete or rename it")
        .Not("delete it: Strobara.asi"),
    Row("the only copy in a folder named like a device",
        Game({{"scripts/COM1/Strobara.asi", Module()}, {"scripts/COM1/Strobara.dat", "420\n"}}), {},
        2,
        "Strobara will not work: there is no Strobara.asi where a loader can read it; "
        "scripts{/}COM1 is named like a device, so nothing in it is read: move its files to the "
        "folder it is in"),
    Row("a copy in a mod that IgnoreFiles names never loads",
        Game({{"modloader.asi", ""},
              {"modloader/modloader.ini",
               "[Profiles.Default.IgnoreFiles]\nStrobara.asi\ntaxi.strobara\n"},
              {"modloader/Cop/Strobara.asi", Module()},
              {"modloader/Cop/Strobara.dat", "420\n"},
              {"modloader/Cop/taxi.strobara", "15001\n"}}),
        {}, 1,
        "modloader{/}Cop{/}Strobara.asi is not loaded: Mod Loader ignores this file (IgnoreFiles "
        "in profile Default); take Strobara.asi out of IgnoreFiles in modloader.ini")
        .Not("loads (Mod Loader)"),
    Row("a list beside a copy in a mod obeys its IgnoreFiles",
        Game({{"modloader.asi", ""},
              {"modloader/modloader.ini", "[Profiles.Default.IgnoreFiles]\ntaxi.strobara\n"},
              {"modloader/Cop/Strobara.asi", Module()},
              {"modloader/Cop/Strobara.dat", "420\n"},
              {"modloader/Cop/taxi.strobara", "15001\n"}}),
        {}, 1,
        "Strobara will pass over modloader{/}Cop{/}taxi.strobara: Mod Loader ignores this file "
        "(IgnoreFiles in profile Default)")
        .Not("adds 15001"),
    Row("a second copy in a mod that IgnoreFiles names is ignored, not skipped",
        Game({{"modloader.asi", ""},
              {"modloader/modloader.ini", "[Profiles.Default.IgnoreFiles]\nStrobara.asi\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"},
              {"modloader/Cop/Strobara.asi", Module()},
              {"modloader/Cop/Strobara.dat", "420\n"}}),
        {}, 0,
        "modloader{/}Cop{/}Strobara.asi is not loaded: Mod Loader ignores this file (IgnoreFiles "
        "in profile Default)")
        .Not("a plug-in of that name is loaded already"),
    Row("a copy in a switched-off mod",
        Game({{"modloader.asi", ""},
              {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\nstrobara\n"},
              {"modloader/Strobara/Strobara.asi", Module()},
              {"modloader/Strobara/Strobara.dat", "420\n"}}),
        {}, 1,
        "is not loaded: Mod Loader has Strobara switched off (IgnoreMods in profile Default)"),
    Row("Silent's excludes", kSilentsExcludes, {}, 0,
        "Strobara.asi: Strobara.asi is not loaded: scripts\\gta_sa\\settings.ini excludes it "
        "([excludes])"),
    Row("Silent's excludes, one file each", kSilentsExcludes, {}, 0,
        "Strobara.asi loads (Silent's ASI Loader)"),
    Row("the update folder stands in",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "siren\n"},
              {"update/Strobara.dat", "420\n"}}),
        {}, 0,
        "Strobara.dat stands in for Strobara.dat (Ultimate ASI Loader's update folder): Strobara "
        "reads it"),
    Row("a copy in update",
        Game({{"update/Strobara.asi", Module()}, {"update/Strobara.dat", "420\n"}}), {}, 0,
        "Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"),
    Row("the log beside the copy whose data file update stands in for",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "siren\n"},
              {"update/Strobara.dat", "420\n"},
              {"Strobara.log", kLogTitle + "\r\n[DEBUG]: \tEverything went successful"s}}),
        {}, 0, "Strobara.log: the run of Thu Dec 17 09:05:12 2026 loaded Strobara"),
    Row("no code at the site",
        Game({{"gta_sa.exe", GameExeWithoutSite()},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "holds no code at 0x6D8470, where Strobara redirects the siren query"),
    Row("code for two bytes of the jump's five",
        Game({{"gta_sa.exe", GameExeWithShortSite()},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "holds no code at 0x6D8470, where Strobara redirects the siren query"),
    Row("the loaded copy's verdict", ACopy({}), {}, 0,
        "Strobara will load 1 model number from Strobara.dat"),
    Row("the release from the disk", ACopy({}), {}, 0,
        "Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for"),
    Row("another release",
        Game({{"gta_sa.exe", GameExe(0x8252FC)},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "Game: gta_sa.exe is 1.01 US. Strobara needs 1.0 US; this is 1.01 US"),
    Row("no release mark",
        Game({{"gta_sa.exe", GameExe(0x825000)},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 0,
        "is no release Strobara can tell apart (none of the marks of 1.0 US, 1.01, 3.0 or a later "
        "release is in it): Strobara takes it for 1.0 US and patches it"),
    Row("no executable",
        Game({{"gta_sa.exe", "hello"}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}), {},
        1, "Game: gta_sa.exe (5 bytes) is not a Windows executable"),
    Row("an executable cut short",
        Game(
            {{"gta_sa.exe", "MZ\000\000"s}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 1, "Game: gta_sa.exe is cut short (4 bytes)"),
    Row("notepad's .txt",
        Game({{"scripts/Strobara.asi", Module()}, {"scripts/Strobara.dat.txt", "420\n"}}), {}, 1,
        "Strobara.dat.txt: rename it to Strobara.dat: Windows hides known file extensions"),
    Row("notepad's .txt in UTF-16",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat.txt", "\377\3764\0002\0000\000\r\000\n\000"s}}),
        {}, 1,
        "Found Strobara.dat.txt: rename it to Strobara.dat: Windows hides known file extensions, "
        "so Explorer may show it as Strobara.dat (View, then File name extensions, shows the "
        "whole name); it is saved as UTF-16: save it as plain text (ANSI or UTF-8)"),
    Row("another extension", Game({{"Strobara.asi", Module()}, {"Strobara.dat.bak", "420\n"}}), {},
        1, "Found Strobara.dat.bak: rename it to Strobara.dat"),
    Row("strobara.txt", Game({{"Strobara.asi", Module()}, {"Strobara.txt", "420\n"}}), {}, 1,
        "Found Strobara.txt: rename it to Strobara.dat: Windows hides known file extensions, so "
        "Explorer may show it as Strobara (View"),
    Row("a data file elsewhere goes beside the last copy loaded",
        Game({{"Strobara.asi", Module()},
              {"scripts/Strobara.asi", Module()},
              {"plugins/Sirens/Strobara.dat", "420\n"}}),
        {}, 1, "Found plugins{/}Sirens{/}Strobara.dat: move it next to Strobara.asi in scripts")
        .Not("move it next to Strobara.asi in the game folder"),
    Row("data file in the game folder",
        Game({{"scripts/Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}), {}, 1,
        "Found Strobara.dat: move it next to Strobara.asi in scripts"),
    Row("a folder named Strobara.dat", Game({{"Strobara.asi", Module()}, {"Strobara.dat/x", ""}}),
        {}, 1, "Strobara will not load: Strobara.dat could not be opened (error 5)"),
    Row("a folder named Strobara.dat, said",
        Game({{"Strobara.asi", Module()}, {"Strobara.dat/x", ""}}), {}, 1,
        "Strobara.dat is a folder, not a file: put the data file in its place"),
    // The copy to keep is told by what the player listed: a number only the other
    // copy's data file lists goes over first.
    Row("two copies",
        ACopy({{"scripts/Strobara.asi", Module()}, {"scripts/Strobara.dat", "438\n"}}), {}, 1,
        "scripts{/}Strobara.asi is loaded too (dinput8.dll, Ultimate ASI Loader), so it shows the "
        "box \"Detected another instance of this plugin\" at every start and stays unloaded; "
        "copy the numbers only scripts{/}Strobara.dat lists (line 1: 438) into Strobara.dat, "
        "then delete it: Strobara.asi is the copy that works")
        .And("scripts{/}Strobara.dat lists 438 (line 1), which Strobara does not read"),
    Row("two copies listing the same",
        ACopy({{"scripts/Strobara.asi", Module()}, {"scripts/Strobara.dat", "420\n"}}), {}, 1,
        "at every start: delete it: Strobara.asi is the copy that works")
        .Not("What you listed"),
    Row("three copies",
        ACopy({{"plugins/Sirens/Strobara.asi", Module()},
               {"plugins/Sirens/Strobara.dat", "438\n"},
               {"modloader/Strobara/Strobara.asi", Module()},
               {"modloader/Strobara/Strobara.dat", "490\n"}}),
        {}, 1, "Strobara.asi is not loaded: Mod Loader does not run"),
    Row("one copy refuses", Game({{"Strobara.asi", Module()}, {"Strobara.dat", "siren\n"}}), {}, 1,
        "Strobara will not load: "),
    Row("a copy that never loads refuses",
        Game({{"modloader.asi", ""},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"},
              {"modloader/Old/Strobara.asi", Module()},
              {"modloader/Old/Strobara.dat", "siren\n"}}),
        {}, 0, "Strobara does not read modloader{/}Old{/}Strobara.dat: this copy does not run")
        .Not("Strobara will not load"),
    Row("a switched-off copy", ACopy({{"modloader/.Old/Strobara.asi", Module()}}), {}, 0,
        "Strobara will load 1 model number from Strobara.dat"),
    Row("names from vehicles.ide",
        ACopy({{"data/vehicles.ide",
                "cars\n420, taxi, taxi, car, TAXI, TAXI, null, poorfamily, 10\nend\n"}}),
        {}, 0, "Strobara.dat line 1: adds 420 (taxi, car)"),
    Row("a number no vehicle has",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15000\n"},
              {"data/vehicles.ide", "cars\n420, taxi, taxi, car\nend\n"}}),
        {}, 1,
        "Strobara.dat line 1: warning: no vehicle of this game has the number 15000 (read: data"),
    Row("an IDE line of gta.dat",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "552\n"},
              {"data/GTA.DAT", "IDE DATA\\CARS2.IDE\n"},
              {"data/cars2.ide", "CARS\n552\tutility\tutility\tcar\n"}}),
        {}, 0, "Strobara.dat line 1: adds 552 (utility, car)"),
    Row("a mod's IDE file",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15001\n"},
              {"modloader.asi", ""},
              {"modloader/Cop/data/cop.ide", "cars\n15001, copcar, copcar, bike\nend\n"}}),
        {}, 0, "Strobara.dat line 1: adds 15001 (copcar, bike)"),
    Row("an IDE file without Mod Loader",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15001\n"},
              {"data/vehicles.ide", "cars\n420, taxi, taxi, car\n"},
              {"modloader/Cop/cop.ide", "cars\n15001, copcar, copcar, car\n"}}),
        {}, 1, "no vehicle of this game has the number 15001"),
    Row("an IDE file of a mod IgnoreMods switches off",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15001\n"},
              {"modloader.asi", ""},
              {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\nCop\n"},
              {"data/vehicles.ide", "cars\n420, taxi, taxi, car\n"},
              {"modloader/Cop/cop.ide", "cars\n15001, copcar, copcar, car\n"}}),
        {}, 1, "no vehicle of this game has the number 15001"),
    Row("an IDE file of a mod named with a star",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15001\n"},
              {"modloader.asi", ""},
              {"data/vehicles.ide", "cars\n420, taxi, taxi, car\n"},
              {"modloader/*Cop/cop.ide", "cars\n15001, copcar, copcar, car\n"}}),
        {}, 1, "no vehicle of this game has the number 15001")
        .OnLinuxOnly(),
    Row("an IDE file in a linked folder of a mod",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15001\n"},
              {"modloader.asi", ""},
              {"Elsewhere/cop.ide", "cars\n15001, copcar, copcar, car\n"},
              {"modloader/Cop/Linked", LinkTo("Elsewhere")}}),
        {}, 0, "Strobara.dat line 1: adds 15001 (copcar, car)"),
    Row("a switched-off mod's IDE file",
        Game({{"Strobara.asi", Module()},
              {"Strobara.dat", "15001\n"},
              {"data/vehicles.ide", "cars\n420, taxi, taxi, car\n"},
              {"modloader/.Cop/cop.ide", "cars\n15001, copcar, copcar, car\n"}}),
        {}, 1, "no vehicle of this game has the number 15001"),
    Row("malformed IDE lines",
        ACopy({{"data/vehicles.ide",
                "cars\n601, swatvan, swatvan, car\n420\n,,,,\n420, , , car\n4200000000, x, y, "
                "car\n420, ta\377xi, t, car\n420, taxi, taxi, spaceship\n"}}),
        {}, 1, "no vehicle of this game has the number 420"),
    Row("an IDE file in UTF-16",
        ACopy(
            {{"data/vehicles.ide", "c\000a\000r\000s\000\n\0004\0002\0000\000,\000t\000\n\000"s}}),
        {}, 0, "Strobara will load 1 model number from Strobara.dat"),
    Row("a folder named vehicles.ide", ACopy({{"data/vehicles.ide/x", ""}}), {}, 0,
        "Strobara will load 1 model number from Strobara.dat"),
    Row("a copy's last log",
        ACopy({{"Strobara.log", kLogTitle + "\r\n[DEBUG]: \tEverything went successful"s}}), {}, 0,
        "Strobara.log: the run of Thu Dec 17 09:05:12 2026 loaded Strobara"),
    Row("a copy's last log in a folder",
        Game({{"scripts/Strobara.asi", Module()},
              {"scripts/Strobara.dat", "420\n"},
              {"scripts/Strobara.log",
               kLogTitle + "\r\n[ERROR]: \tStrobara.dat holds no model number"s}}),
        {}, 0,
        "Strobara.log: the run of Thu Dec 17 09:05:12 2026 ended with [ERROR]: Strobara.dat holds "
        "no model number"),
    Row("Mod Loader not installed", ACopy({{"modloader/Cop/cop.strobara", "15001\n"}}), {}, 0,
        "Mod Loader: not installed (no modloader.asi in the game folder, nor in modloader)"),
    Row("Mod Loader not installed, no lists", ACopy({{"modloader/Cop/cop.strobara", "15001\n"}}),
        {}, 0, "Strobara will not read the lists under modloader: Mod Loader is not installed"),
    Row("Mod Loader in modloader",
        ACopy({{"modloader/modloader.asi", ""}, {"modloader/Cop/cop.strobara", "15001\n"}}), {}, 0,
        "cop.strobara line 1: adds 15001"),
    Row("a mod switched off", kACopyAndAModSwitchedOff, {}, 1,
        "cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Default)"),
    Row("a mod switched off, the count", kACopyAndAModSwitchedOff, {}, 1,
        "Strobara will load 1 model number from Strobara.dat"),
    Row("the profile in use", kAProfileOfProfiles, {}, 1,
        "Mod Loader: profile Night ([Folder.Config] Profile in modloader.ini)"),
    Row("a profile of .profiles", kAProfileOfProfiles, {}, 1,
        "cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Night)"),
    Row("the defaults without modloader.ini",
        ACopy({{"modloader.asi", ""},
               {"modloader/.data/modloader.ini.0", "[Profiles.Default.IgnoreMods]\n_ignore\n"},
               {"modloader/_ignore/x.strobara", "15001\n"}}),
        {}, 1, "x.strobara: Mod Loader has _ignore switched off (IgnoreMods in profile Default)"),
    Row("UseIfModule naming a DLL the game imports",
        ACopy(
            {{"modloader.asi", ""},
             {"modloader/modloader.ini",
              "[Profiles.Night.Config]\nUseIfModule=d3d9.dll\n[Profiles.Night.IgnoreMods]\ncop\n"},
             {"modloader/Cop/cop.strobara", "15001\n"}}),
        {}, 1, "cop.strobara: Mod Loader has Cop switched off (IgnoreMods in profile Night)"),
    Row("UseIfModule naming Strobara",
        ACopy({{"modloader.asi", ""},
               {"modloader/modloader.ini", "[Profiles.Night.Config]\nUseIfModule=Strobara.asi\n"},
               {"modloader/Cop/cop.strobara", "15001\n"}}),
        {}, 0, "Mod Loader: profile Night (UseIfModule: Strobara.asi is loaded)"),
    Row("UseIfModule naming another module",
        ACopy({{"modloader.asi", ""},
               {"modloader/modloader.ini", "[Profiles.Night.Config]\nUseIfModule=samp.dll\n"}}),
        {}, 0,
        "Mod Loader: profile Night is used instead when samp.dll is loaded as the game starts "
        "(UseIfModule); this report takes it as not loaded"),
    Row("no command line assumed",
        ACopy({{"modloader.asi", ""}, {"modloader/Cop/cop.strobara", "15001\n"}}), {}, 0,
        "Mod Loader: this report takes the game as started without options"),
    Row("a list directly in modloader",
        ACopy({{"modloader.asi", ""}, {"modloader/top.strobara", "15001\n"}}), {}, 1,
        "top.strobara: it lies in modloader itself, in no mod's folder, so Mod Loader doesn't use "
        "it"),
    Row("a renamed copy with megabytes appended is a copy",
        ACopy({{"scripts/Police.asi", ModuleWithZeros(5 * 1024 * 1024)}}), {}, 1,
        "Strobara will work from Strobara.asi, but scripts{/}Police.asi shows the box"),
    Row("a renamed copy whose version resource is damaged is a copy",
        ACopy({{"scripts/Police.asi", ModuleWithoutFileName()}}), {}, 1,
        "Strobara will work from Strobara.asi, but scripts{/}Police.asi shows the box"),
    Row("a renamed copy whose resource root points back at itself is a copy",
        ACopy({{"scripts/Police.asi", ModuleWithLoopedResources()}}), {}, 1,
        "Strobara will work from Strobara.asi, but scripts{/}Police.asi shows the box"),
    Row("a renamed copy loads first", kARenamedCopyBeside, {}, 1,
        "Strobara (1).asi loads (dinput8.dll, Ultimate ASI Loader)"),
    Row("a renamed copy, the box", kARenamedCopyBeside, {}, 1,
        "Strobara.asi: Strobara.asi is loaded too (dinput8.dll, Ultimate ASI Loader), so it shows "
        "the box"),
    Row("a renamed copy, the verdict",
        Game({{"Strobara_old.asi", Module()},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "Strobara will work from Strobara.asi, but Strobara_old.asi shows the box"),
    Row("another plug-in's .asi", ACopy({{"Other.asi", Fixture("enb")}}), {}, 0,
        "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat")
        .Not("Other.asi"),
    Row("an empty Strobara.asi", Game({{"Strobara.asi", ""}, {"Strobara.dat", "420\n"}}), {}, 1,
        "Strobara will not work: Strobara.asi does nothing: it is not a Windows plug-in: download "
        "Strobara again"),
    Row("a web page saved as Strobara.asi",
        Game({{"Strobara.asi", "<!DOCTYPE html><html>Download</html>\n"},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "and does nothing: it is not a Windows plug-in"),
    Row("a Strobara.asi cut short",
        Game({{"Strobara.asi", ModuleCut()}, {"Strobara.dat", "420\n"}}), {}, 1,
        "and does nothing: it is not a Windows plug-in"),
    Row("an empty Strobara.asi lets the next work",
        Game({{"Strobara.asi", ""},
              {"scripts/Strobara.asi", Module()},
              {"scripts/Strobara.dat", "420\n"}}),
        {}, 0, "Strobara will work: scripts{/}Strobara.asi loads"),
    Row("a symbolic link to the copy", ACopy({{"scripts/Strobara.asi", LinkTo("Strobara.asi")}}),
        {}, 0, "scripts{/}Strobara.asi is the same file as Strobara.asi (a link)")
        .Not("Detected another instance"),
    Row("a hard link to the copy", ACopy({{"plugins/Strobara.asi", HardLinkTo("Strobara.asi")}}),
        {}, 0, "plugins{/}Strobara.asi is the same file as Strobara.asi (a link)"),
    Row("a linked folder in plugins",
        Game({{"Elsewhere/Strobara.asi", Module()},
              {"Elsewhere/Strobara.dat", "420\n"},
              {"plugins/Linked", LinkTo("Elsewhere")}}),
        {}, 0, "plugins{/}Linked{/}Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"),
    Row("no profile line where no mod matters",
        Game({{"modloader.asi", ""}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}), {}, 0,
        "Strobara will work")
        .Not("Mod Loader: profile"),
    Row("a dot folder in scripts",
        Game({{"scripts/.hidden/Strobara.asi", Module()},
              {"scripts/.hidden/Strobara.dat", "420\n"}}),
        {}, 0, "scripts{/}.hidden{/}Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)"),
    Row("the game's executable a device",
        Game({{"gta_sa.exe", DevZero()}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 1, "Game: gta_sa.exe can't be read"),
    Row("vehicles.ide a device",
        Game({{"data/vehicles.ide", DevZero()},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 0, "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"),
    Row("gta.dat a device",
        Game({{"data/gta.dat", DevZero()}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 0, "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"),
    Row("a loader's DLL a device",
        Game({{"d3d9.dll", DevZero()}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}), {},
        0, "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"),
    Row("the log a device",
        Game({{"Strobara.log", DevZero()}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 0, "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"),
    Row("a loader's ini a device",
        Game({{"dinput8.ini", DevZero()}, {"Strobara.asi", Module()}, {"Strobara.dat", "420\n"}}),
        {}, 0, "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat"),
    Row("no copy", Game({{"Strobara.dat", "420\n"}}), {}, 2,
        "Strobara will not work: there is no Strobara.asi where the loaders look (the game "
        "folder, scripts, plugins and update, and the folders directly inside scripts, plugins "
        "and update, and the mods under modloader); nothing to check"),
    // A data file given alone, beside a copy its loader never loads: said first.
    Row("a data file given where its loader does not look", kSilentsLoaderAndACopyInPlugins,
        {"plugins/Strobara.dat"}, 1,
        "Strobara.asi: plugins{/}Strobara.asi is not loaded: Silent's ASI Loader loads plug-ins "
        "only from the game folder, scripts and scripts\\gta_sa"),
    Row("a folder given where its loader does not look", kSilentsLoaderAndACopyInPlugins,
        {"plugins"}, 1,
        "Strobara.asi: plugins{/}Strobara.asi is not loaded: Silent's ASI Loader loads plug-ins "
        "only from"),
    // Run in scripts, where a copy of gta_sa.exe lies: the game is the folder above,
    // which holds the game's data folder.
    Row("a copy of gta_sa.exe in scripts", kGameCopyInScripts, {}, 0,
        ", which holds the game's data folder")
        .In("scripts"),
    Row("a copy of gta_sa.exe in scripts, both named", kGameCopyInScripts, {}, 0,
        "Two folders hold gta_sa.exe: ")
        .In("scripts"),
    Row("a copy of gta_sa.exe in scripts, the copy", kGameCopyInScripts, {}, 0,
        "Strobara will load 1 model number from scripts")
        .In("scripts"),
    // The game's command line, as the player gives it.
    Row("-mod on the command line", kTwoMods, {"--game-args", "-mod Cop"}, 1,
        "taxi.strobara: Mod Loader has Taxi switched off (-mod on the game's command line names "
        "other mods)"),
    Row("-mod on the command line, the profile", kTwoMods, {"--game-args", "-mod Cop"}, 1,
        "Mod Loader: profile (command line) (-mod on the game's command line)"),
    Row("-nomods on the command line", kTwoMods, {"--game-args", "-nomods", "Strobara.dat"}, 1,
        "cop.strobara: Mod Loader uses no mod (-nomods on the game's command line)"),
    Row("--game-args without its value", kTwoMods, {"--game-args"}, 2, "usage: strobara-check"),
    Row("--save without its value", kTwoMods, {"--save"}, 2, "usage: strobara-check"),
    // A long list of one kind: the sentence once, a count at the end.
    Row("a long list of boats, the summary",
        Game({{"Strobara.asi", Module()},
              {"data/vehicles.ide", ManyBoatsIde()},
              {"Strobara.dat", ManyBoatNumbers()}}),
        {}, 1, "Strobara.dat: what its vehicles get in the game: 2000 boats: nothing")
        .Once("no siren for boats"),
};

// What the player listed: how many of the vehicles get a siren in the game as it
// starts, and each line that does not do what it says, first and last.
const std::vector<Row> kListedRows = {
    Row("every vehicle listed gets a siren",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "420\n596 ; police\n"}}), {},
        0,
        "Strobara will work: Strobara.asi loads 2 model numbers from Strobara.dat; the 2 vehicles "
        "you listed get a siren")
        .Not("needs a look"),
    Row("a letter glued to the digits",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "525\n42O\n"}}), {}, 1,
        "Strobara will work: 1 of the 2 vehicles you listed gets a siren; line 2 of Strobara.dat "
        "needs a look (42O: Strobara reads 42, and no vehicle has that number; it likely means "
        "420)"),
    Row("digits after a blank",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "525\n4 20\n"}}), {}, 1,
        "line 2 of Strobara.dat needs a look (4 20: Strobara reads 4, and no vehicle has that "
        "number; it likely means 420)"),
    Row("a glued letter on a vehicle's number",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "420x\n"}}), {}, 1,
        "Strobara will work: the vehicle you listed gets a siren; line 1 of Strobara.dat needs a "
        "look (420x: Strobara reads 420)")
        .Not("likely means"),
    Row("a comment after a blank is silent",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "420 taxi 2\n525 ; tow\n"}}),
        {}, 0, "the 2 vehicles you listed get a siren")
        .Not("needs a look"),
    Row("a minus", ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "-420\n"}}), {}, 1,
        "(-420: Strobara reads 4294966876, and no vehicle has that number; it likely means 420)"),
    Row("hexadecimal", ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "0x1A4\n"}}),
        {}, 1, "(0x1A4: Strobara reads 0, and no vehicle has that number; it likely means 420)"),
    Row("a number no vehicle can have", ACopy({{"Strobara.dat", "420\n40000\n"}}), {}, 1,
        "Strobara will work: 1 of the 2 vehicles you listed gets a siren; line 2 of Strobara.dat "
        "needs a look (40000: no vehicle can have that number)"),
    Row("a number no vehicle of the game has",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "420\n15003\n"}}), {}, 1,
        "line 2 of Strobara.dat needs a look (15003: no vehicle of this game has that number"),
    Row("a list with a byte-order mark, skipped whole",
        ACopy({{"modloader.asi", ""},
               {"modloader/Cop/cop.strobara", "\xEF\xBB\xBF"
                                              "15001\n"}}),
        {}, 1,
        "Strobara will work: 1 of the 2 vehicles you listed gets a siren; "
        "modloader{/}Cop{/}cop.strobara lists 15001 (line 1), but Strobara skips it whole: "),
    Row("a list with an indented comment, skipped whole",
        ACopy({{"modloader.asi", ""}, {"modloader/Cop/cop.strobara", "15001\n  # cop\n"}}), {}, 1,
        "modloader{/}Cop{/}cop.strobara lists 15001 (line 1), but Strobara skips it whole: line "
        "2: "),
    Row("a mod named outside the code page, its lists counted",
        ACopy({{"modloader.asi", ""}, {"modloader/Полиция/a.strobara", "15001\n15002\n"}}), {}, 1,
        "Strobara will work: 1 of the 3 vehicles you listed gets a siren; "
        "modloader{/}Полиция{/}a.strobara lists 15001 (line 1), but Strobara does not read it: "
        "Mod Loader can't read a name in a script outside the system's code page")
        .And("; and 1 more line of it"),
    Row("a vehicle listed twice, counted once",
        ACopy({{"modloader.asi", ""}, {"modloader/Cop/cop.strobara", "420\n"}}), {}, 0,
        "Strobara will work: Strobara.asi loads 2 model numbers")
        .Not("What you listed"),
    Row("a vehicle listed where it is read and where it is not",
        ACopy({{"modloader.asi", ""},
               {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\ncop\n"},
               {"modloader/Cop/cop.strobara", "420\n"}}),
        {}, 0, "Strobara will work: Strobara.asi loads 1 model number from Strobara.dat")
        .Not("What you listed"),
    // The file checks give the same answer, first and last.
    Row("a data file's lines that need a look, checked alone",
        ACopy({{"data/vehicles.ide", kVehicleKinds}, {"Strobara.dat", "525\n42O\n"}}),
        {"Strobara.dat"}, 1,
        "Strobara will work: 1 of the 2 vehicles you listed gets a siren; line 2 of Strobara.dat "
        "needs a look (42O"),
    Row("a list's line that needs a look, checked alone",
        ACopy({{"data/vehicles.ide", kVehicleKinds},
               {"modloader.asi", ""},
               {"modloader/Boat/boat.strobara", "472\n"}}),
        {"modloader/Boat/boat.strobara"}, 1,
        "Strobara will add 1 model number from modloader/Boat/boat.strobara, but line 1 of "
        "modloader/Boat/boat.strobara needs a look (472, coastg, is a boat"),
    Row("a list passed over, checked alone",
        ACopy({{"modloader.asi", ""},
               {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\ncop\n"},
               {"modloader/Cop/cop.strobara", "15001\n"}}),
        {"modloader/Cop/cop.strobara"}, 1,
        "Strobara will pass over modloader/Cop/cop.strobara: Mod Loader has Cop switched off"),
    // A second copy that shows the box: its fix first, then what the player asked.
    Row("two copies, the vehicles counted after the fix",
        ACopy({{"data/vehicles.ide", kVehicleKinds},
               {"Strobara.dat", "420\n42O\n"},
               {"scripts/Strobara.asi", Module()},
               {"scripts/Strobara.dat", "438\n"}}),
        {}, 1,
        "into Strobara.dat, then delete it: Strobara.asi is the copy that works; 1 of the 3 "
        "vehicles you listed gets a siren"),
    Row("two copies, a data file's own look in its file check",
        ACopy({{"data/vehicles.ide", kVehicleKinds},
               {"Strobara.dat", "420\n42O\n"},
               {"scripts/Strobara.asi", Module()},
               {"scripts/Strobara.dat", "438\n"}}),
        {"Strobara.dat"}, 1,
        "line 2 of Strobara.dat needs a look (42O: Strobara reads 42, and no vehicle has that "
        "number; it likely means 420)"),
    Row("the data file of a copy that does not run, checked alone",
        ACopy({{"data/vehicles.ide", kVehicleKinds},
               {"scripts/Strobara.asi", Module()},
               {"scripts/Strobara.dat", "438\n"}}),
        {"scripts/Strobara.dat"}, 1,
        "Strobara does not read scripts/Strobara.dat: this copy does not run; it reads "
        "Strobara.dat instead; copy line 1 (438) into Strobara.dat")
        .Not("which Strobara does not read"),
    Row("a data file saved with a second extension, first and last",
        ACopy({{"Strobara.dat.txt", "420\n"}}), {"Strobara.dat.txt"}, 1,
        "Strobara will not read Strobara.dat.txt: it reads only a file named Strobara.dat; rename "
        "it so (where Explorer shows the name as Strobara.dat, it hides the rest: View, then File "
        "name extensions, shows it)"),
};

// Every fix says what to do where the player is: which file, which folder, which name.
const std::vector<Row> kFixRows = {
    Row("LoadPlugins=0, the fix names its file",
        Game({{"scripts/global.ini", "[GlobalSets]\nLoadPlugins=0\n"},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n"}}),
        {}, 1, "set LoadPlugins=1 in scripts{/}global.ini ([GlobalSets])"),
    Row("a copy named CON.asi, the only one",
        Game({{"CON.asi", Module()}, {"Strobara.dat", "420\n"}}), {}, 1,
        "Strobara will not work: the game crashes as it starts, because Ultimate ASI Loader meets "
        "CON.asi, a plug-in named like a Windows device; it may be a copy of Strobara: rename it "
        "Strobara.asi, or delete it"),
    Row("a copy deeper than the loader looks",
        Game({{"scripts/mods/Strobara/Strobara.asi", Module()},
              {"scripts/mods/Strobara/Strobara.dat", "420\n"}}),
        {}, 1,
        "Strobara will not work: scripts{/}mods{/}Strobara{/}Strobara.asi is deeper than the "
        "loaders look; move it and its Strobara.dat into scripts{/}mods")
        .And("(Ultimate ASI Loader reads the game folder, scripts, plugins and update, and the "
             "folders directly inside scripts, plugins and update): move it and its Strobara.dat "
             "into scripts{/}mods")
        .Not("there is no Strobara.asi"),
    Row("a copy in a folder of the game's that no loader reads",
        Game({{"Strobara-1.3/Strobara.asi", Module()}, {"Strobara-1.3/Strobara.dat", "420\n"}}), {},
        1,
        "Strobara will not work: Strobara-1.3{/}Strobara.asi is deeper than the loaders look; "
        "move it and its Strobara.dat into the game folder"),
    Row("a data file with no copy beside it, a copy elsewhere",
        ACopy({{"Mods/Strobara.dat", "15001\n"}}), {"Mods/Strobara.dat"}, 1,
        "Strobara will not read Mods/Strobara.dat: there is no Strobara.asi beside it, and "
        "Strobara reads only the Strobara.dat beside its Strobara.asi; the copy that works reads "
        "Strobara.dat: put the lines in there"),
    Row("a data file with no copy in the game", Game({{"Strobara.dat", "420\n"}}), {"Strobara.dat"},
        1,
        "Strobara will not read Strobara.dat: there is no Strobara.asi beside it, and Strobara "
        "reads only the Strobara.dat beside its Strobara.asi; put Strobara.asi beside it, or both "
        "into the game folder"),
    Row("a mod unzipped into modloader itself",
        ACopy({{"modloader.asi", ""},
               {"modloader/cop.strobara", "15001\n"},
               {"modloader/copcar.dff", ""}}),
        {}, 1,
        "it lies in modloader itself, in no mod's folder, so Mod Loader doesn't use it; move it, "
        "with its mod's files, into a folder of their own: modloader{/}<the mod's name>{/}"),
    Row("the checker started outside any game", Files({{"Downloads/readme.txt", ""}}), {}, 2,
        "No game found: no gta_sa.exe in this folder or a folder above it; put strobara-check in "
        "the game folder (the one with gta_sa.exe) and start it there, or drag the game folder "
        "onto it (strobara-check \"FOLDER\")")
        .Not("There is no Strobara.dat"),
};

// The game under Wine: Proton's prefix of a Steam library, a Lutris game's, a
// prefix above the game folder. Every row's home is its own folder, so no
// setting of the machine's reaches it.
const std::string kSteamGame = "steam/steamapps/common/Grand Theft Auto San Andreas";
const std::string kRegistry = "WINE REGISTRY Version 2\n;; All keys relative to "
                              "\\\\User\\\\S-1-5-21\n\n";
std::string LocalConfig(const std::string& launchOptions) {
    return "\"UserLocalConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t"
           "\"Steam\"\n\t\t\t{\n\t\t\t\t\"apps\"\n\t\t\t\t{\n\t\t\t\t\t\"12120\"\n\t\t\t\t\t{\n"
           "\t\t\t\t\t\t\"LastPlayed\"\t\t\"1767225600\"\n" +
           (launchOptions.empty()
                ? ""
                : "\t\t\t\t\t\t\"LaunchOptions\"\t\t\"" + launchOptions + "\"\n") +
           "\t\t\t\t\t}\n\t\t\t\t\t\"228980\"\n\t\t\t\t\t{\n\t\t\t\t\t\t\"LaunchOptions\"\t\t"
           "\"WINEDLLOVERRIDES=\\\"dinput8=n,b\\\" %command%\"\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}"
           "\n\t\t}\n\t}\n}\n";
}
// A Steam library with the game and Proton's prefix of its app id, 12120; the
// launch options of the game as Steam keeps them, and the prefix's user.reg.
Row ProtonRow(std::string name, const std::string& launchOptions, const std::string& userReg,
              int exit, std::string line, std::vector<install::File> loader = {}) {
    std::vector<install::File> files = std::move(loader);
    const bool ual = files.empty();
    files.insert(
        files.end(),
        {{"Strobara.asi", Module()},
         {"Strobara.dat", "420\n"},
         {"../../appmanifest_228980.acf",
          "\"AppState\"\n{\n\t\"appid\"\t\t\"228980\"\n\t\"installdir\"\t\t"
          "\"Steamworks Shared\"\n}\n"},
         {"../../appmanifest_12120.acf",
          "\"AppState\"\n{\n\t\"appid\"\t\t\"12120\"\n\t\"name\"\t\t\"Grand Theft "
          "Auto: San Andreas\"\n\t\"installdir\"\t\t\"Grand Theft Auto San "
          "Andreas\"\n}\n"},
         {"../../compatdata/12120/pfx/user.reg", kRegistry + userReg},
         {"../../compatdata/228980/pfx/user.reg", kRegistry},
         {"../../../userdata/81234567/config/localconfig.vdf", LocalConfig(launchOptions)}});
    install::Install game = ual ? Game(std::move(files)) : GameWithoutLoader(std::move(files));
    return Row(std::move(name), game.Under(kSteamGame), {kSteamGame}, exit, std::move(line))
        .WithEnvironment("HOME={G}/home")
        .WithEnvironment("WINEDLLOVERRIDES=mscoree,mshtml=");
}
const std::string kLutrisGame = "Games/gta-san-andreas/drive_c/Games/GTA San Andreas";
// A prefix with the game in its drive_c, as Lutris and plain Wine keep one; a
// Lutris game's settings that name it, when given.
Row PrefixRow(std::string name, const std::string& userReg, const std::string& lutris, int exit,
              std::string line) {
    std::vector<install::File> files = {{"Strobara.asi", Module()},
                                        {"Strobara.dat", "420\n"},
                                        {"../../../user.reg", kRegistry + userReg}};
    if (!lutris.empty())
        files.push_back({"../../../../../home/.config/lutris/games/gta-san-andreas-1767225600.yml",
                         "game:\n  exe: {G}/" + kLutrisGame +
                             "/gta_sa.exe\n  prefix: {G}/Games/gta-san-andreas\n"
                             "name: Grand Theft Auto: San Andreas\nwine:\n" +
                             lutris});
    return Row(std::move(name), Game(std::move(files)).Under(kLutrisGame), {kLutrisGame}, exit,
               std::move(line))
        .WithEnvironment("HOME={G}/home")
        .WithEnvironment("WINEDLLOVERRIDES=mscoree,mshtml=");
}
const std::string kNativeFirst = "[Software\\\\Wine\\\\DllOverrides] 1767225600\n"
                                 "\"*dinput8\"=\"native,builtin\"\n";

const std::vector<Row> kWineRows = {
    ProtonRow("Proton without the launch option", "", "", 1,
              "Strobara will not work: under Wine, Wine loads its own dinput8.dll instead of "
              "Ultimate ASI Loader's in the game folder, so no plug-in loads; in Steam, set the "
              "game's launch options (Properties, General) to WINEDLLOVERRIDES=\"dinput8=n,b\" "
              "%command%; or save Ultimate ASI Loader as vorbisFile.dll (the game's own renamed "
              "vorbisHooked.dll), which Wine has none of")
        .And("Wine: the game runs in Proton's prefix of Steam's app 12120 "
             "({G}/steam/steamapps/compatdata/12120/pfx); Wine loads its own dinput8.dll, not "
             "the game folder's, because neither Steam's launch options nor the prefix's "
             "registry override it")
        .And("Strobara.asi: Strobara.asi loads (dinput8.dll, Ultimate ASI Loader) once Wine "
             "takes the game folder's dinput8.dll"),
    ProtonRow("Proton with the launch option", "WINEDLLOVERRIDES=\\\"dinput8=n,b\\\" %command%", "",
              0, "Strobara will work")
        .Not("Wine"),
    ProtonRow("Proton with a launch option unquoted",
              "PROTON_LOG=1 WINEDLLOVERRIDES=winmm,dinput8=n,b %command% -nointro", "", 0,
              "Strobara will work")
        .Not("Wine"),
    ProtonRow("Proton with a launch option of builtin", "WINEDLLOVERRIDES=dinput8=b %command%",
              kNativeFirst, 1,
              "because Steam's launch options set dinput8=b, which is not native first"),
    ProtonRow("Proton with the override in the prefix", "", kNativeFirst, 0, "Strobara will work")
        .Not("Wine"),
    // The loader under a name Wine has none of needs nothing.
    ProtonRow("Proton with the loader as vorbisFile.dll", "", "", 0, "Strobara will work",
              {{"vorbisFile.dll", Fixture("ual")}, {"vorbisHooked.dll", Fixture("gamevorbis")}})
        .Not("Wine"),
    // Nothing tells where the game runs: the report says what it could not check.
    Row("no prefix found", ACopy({}), {}, 0, "Strobara will work")
        .And("Wine: if you play under Wine or Proton, Wine loads its own dinput8.dll unless "
             "told to take the game folder's (the Steam launch option "
             "WINEDLLOVERRIDES=\"dinput8=n,b\" %command%, or that override in Lutris or "
             "winecfg); this report found no Wine prefix for the game, so it could not check "
             "that")
        .WithEnvironment("WINEPREFIX=")
        .WithEnvironment("WINEDLLOVERRIDES=")
        .OnLinuxOnly(),
    PrefixRow("a prefix without the override", "", "", 1,
              "Strobara will not work: under Wine, Wine loads its own dinput8.dll instead of "
              "Ultimate ASI Loader's in the game folder, so no plug-in loads; run "
              "WINEPREFIX=\"{G}/Games/gta-san-andreas\" winecfg and, on Libraries, add dinput8 as "
              "native then builtin; or start the game with WINEDLLOVERRIDES=\"dinput8=n,b\"")
        .And("Wine: the game runs in the Wine prefix above the game folder "
             "({G}/Games/gta-san-andreas); Wine loads its own dinput8.dll, not the game folder's, "
             "because neither WINEDLLOVERRIDES nor the prefix's registry override it"),
    PrefixRow("a prefix with winecfg's override", kNativeFirst, "", 0, "Strobara will work")
        .Not("Wine"),
    PrefixRow("a prefix with the override for gta_sa.exe alone",
              "[Software\\\\Wine\\\\AppDefaults\\\\gta_sa.exe\\\\DllOverrides] 1767225600\n"
              "\"dinput8\"=\"native,builtin\"\n",
              "", 0, "Strobara will work")
        .Not("Wine"),
    PrefixRow("a prefix, the override in this shell", "", "", 0, "Strobara will work")
        .WithEnvironment("WINEDLLOVERRIDES=mscoree,mshtml=;dinput8=n,b")
        .Not("Wine"),
    PrefixRow("a Lutris game without the override", "", "  overrides:\n    winmm: n,b\n", 1,
              "so no plug-in loads; in Lutris, the game's Configure, Runner options, DLL "
              "overrides: add dinput8 with the value n,b")
        .And("Wine: the game runs in the prefix of a Lutris game ({G}/Games/gta-san-andreas)"),
    PrefixRow("a Lutris game with the override", "", "  overrides:\n    dinput8: n,b\n", 0,
              "Strobara will work")
        .Not("Wine"),
    PrefixRow("a Lutris game, the override in its environment", "",
              "  version: lutris-8.0\nsystem:\n  env:\n    WINEDLLOVERRIDES: 'dinput8=n,b'\n", 0,
              "Strobara will work")
        .Not("Wine"),
    // The shell's override does not reach a game Lutris starts.
    PrefixRow("a Lutris game, the override only in this shell", "", "  overrides: {}\n", 1,
              "in Lutris, the game's Configure")
        .WithEnvironment("WINEDLLOVERRIDES=dinput8=n,b"),
};

// Whole reports: every line as the report must write it.
const std::vector<Row> kWholeReportRows = {

    Row("a copy that refuses lets the next work", kACopyWithoutDataFileFirst, {}, 0)
        .Whole(
            R"(Strobara will work: scripts{/}Strobara.asi loads 1 model number from scripts{/}Strobara.dat
Game folder: {G}
Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for
Loader: dinput8.dll is Ultimate ASI Loader 9.7.2
Strobara.asi: Strobara.asi is loaded (dinput8.dll, Ultimate ASI Loader) and does nothing: there is no Strobara.dat beside it, so its load is refused; delete it: scripts{/}Strobara.asi is the copy that works
Strobara.asi: scripts{/}Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)

Strobara.asi:
It has no Strobara.dat and needs none: delete it; scripts{/}Strobara.asi is the copy that works

scripts{/}Strobara.asi:
scripts{/}Strobara.dat line 1: adds 420
Strobara will load 1 model number from scripts{/}Strobara.dat

Strobara will work: scripts{/}Strobara.asi loads 1 model number from scripts{/}Strobara.dat)"),
    Row("a renamed copy",
        Game({{"Strobara (1).asi", Module()},
              {"Strobara.dat", "420\n"},
              {"Strobara.asi", Module()}}),
        {}, 1)
        .Whole(
            R"(Strobara will work from Strobara (1).asi, but Strobara.asi shows the box "Detected another instance of this plugin" at every start: delete it: Strobara (1).asi is the copy that works
Game folder: {G}
Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for
Loader: dinput8.dll is Ultimate ASI Loader 9.7.2
Strobara.asi: Strobara (1).asi loads (dinput8.dll, Ultimate ASI Loader)
Strobara.asi: Strobara.asi is loaded too (dinput8.dll, Ultimate ASI Loader), so it shows the box "Detected another instance of this plugin" at every start and stays unloaded; delete it: Strobara (1).asi is the copy that works

Strobara (1).asi:
Strobara.dat line 1: adds 420
Strobara will load 1 model number from Strobara.dat

Strobara.asi:
Strobara does not read Strobara.dat: this copy does not run

Strobara will work from Strobara (1).asi, but Strobara.asi shows the box "Detected another instance of this plugin" at every start: delete it: Strobara (1).asi is the copy that works)"),
    Row("Silent's loader and a copy in plugins", kSilentsLoaderAndACopyInPlugins, {}, 1)
        .Whole(
            R"(Strobara will not work: no loader loads any copy of it; move Strobara.asi and Strobara.dat to scripts or the game folder
Game folder: {G}
Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for
Loader: vorbisFile.dll is Silent's ASI Loader
Strobara.asi: plugins{/}Strobara.asi is not loaded: Silent's ASI Loader loads plug-ins only from the game folder, scripts and scripts\gta_sa; move Strobara.asi and Strobara.dat to scripts or the game folder

plugins{/}Strobara.asi:
If a loader loaded it:
plugins{/}Strobara.dat line 1: adds 420
Strobara will load 1 model number from plugins{/}Strobara.dat

Strobara will not work: no loader loads any copy of it; move Strobara.asi and Strobara.dat to scripts or the game folder)"),
    Row("a copy that is no DLL", Game({{"Strobara.asi", ""}, {"Strobara.dat", "420\n"}}), {}, 1)
        .Whole(
            R"(Strobara will not work: Strobara.asi does nothing: it is not a Windows plug-in: download Strobara again
Game folder: {G}
Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for
Loader: dinput8.dll is Ultimate ASI Loader 9.7.2
Strobara.asi: Strobara.asi is loaded (dinput8.dll, Ultimate ASI Loader) and does nothing: it is not a Windows plug-in (empty, cut short, or a saved web page); download Strobara again

Strobara.asi:
Strobara does not read Strobara.dat: Windows can't load this copy

Strobara will not work: Strobara.asi does nothing: it is not a Windows plug-in: download Strobara again)"),
    Row("counts per source",
        Game({{"modloader.asi", ""},
              {"Strobara.asi", Module()},
              {"Strobara.dat", "420\n438\n"},
              {"modloader/PoliceCar/PoliceCar.strobara", "15001\n"}}),
        {}, 0)
        .Whole(
            R"(Strobara will work: Strobara.asi loads 3 model numbers: 2 from Strobara.dat, 1 from modloader{/}PoliceCar{/}PoliceCar.strobara
Game folder: {G}
Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for
Loader: dinput8.dll is Ultimate ASI Loader 9.7.2
Loader: Mod Loader (modloader.asi in the game folder), loaded by the ASI loader
Mod Loader: profile Default (no profile chosen, so Default)
Mod Loader: this report takes the game as started without options; if your shortcut adds some (such as -mod Cop), check again with --game-args "-mod Cop"
Strobara.asi: Strobara.asi loads (dinput8.dll, Ultimate ASI Loader)

Strobara.asi:
Strobara.dat line 1: adds 420
Strobara.dat line 2: adds 438
modloader{/}PoliceCar{/}PoliceCar.strobara line 1: adds 15001
Strobara will add 1 model number from modloader{/}PoliceCar{/}PoliceCar.strobara
Strobara will load 3 model numbers: 2 from Strobara.dat, 1 from modloader{/}PoliceCar{/}PoliceCar.strobara

Strobara will work: Strobara.asi loads 3 model numbers: 2 from Strobara.dat, 1 from modloader{/}PoliceCar{/}PoliceCar.strobara)"),
    Row("no loader", ACopyWithoutLoader({}), {}, 1)
        .Whole(
            R"(Strobara will not work: no loader loads any copy of it; install one: Ultimate ASI Loader saved as dinput8.dll in the game folder
Game folder: {G}
Game: gta_sa.exe is 1.0 US (12,800 bytes), the release Strobara is for
Loader: none found. The game loads no .asi file without an ASI loader (for instance Ultimate ASI Loader saved as dinput8.dll in the game folder)
Strobara.asi: Strobara.asi is not loaded: no ASI loader runs; install one: Ultimate ASI Loader saved as dinput8.dll in the game folder

Strobara.asi:
If a loader loaded it:
Strobara.dat line 1: adds 420
Strobara will load 1 model number from Strobara.dat

Strobara will not work: no loader loads any copy of it; install one: Ultimate ASI Loader saved as dinput8.dll in the game folder)"),
};

// Names in any script, each as the game folder, a list beside Strobara, a mod
// folder, a drop-in and an argument: Latin-1 that code page 1252 holds, Greek that
// it doesn't, Cyrillic, CJK, and an emoji (a surrogate pair in UTF-16). Strobara
// reads every name, Mod Loader only those of its code page: both builds, in the
// 1252 of the C locale, pass over the others.
std::vector<Row> NameRows() {
    struct Name {
        std::string name;
        std::string test;
    };
    const std::vector<Name> names = {{"São Andreas", "Latin1"},
                                     {"Ελλάδα", "Greek"},
                                     {"Документы", "Cyrillic"},
                                     {"日本語", "Japanese"},
                                     {"🚓 Police", "Emoji"}};
    std::vector<Row> rows;
    for (const Name& each : names) {
        const std::string& name = each.name;
        const install::Install game =
            Game({{"data", Folder()},
                  {"Strobara.asi", Module()},
                  {"Strobara.dat", "420\n"},
                  {name + ".strobara", "15002\n"},
                  {"modloader/" + name + "/" + name + ".strobara", "15001\n"},
                  {"modloader.asi", ""}});
        const std::string list = "game/modloader/" + name + "/" + name + ".strobara";
        const bool inCodePage = each.test == "Latin1";
        // A list Mod Loader passes over holds a vehicle that gets no siren.
        Row inIt = Row("the install in \"" + name + "\"", game.Under(name), {}, inCodePage ? 0 : 1,
                       inCodePage ? "Strobara will add 1 model number from modloader"
                                  : "Strobara will pass over modloader{/}" + name +
                                        ": Mod Loader can't read a name in a script outside "
                                        "the system's code page")
                       .And("Strobara will add 1 model number from " + name + ".strobara")
                       .And("Game folder: {G}{/}" + name)
                       .In(name)
                       .Named("TheInstallIn" + each.test);
        // Given alone, a mod's list is judged in its place.
        Row argument =
            inCodePage ? Row("\"" + name + "\" as an argument", game.Under("game"), {list}, 0,
                             "Strobara will add 1 model number from")
                       : Row("\"" + name + "\" as an argument", game.Under("game"), {list}, 1,
                             "Strobara will pass over " + list +
                                 ": Mod Loader can't read a name in a script outside the system's "
                                 "code page");
        // A game folder given: its install report.
        Row folder =
            Row("\"" + name + "\" as a folder given", game.Under("game"), {"game"},
                inCodePage ? 0 : 1,
                inCodePage ? "Strobara will work: Strobara.asi loads 3 model numbers: 1 from "
                             "Strobara.dat, 1 from " +
                                 name + ".strobara"
                           : "Strobara will work: 2 of the 3 vehicles you listed get a siren")
                .And("Game folder: ")
                .Named(each.test + "AsAFolderGiven");
        rows.push_back(std::move(inIt));
        rows.push_back(std::move(argument).Named(each.test + "AsAnArgument"));
        rows.push_back(std::move(folder));
    }
    return rows;
}

bool Holds(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// The code page a report says Mod Loader reads names in ("" where it says none).
std::string CodePageTaken(const std::string& report) {
    const std::string words = "(code page ";
    const std::size_t at = report.find(words);
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + words.size();
    return report.substr(from, report.find(')', from) - from);
}

// A folder of the row's own, removed when the row passes (kept to look at when it
// fails).
struct WorkFolder {
    std::string path;
    WorkFolder() {
        std::string pattern =
            std::filesystem::temp_directory_path().string() + "/strobara-check-XXXXXX";
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~WorkFolder() {
        std::error_code ec;
        if (!path.empty() && !testing::Test::HasFailure())
            std::filesystem::remove_all(path, ec);
    }
};

// Mods named in the scripts of the code pages, each with a list, and a list beside
// Strobara; modloader.ini, saved as ANSI in code page 1252, switches off "polícia".
const install::Install kModsInEveryScript = ACopy({
    {"modloader.asi", ""},
    {"modloader/modloader.ini", "[Profiles.Default.IgnoreMods]\npol\355cia\n"},
    {"modloader/Polícia/a.strobara", "15001\n"},
    {"modloader/Ambulância/a.strobara", "15002\n"},
    {"modloader/Łódź/a.strobara", "15003\n"},
    {"modloader/Полиция/a.strobara", "15004\n"},
    {"modloader/Αστυνομία/a.strobara", "15005\n"},
    {"modloader/İstanbul/a.strobara", "15006\n"},
    {"modloader/警察/a.strobara", "15007\n"},
    {"modloader/경찰/a.strobara", "15008\n"},
    {"modloader/ตำรวจ/a.strobara", "15009\n"},
    {"modloader/שוטר/a.strobara", "15010\n"},
    {"modloader/🚓/a.strobara", "15011\n"},
});

// The code page Mod Loader reads names in, as Wine takes it from the locale (the
// Windows build asks Wine, GetACP; the Linux one decides it itself), and the mods
// of every script judged in it; both builds must give one report.
std::vector<Row> LocaleRows() {
    struct Locale {
        std::string locale;
        unsigned codePage;
        const char* alphabet;
        std::string test;
    };
    const std::vector<Locale> locales = {
        {"LC_ALL=C.UTF-8", 1252, "Western European", "CUtf8"},
        {"LANG=en_US.UTF-8", 1252, "Western European", "English"},
        {"LANG=de_DE.UTF-8", 1252, "Western European", "German"},
        {"LANG=pl_PL.UTF-8", 1250, "Central European", "Polish"},
        {"LANG=ru_RU.UTF-8", 1251, "Cyrillic", "Russian"},
        {"LC_ALL=el_GR.UTF-8", 1253, "Greek", "Greek"},
        {"LC_CTYPE=tr_TR.UTF-8", 1254, "Turkish", "Turkish"},
        {"LANG=ja_JP.UTF-8", 932, "Japanese", "Japanese"},
        {"LANG=zh_CN.UTF-8", 936, "simplified Chinese", "Chinese"},
        {"LANG=ko_KR.UTF-8", 949, "Korean", "Korean"},
        // No machine here has it: Wine takes 1252, unless LC_ALL names it. Without
        // its locale, Wine reads the disk's names in another character set than
        // UTF-8, so these mods are named in ASCII.
        {"LANG=ru_RU.KOI8-R", 1252, "Western European", "AnAbsentLocale"},
        {"LC_ALL=ru_RU.KOI8-R", 1251, "Cyrillic", "AnAbsentLocaleInLcAll"},
    };
    std::vector<Row> rows;
    for (const Locale& each : locales) {
        const bool absent = each.locale.find("KOI8") != std::string::npos;
        // Lists Mod Loader passes over count against the verdict: the player listed
        // vehicles there that get no siren.
        Row row("names with " + each.locale, absent ? kTwoMods : kModsInEveryScript, {},
                absent ? 0 : 1);
        // Said where it decides something: a name beyond ASCII, or another alphabet
        // than the Western one.
        if (absent && each.codePage == 1252)
            row = std::move(row).Not("(code page");
        else
            row = std::move(row).And("Mod Loader: it reads names only in the alphabet Windows is "
                                     "set to for older programs, here " +
                                     std::string(each.alphabet) + " (code page " +
                                     std::to_string(each.codePage) + ")");
        rows.push_back(std::move(row).WithLocale(each.locale).Named("NamesUnder" + each.test));
    }
    // --code-page takes another, in both builds.
    rows.push_back(Row("--code-page 1251", kModsInEveryScript, {"--code-page", "1251"}, 1,
                       "here Cyrillic (code page 1251); --code-page N checks another")
                       .And("Strobara will add 1 model number from modloader{/}Полиция")
                       .And("Strobara will pass over modloader{/}Łódź: Mod Loader can't read")
                       .Named("CodePageChosen"));
    rows.push_back(Row("--code-page 1252, an ANSI entry names a mod beyond ASCII",
                       kModsInEveryScript, {"--code-page", "1252"}, 1,
                       "Polícia{/}a.strobara: Mod Loader has Polícia switched off (IgnoreMods")
                       .And("Strobara will add 1 model number from modloader{/}Ambulância")
                       .Named("AnAnsiEntryNamesAModBeyondAscii"));
    // '/' written in two bytes, as no UTF-8 may: Wine gives the name U+FFFD.
    rows.push_back(
        Row("a mod named in an overlong form of UTF-8",
            ACopy({{"modloader.asi", ""}, {"modloader/Ov\300\257er/a.strobara", "15001\n"}}), {}, 1,
            "Mod Loader can't read a name in a script outside the system's code page")
            .Not("adds 15001")
            .Named("AnOverlongName"));
    rows.push_back(Row("--code-page 1200", kModsInEveryScript, {"--code-page", "1200"}, 2,
                       "usage: strobara-check")
                       .Named("NoAnsiCodePage"));
    return rows;
}

} // namespace

// A row as GoogleTest names it in its messages.
void PrintTo(const Row& row, std::ostream* out) {
    *out << '"' << row.name << '"';
}

namespace {

class CheckTable : public testing::TestWithParam<Row> {};

TEST_P(CheckTable, Report) {
    const Row& row = GetParam();
    const checker::Builds& builds = checker::TheBuilds();
    ASSERT_FALSE(builds.checker.empty()) << "give the checker: --checker=PATH";
    if (row.linuxOnly && builds.windows)
        GTEST_SKIP() << "Windows holds no such name";

    WorkFolder work;
    ASSERT_FALSE(work.path.empty());
    const std::string game = work.path + "/case";
    ASSERT_EQ("", install::Write(row.install, game));
    const std::string runIn = row.runIn.empty() ? game : game + "/" + row.runIn;
    // The C locale's code page unless the row names a locale.
    const std::string locale = row.locale.empty() ? "LC_ALL=C.UTF-8" : row.locale;
    const checker::Run run = checker::RunIn(builds.runner, builds.checker, row.arguments, runIn,
                                            locale, work.path + "/out.txt", game, row.environment);
    ASSERT_EQ("", run.error);

    const Expect& expect = row.expect;
    auto spelled = [&builds](std::string text) {
        checker::ReplaceAll(text, "{/}", builds.windows ? "\\" : "/");
        return text;
    };
    const std::string report = "the report (kept in " + work.path + "):\n" + run.output +
                               (run.errors.empty() ? "" : "standard error:\n" + run.errors);
    EXPECT_EQ(expect.exit, run.exit) << report;

    const std::vector<std::string> lines = checker::Lines(run.output);
    // A verdict stands first and last, and the two agree (a saved report's own line,
    // or the window's, may follow it).
    std::vector<std::string> said;
    for (const std::string& line : lines) {
        if (!line.empty() && line.rfind("This report ", 0) != 0 &&
            line.rfind("Press Enter", 0) != 0)
            said.push_back(line);
    }
    if (said.size() > 1 && said.front().rfind("Strobara ", 0) == 0)
        EXPECT_EQ(said.front(), said.back()) << "the first and the last line differ\n" << report;
    if (expect.whole) {
        std::string got = run.output;
        while (!got.empty() && got.back() == '\n')
            got.pop_back();
        EXPECT_EQ(spelled(*expect.whole), got);
    }
    std::size_t from = 0;
    for (const std::string& must : expect.must) {
        const std::string part = spelled(must);
        auto at = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                               [&part](const std::string& line) { return Holds(line, part); });
        EXPECT_NE(lines.end(), at)
            << "no line" << (from > 0 ? " after the last" : "") << " holds: " << part << "\n"
            << report;
        if (expect.inOrder && at != lines.end())
            from = static_cast<std::size_t>(at - lines.begin()) + 1;
    }
    if (!expect.mustNot.empty()) {
        const std::string part = spelled(expect.mustNot);
        for (const std::string& line : lines)
            EXPECT_FALSE(Holds(line, part)) << "a line holds: " << part << "\n" << report;
    }
    if (!expect.once.empty()) {
        const std::string part = spelled(expect.once);
        EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(),
                                   [&part](const std::string& line) { return Holds(line, part); }))
            << "lines that hold: " << part << "\n"
            << report;
    }

    for (const std::string& path : expect.kept) {
        const auto file = std::find_if(row.install.files.begin(), row.install.files.end(),
                                       [&](const install::File& f) { return f.path == path; });
        ASSERT_NE(file, row.install.files.end()) << path;
        std::string target = game + "/" + path;
        // A link is kept, and what it leads to.
        if (file->content.kind == install::Kind::LinkTo) {
            EXPECT_TRUE(std::filesystem::is_symlink(target)) << path << " is no link any more";
            target = game + "/" + file->content.text;
            continue;
        }
        std::ifstream in(target, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(bytes, file->content.text) << path << " changed\n" << report;
    }

    // Both builds give one report, but for the separator; where they took two code
    // pages, names beyond ASCII may differ.
    if (builds.agreeWith.empty())
        return;
    const checker::Run other = checker::RunIn("", builds.agreeWith, row.arguments, runIn, locale,
                                              work.path + "/other.txt", game, row.environment);
    ASSERT_EQ("", other.error);
    if (CodePageTaken(run.output) != CodePageTaken(other.output))
        return;
    EXPECT_EQ(run.exit, other.exit) << "the two builds give other exit codes";
    EXPECT_EQ(checker::WithSlashes(run.output), checker::WithSlashes(other.output))
        << "the two builds give other reports";
}

// A test's name of words: each begun with a capital, without the signs between them.
std::string NameOfWords(const std::string& words) {
    std::string name;
    bool capital = true;
    for (unsigned char c : words) {
        if (std::isalnum(c) && c < 0x80) {
            name += static_cast<char>(capital ? std::toupper(c) : c);
            capital = false;
        } else {
            capital = true;
        }
    }
    return name;
}

// GoogleTest's name of a row.
std::string TestName(const testing::TestParamInfo<Row>& info) {
    return info.param.testName.empty() ? NameOfWords(info.param.name) : info.param.testName;
}

// Every list and data file of a table install, asked alone, against the install
// report of the same game: the file check is the install's answer for that file.
// Asked from the game folder, so that both name the file alike.
struct Asked {
    std::string name;
    install::Install install;
    std::vector<std::string> options; // --game-args, --code-page
    std::string locale;
    bool linuxOnly = false;
};

void PrintTo(const Asked& asked, std::ostream* out) {
    *out << '"' << asked.name << '"';
}

// A key of what the check sees: the same install under the same options is asked once.
std::string KeyOf(const install::Install& install, const std::vector<std::string>& options,
                  const std::string& locale) {
    std::string key =
        std::to_string(install.game) + std::to_string(install.loader) + install.root + "|" + locale;
    for (const std::string& option : options)
        key += "|" + option;
    for (const install::File& file : install.files)
        key += "|" + file.path + "\x01" + std::to_string(static_cast<int>(file.content.kind)) +
               file.content.text + std::to_string(file.content.number) +
               std::to_string(static_cast<int>(file.age));
    return key;
}

[[nodiscard]] bool IsGame(const install::Install& install) {
    if (install.game)
        return true;
    for (const install::File& file : install.files) {
        if (file.path == "gta_sa.exe")
            return true;
    }
    return false;
}

std::vector<Asked> AskedOfEveryInstall() {
    std::vector<Row> rows;
    for (const std::vector<Row>& table :
         {kDataFileRows, kLogRows, kModListRows, kArgumentRows, kListedRows, kFixRows, kWineRows,
          kInstallRows, kWholeReportRows, NameRows(), LocaleRows()})
        rows.insert(rows.end(), table.begin(), table.end());
    std::vector<Asked> asked;
    std::set<std::string> seen;
    for (const Row& row : rows) {
        if (!IsGame(row.install))
            continue;
        std::vector<std::string> options;
        bool usable = true;
        for (std::size_t i = 0; i < row.arguments.size(); ++i) {
            const std::string& argument = row.arguments[i];
            if ((argument == "--game-args" || argument == "--code-page") &&
                i + 1 < row.arguments.size()) {
                options.push_back(argument);
                options.push_back(row.arguments[++i]);
            } else if (!argument.empty() && argument[0] == '-') {
                usable = false; // --save, --version, a usage error
            }
        }
        if (!usable || !seen.insert(KeyOf(row.install, options, row.locale)).second)
            continue;
        asked.push_back({row.testName.empty() ? row.name : row.testName, row.install, options,
                         row.locale, row.linuxOnly});
    }
    return asked;
}

[[nodiscard]] bool EndsWithCaseBlind(const std::string& text, const std::string& end) {
    if (text.size() < end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) !=
            std::tolower(static_cast<unsigned char>(end[i])))
            return false;
    }
    return true;
}

// The lists and data files of the install a check can read: files, and links to
// them; not a folder of that name, a device or a pipe.
std::vector<std::string> ListsAndDataFiles(const install::Install& install) {
    std::vector<std::string> found;
    for (const install::File& file : install.files) {
        const install::Kind kind = file.content.kind;
        if (kind == install::Kind::Folder || kind == install::Kind::DevZero ||
            kind == install::Kind::Fifo)
            continue;
        const std::size_t slash = file.path.find_last_of('/');
        const std::string name =
            slash == std::string::npos ? file.path : file.path.substr(slash + 1);
        if (EndsWithCaseBlind(name, ".strobara") ||
            (name.size() == 12 && EndsWithCaseBlind(name, "strobara.dat")))
            found.push_back(file.path);
    }
    return found;
}

// Whether the line names `name` as a whole name: after a blank, and before the
// line's end, a blank, ':' or ','.
[[nodiscard]] bool NamesWhole(const std::string& line, const std::string& name, std::size_t from) {
    for (std::size_t at = line.find(name, from); at != std::string::npos;
         at = line.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if (at > 0 && line[at - 1] == ' ' &&
            (end == line.size() || line[end] == ' ' || line[end] == ':' || line[end] == ','))
            return true;
    }
    return false;
}

// What the lines of a report tell becomes of the list at `path` ('/' between its
// names), each as its verb and its reason, of the list itself or of a folder on
// its way that the search stops at: "pass over|: Mod Loader has Cop switched off
// (...)".
std::vector<std::string> Statements(const std::vector<std::string>& lines, const std::string& path,
                                    const std::string& separator) {
    std::vector<std::string> folders;
    for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1))
        folders.push_back(path.substr(0, at));
    for (std::string& folder : folders)
        checker::ReplaceAll(folder, "/", separator);
    std::string list = path;
    checker::ReplaceAll(list, "/", separator);
    std::vector<std::string> said;
    for (const std::string& line : lines) {
        // Of the list itself.
        const std::string adds = "Strobara will add ";
        const std::size_t from = line.find(" from ");
        // Its verdict may go on with a line of it that needs a look.
        const std::size_t end = from + 6 + list.size();
        if (line.rfind(adds, 0) == 0 && from != std::string::npos &&
            line.compare(from + 6, list.size(), list) == 0 &&
            (line.size() == end || line.compare(end, 6, ", but ") == 0)) {
            said.push_back("add|" + line.substr(adds.size(), from - adds.size()));
            continue;
        }
        const auto told = [&](const char* verb, const std::string& name, const char* after) {
            const std::size_t at = std::strlen(verb);
            if (line.rfind(verb, 0) != 0 || line.compare(at, name.size(), name) != 0 ||
                line.compare(at + name.size(), std::strlen(after), after) != 0)
                return false;
            said.push_back(std::string(verb) + "|" + line.substr(at + name.size()));
            return true;
        };
        if (told("Strobara will skip ", list, ": ") ||
            told("Strobara will skip ", list, " whole: ") || told("Strobara may skip ", list, ": "))
            continue;
        // Of it, or of a folder on its way.
        for (const char* verb :
             {"Strobara will pass over ", "Strobara will not read ",
              "Strobara will not read the lists under ", "Strobara will not look inside ",
              "Strobara may not look inside "}) {
            bool any = told(verb, list, ": ");
            for (const std::string& folder : folders)
                any = any || told(verb, folder, ": ");
            if (any)
                break;
        }
    }
    return said;
}

// The line of a data file's verdict: what the module makes of it.
std::string DataVerdict(const std::vector<std::string>& lines, const std::string& name) {
    for (const std::string& line : lines) {
        for (const char* start :
             {"Strobara will load ", "Strobara will not load: ", "Strobara may not load: "}) {
            if (line.rfind(start, 0) == 0 && NamesWhole(line, name, 0))
                return line;
        }
    }
    return "";
}

// A name as the report writes it: a byte that is no UTF-8 as U+FFFD.
std::string AsWritten(const std::string& name) {
    std::string written;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const std::size_t length = c < 0x80                 ? 1
                                   : c >= 0xC2 && c <= 0xDF ? 2
                                   : c >= 0xE0 && c <= 0xEF ? 3
                                   : c >= 0xF0 && c <= 0xF4 ? 4
                                                            : 0;
        bool whole = length > 0 && i + length <= name.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            written += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        written.append(name, i, length);
        i += length;
    }
    return written;
}

// Game folders of the shapes players and mods make, drawn from a seed: mods named
// with dots and stars, lists at the top and in subfolders (dot folders among
// them), settings that switch mods and files off, profiles, command lines, a
// copy in the game folder, in scripts or in a mod. Each is asked as the table's
// installs are.
std::vector<Asked> GeneratedInstalls(unsigned count) {
    const char* const mods[] = {"Cop", "Taxi", ".off", "*star", "Pol.ice", "_ignore", "Medic"};
    const char* const folders[] = {"", "sub/", ".git/", "deep/er/", ".hidden/", "Sub/"};
    const char* const lists[] = {"a.strobara", ".b.strobara", "readme.strobara", "c.STROBARA"};
    const std::string settings[] = {
        "[Profiles.Default.IgnoreMods]\ncop\n",
        "[Profiles.Default.IgnoreFiles]\nsub\\*\n",
        "[Profiles.Default.IgnoreFiles]\na.strobara\n",
        "[Profiles.Default.IgnoreFiles]\n*.strobara\n",
        "[Profiles.Default.Config]\nExcludeAllMods=1\n[Profiles.Default.IncludeMods]\ntaxi\n",
        "[Folder.Config]\nProfile=Night\n[Profiles.Night.Config]\nParents=Default\n",
        "[Profiles.Night.Config]\nUseIfModule=d3d9.dll\n[Profiles.Night.IgnoreMods]\nmedic\n",
        "[Profiles.Default.Priority]\ntaxi=0\n",
        "[Profiles.default.Config]\nExcludeAllMods=0\n[Profiles.Default.Config]\nexcludeallmods="
        "1\n",
        "[Profiles.Night.ExclusiveMods]\ncop\n",
    };
    const char* const commandLines[] = {"", "-mod Cop", "-nomods", "-modprof Night", "-mod x"};
    const char* const copies[] = {"", "scripts/", "plugins/sub/", "modloader/Cop/",
                                  "modloader/Taxi/x/"};
    std::vector<Asked> asked;
    std::uint32_t seed = 20270105;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    for (unsigned n = 0; n < count; ++n) {
        std::vector<install::File> files;
        const std::string copy = copies[next(5)];
        files.push_back({copy + "Strobara.asi", Module()});
        files.push_back({copy + "Strobara.dat", "420\n"});
        if (next(4) != 0)
            files.push_back({"modloader.asi", ""});
        const unsigned modCount = 1 + next(4);
        for (unsigned m = 0; m < modCount; ++m) {
            const std::string mod = std::string("modloader/") + mods[next(7)] + "/";
            const unsigned listCount = 1 + next(3);
            for (unsigned l = 0; l < listCount; ++l)
                files.push_back({mod + folders[next(6)] + lists[next(4)],
                                 std::to_string(15000 + n * 10 + m) + "\n"});
        }
        std::string ini;
        for (unsigned k = next(3); k > 0; --k)
            ini += settings[next(10)];
        if (!ini.empty())
            files.push_back({"modloader/modloader.ini", ini});
        // A later file of one path stands in for the earlier.
        std::vector<install::File> unique;
        for (auto file = files.rbegin(); file != files.rend(); ++file) {
            if (std::none_of(unique.begin(), unique.end(),
                             [&](const install::File& kept) { return kept.path == file->path; }))
                unique.insert(unique.begin(), *file);
        }
        const std::string line = commandLines[next(5)];
        std::vector<std::string> options;
        if (!line.empty())
            options = {"--game-args", line};
        // A star is no name Windows holds.
        const bool star = std::any_of(unique.begin(), unique.end(), [](const install::File& file) {
            return file.path.find('*') != std::string::npos;
        });
        asked.push_back(
            {"generated " + std::to_string(n), Game(std::move(unique)), options, "", star});
    }
    return asked;
}

class FileAgreement : public testing::TestWithParam<Asked> {};

TEST_P(FileAgreement, EachFileAloneIsTheInstallsAnswerForIt) {
    const Asked& asked = GetParam();
    const checker::Builds& builds = checker::TheBuilds();
    ASSERT_FALSE(builds.checker.empty()) << "give the checker: --checker=PATH";
    if (asked.linuxOnly && builds.windows)
        GTEST_SKIP() << "Windows holds no such name";
    WorkFolder work;
    ASSERT_FALSE(work.path.empty());
    const std::string top = work.path + "/case";
    ASSERT_EQ("", install::Write(asked.install, top));
    const std::string game = asked.install.root.empty() ? top : top + "/" + asked.install.root;
    const std::string locale = asked.locale.empty() ? "LC_ALL=C.UTF-8" : asked.locale;
    const checker::Run whole = checker::RunIn(builds.runner, builds.checker, asked.options, game,
                                              locale, work.path + "/install.txt", game);
    ASSERT_EQ("", whole.error);
    const std::vector<std::string> report = checker::Lines(whole.output);
    if (!report.empty() && report[0].rfind("usage:", 0) == 0)
        GTEST_SKIP() << "its options are no check's";
    const bool works = !report.empty() && report[0].rfind("Strobara will work", 0) == 0;
    // The lines the report says need a look, each naming its file.
    std::vector<std::string> looks;
    const auto title = std::find_if(report.begin(), report.end(), [](const std::string& line) {
        return line.rfind("What you listed: ", 0) == 0;
    });
    for (auto line = title; line != report.end() && !line->empty(); ++line)
        looks.push_back(*line);
    const std::string separator = builds.windows ? "\\" : "/";
    int round = 0;
    for (const std::string& file : ListsAndDataFiles(asked.install)) {
        SCOPED_TRACE(file);
        std::string path = file;
        std::vector<std::string> arguments = asked.options;
        // As a player of the build types it.
        std::string typed = path;
        checker::ReplaceAll(typed, "/", separator);
        arguments.push_back(typed);
        const checker::Run alone =
            checker::RunIn(builds.runner, builds.checker, arguments, game, locale,
                           work.path + "/alone" + std::to_string(++round) + ".txt", game);
        ASSERT_EQ("", alone.error);
        const std::vector<std::string> lines = checker::Lines(alone.output);
        // A name Windows can't open (a folder ending in a dot): no file of that name.
        if (!lines.empty() && lines[0].rfind("There is no ", 0) == 0 && builds.windows)
            continue;
        // Both name the file as the path from the game folder, in the build's way.
        const std::string slashed = AsWritten(path);
        path = slashed;
        checker::ReplaceAll(path, "/", separator);
        const std::string context =
            "the install report:\n" + whole.output + "\nthe file alone:\n" + alone.output;
        if (EndsWithCaseBlind(path, ".strobara")) {
            const std::vector<std::string> installSays = Statements(report, slashed, separator);
            // Its answer stands first and last, and agrees with itself.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), lines.back()) << context;
            std::vector<std::string> aloneSays = Statements(lines, slashed, separator);
            aloneSays.erase(std::unique(aloneSays.begin(), aloneSays.end()), aloneSays.end());
            ASSERT_EQ(1u, aloneSays.size()) << context;
            const bool adds = aloneSays[0].rfind("add|", 0) == 0;
            // Its models give sirens only where the install works, and where none of
            // its lines needs a look.
            const bool looked = std::any_of(looks.begin(), looks.end(), [&](const std::string& l) {
                return NamesWhole(l, path, 0) || l.rfind(path + " ", 0) == 0;
            });
            EXPECT_EQ(adds && works && !looked ? 0 : 1, alone.exit) << context;
            if (!installSays.empty())
                EXPECT_NE(std::find(installSays.begin(), installSays.end(), aloneSays[0]),
                          installSays.end())
                    << context;
            else if (works)
                EXPECT_FALSE(adds) << "the install reads no such list\n" << context;
            continue;
        }
        // A data file: its verdict is the install's for the copy beside it, and the
        // file loads exactly where that copy works with it.
        const std::string verdict = DataVerdict(lines, path);
        const std::string installVerdict = DataVerdict(report, path);
        if (!installVerdict.empty())
            EXPECT_EQ(installVerdict, verdict) << context;
        const std::size_t cut = path.rfind(separator);
        const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
        bool copyHere = false, copyWorks = false;
        for (const std::string& line : report) {
            const std::string start = "Strobara.asi: " + folder;
            if (line.rfind(start, 0) != 0)
                continue;
            const std::string copy = line.substr(start.size(), line.find(' ', start.size()));
            if (copy.find(separator) != std::string::npos)
                continue; // a copy in a folder inside that one
            copyHere = true;
            copyWorks = copyWorks || line.find(" loads (") != std::string::npos;
        }
        // And only where every vehicle listed gets its siren.
        if (copyHere)
            EXPECT_EQ(works && copyWorks && looks.empty() &&
                          verdict.rfind("Strobara will load ", 0) == 0,
                      alone.exit == 0)
                << context;
    }
}

// The install's name, and its place: two rows may share a name.
std::string AskedName(const testing::TestParamInfo<Asked>& info) {
    return NameOfWords(info.param.name) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryInstall, FileAgreement, testing::ValuesIn(AskedOfEveryInstall()),
                         AskedName);
INSTANTIATE_TEST_SUITE_P(Generated, FileAgreement, testing::ValuesIn(GeneratedInstalls(200)),
                         AskedName);

INSTANTIATE_TEST_SUITE_P(DataFile, CheckTable, testing::ValuesIn(kDataFileRows), TestName);
INSTANTIATE_TEST_SUITE_P(Log, CheckTable, testing::ValuesIn(kLogRows), TestName);
INSTANTIATE_TEST_SUITE_P(ModList, CheckTable, testing::ValuesIn(kModListRows), TestName);
INSTANTIATE_TEST_SUITE_P(Argument, CheckTable, testing::ValuesIn(kArgumentRows), TestName);
INSTANTIATE_TEST_SUITE_P(Install, CheckTable, testing::ValuesIn(kInstallRows), TestName);
INSTANTIATE_TEST_SUITE_P(WholeReport, CheckTable, testing::ValuesIn(kWholeReportRows), TestName);
INSTANTIATE_TEST_SUITE_P(Listed, CheckTable, testing::ValuesIn(kListedRows), TestName);
INSTANTIATE_TEST_SUITE_P(Fix, CheckTable, testing::ValuesIn(kFixRows), TestName);
INSTANTIATE_TEST_SUITE_P(Wine, CheckTable, testing::ValuesIn(kWineRows), TestName);
INSTANTIATE_TEST_SUITE_P(Names, CheckTable, testing::ValuesIn(NameRows()), TestName);
INSTANTIATE_TEST_SUITE_P(CodePage, CheckTable, testing::ValuesIn(LocaleRows()), TestName);

} // namespace

// --checker=PATH [--runner=PATH] [--agree-with=PATH] --module=PATH --fixtures=FOLDER
// --example=PATH; a checker ending in .exe is the Windows build.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    checker::Builds& builds = checker::TheBuilds();
    install::Sources& sources = install::TheSources();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&arg](const char* flag, std::string& into) {
            const std::string prefix = std::string(flag) + "=";
            if (arg.rfind(prefix, 0) != 0)
                return false;
            into = arg.substr(prefix.size());
            return true;
        };
        if (!value("--checker", builds.checker) && !value("--runner", builds.runner) &&
            !value("--agree-with", builds.agreeWith) && !value("--module", sources.module) &&
            !value("--fixtures", sources.fixtures) && !value("--example", sources.example)) {
            fprintf(stderr, "unknown argument: %s\n", arg.c_str());
            return 2;
        }
    }
    const std::string& checker = builds.checker;
    builds.windows = checker.size() > 4 && checker.compare(checker.size() - 4, 4, ".exe") == 0;
    return RUN_ALL_TESTS();
}
