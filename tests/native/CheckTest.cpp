// The checker's verdicts where the file system must fail on purpose (a read error
// at a chosen offset) or the file is too long to build as a table row.

#include "CheckerOs.h"
#include "DataFile.h"
#include "FileCheck.h"
#include "FileCheckWords.h"
#include "Install.h"
#include "SavedReport.h"
#include "strobara/DataFileOs.h"

#include "../OneRead.h"
#include "../ReadFailure.h"
#include "../SeamGuard.h"
#include "../TableRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Checker : public ::testing::Test {
  protected:
    void SetUp() override {
        char folder[] = "/tmp/strobara-check-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = folder;
        path = dir + "/Strobara.dat";
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

    // The verdict, with everything the checker wrote.
    FileVerdict Check(std::string* report) const {
        std::FILE* out = std::tmpfile();
        const auto verdict = static_cast<FileVerdict>(CheckAsked({path}, CheckOptions{}, out));
        std::rewind(out);
        report->clear();
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0)
            report->append(chunk, got);
        std::fclose(out);
        return verdict;
    }

    std::string dir;
    std::string path;
    SeamGuard<DataFileOs> restore{g_dataFileOs};
};

TEST_F(Checker, ReadErrorIsNoEndOfTheFile) {
    Write("420\n438\n" + std::string(100000, '#') + "\n490\n");
    for (std::size_t failAt : {std::size_t{0}, std::size_t{70000}}) {
        ReadFailure::Install(failAt, 5); // EIO
        std::string report;
        EXPECT_EQ(Check(&report), FileVerdict::Refused) << report;
        EXPECT_NE(report.find("Strobara will not load: Could not read " + path + " (error 5)\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("Strobara will load"), std::string::npos) << report;
    }
}

TEST_F(Checker, TheVerdictIsTheOneReadsNoLaterReadOverridesIt) {
    ExpectTheOneReadsVerdict(dir, '/');
}

// A list of millions of lines: the first told line by line, the rest counted by
// what they do, so that the report stays short and the checker's memory small.
TEST_F(Checker, ALongListIsToldThenCounted) {
    std::string lines = "# police\n";
    for (int i = 0; i < 200000; ++i)
        lines += std::to_string(15000 + i % 100) + (i % 7 == 0 ? " 5\n" : "\n");
    lines += "\n0x1A4\n";
    Write(lines);
    std::string report;
    EXPECT_EQ(Check(&report), FileVerdict::Loads) << report.substr(0, 2000);
    EXPECT_LT(report.size(), 200u * 1000u);
    // The lines told last, then the count of the rest, then the verdict.
    const std::string counted =
        path + " lines 515 to 200003, not shown one by one: 199488 add a model number, 1 are "
               "skipped (comments, empty lines); with a warning, 1 are written in hexadecimal, "
               "28498 hold a second number, which is ignored, 199487 are listed already\n";
    EXPECT_NE(report.find(counted), std::string::npos) << report.substr(report.size() - 1500);
    // A thousand lines told: the adds and the warnings of lines 1 to 514.
    EXPECT_NE(report.find(path + " line 514: "), std::string::npos);
    EXPECT_EQ(report.find(path + " line 515: "), std::string::npos);
    EXPECT_NE(report.find("Strobara will load 200001 model numbers from " + path + "\n"),
              std::string::npos);
}

// Linux's errors named as the module names them under Wine: the Linux build gives
// the Windows build's code for the same fault.
TEST_F(Checker, ErrorsAreNamedAsWineNamesThem) {
    const FileOpen folder = g_dataFileOs.open(dir.c_str());
    EXPECT_EQ(folder.verdict, OpenVerdict::Refused);
    EXPECT_EQ(folder.systemError, 5u) << "a folder opened as a file: access denied";
    // Reading a process's memory at address 0 fails with EIO.
    const FileOpen memory = g_dataFileOs.open("/proc/self/mem");
    ASSERT_EQ(memory.verdict, OpenVerdict::Opened);
    char bytes[16];
    std::size_t got = 0;
    EXPECT_EQ(g_dataFileOs.read(memory.file, bytes, sizeof bytes, &got), 21u) << "not ready";
    g_dataFileOs.close(memory.file);
}

// A file whose read fails part way is not taken for a shorter one: a game whose
// executable can't be read whole is not judged by its first bytes, and an IDE file
// that can't be read names no vehicle.
TEST_F(Checker, GameFilesWhoseReadFailsCountAsUnread) {
    const struct {
        const char* fails; // the file whose reads fail after `failAt` bytes
        std::size_t failAt;
        const char* says;
        const char* never;
    } cases[] = {
        {"", 0, "adds 420 (taxi, car)", "can't be read"},
        // After its first 64 KiB, which hold the taxi's line.
        {"vehicles.ide", 64 * 1024, "adds 420\n", "taxi"},
        {"gta_sa.exe", 4, "Game: gta_sa.exe can't be read", "Game: gta_sa.exe is"},
    };
    const DataFileOs real = g_dataFileOs;
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fails);
        // A game folder each: the checker reads a game's vehicles once.
        const std::string game = dir + "/game" + std::to_string(++round);
        std::system(("mkdir -p '" + game + "/data'").c_str());
        std::ofstream(game + "/gta_sa.exe", std::ios::binary) << "MZ" << std::string(1000, '\0');
        std::ofstream(game + "/data/vehicles.ide") << "cars\n420, taxi, taxi, car, TAXI\n"
                                                   << std::string(100000, '#') << "\nend\n";
        std::ofstream(game + "/Strobara.asi") << "MZ";
        std::ofstream(game + "/Strobara.dat") << "420\n";
        g_dataFileOs = real;
        if (*c.fails != '\0')
            ReadFailure::InstallFor(c.fails, c.failAt, 5); // EIO
        std::FILE* out = std::tmpfile();
        static_cast<void>(ReportInstall(game, CheckOptions{}, out));
        std::rewind(out);
        std::string report;
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, out)) > 0)
            report.append(chunk, got);
        std::fclose(out);
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
        EXPECT_EQ(report.find(c.never), std::string::npos) << report;
    }
}

// Up to the longest list a test shows loading in the game the load is promised;
// beyond it, not.
TEST_F(Checker, PromisesNoLoadBeyondTheLongestTestedList) {
    const struct {
        std::uint64_t entries;
        FileVerdict verdict;
        std::string says;
    } cases[] = {
        {LongestTestedList, FileVerdict::Loads,
         "Strobara will load " + std::to_string(LongestTestedList) + " model numbers"},
        {LongestTestedList + 1, FileVerdict::Refused,
         "Strobara may not load: " + path + " lists " + std::to_string(LongestTestedList + 1) +
             " model numbers in all. Strobara keeps every one in the game's memory, 4 bytes each"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        for (std::uint64_t i = 0; i < c.entries; ++i)
            bytes += "420\n";
        Write(bytes);
        std::string report;
        EXPECT_EQ(Check(&report), c.verdict);
        EXPECT_NE(report.find(c.says), std::string::npos) << report.substr(report.size() - 400);
    }
}

TEST_F(Checker, RunsOfSkippedLinesAreToldOnce) {
    Write("# a\n# b\n\n\n420\n" + std::string(2000, '\0'));
    std::string report;
    EXPECT_EQ(Check(&report), FileVerdict::Loads);
    const std::string name = path;
    // Its NULs make it no text file, which Strobara reads all the same.
    // The answer first, and last.
    EXPECT_EQ(report, "Strobara will load 1 model number from " + name + "\n" + name +
                          " is not a text file: Strobara.dat and the mod lists (.strobara files) "
                          "are plain text, one model number a line\n" +
                          name + " lines 1 to 2: skipped (comment)\n" + name +
                          " lines 3 to 4: skipped (empty line)\n" + name + " line 5: adds 420\n" +
                          name +
                          " line 6: skipped (nothing before a NUL byte, where the line ends for "
                          "Strobara)\n"
                          "Strobara will load 1 model number from " +
                          name + "\n");
}

// Started from Explorer, the window waits for Enter; from a prompt, a script or
// with its output redirected, it never waits.
TEST(HoldTheWindow, WaitsOnlyWhenTheConsoleIsTheCheckersAlone) {
    const auto saved = g_consoleIsOwnAlone;
    for (const bool alone : {true, false}) {
        g_consoleIsOwnAlone = alone ? +[] { return true; } : +[] { return false; };
        std::FILE* in = std::tmpfile();
        std::fputs("\nleft unread\n", in);
        std::rewind(in);
        std::FILE* out = std::tmpfile();
        HoldTheWindow(out, in);
        std::rewind(out);
        char said[64] = "";
        const std::size_t got = std::fread(said, 1, sizeof said - 1, out);
        said[got] = '\0';
        EXPECT_EQ(std::string(said), alone ? "\nPress Enter to close this window.\n" : "");
        EXPECT_EQ(std::ftell(in), alone ? 1L : 0L) << "reads one line, the Enter";
        std::fclose(in);
        std::fclose(out);
    }
    g_consoleIsOwnAlone = saved;
}

// The report a player attaches: saved beside the checker when Explorer started it,
// or where --save says; as Notepad reads it, with the mark that tells it for a
// report; a folder it can't be written to is said so, and nothing else changes.
TEST_F(Checker, TheReportIsSavedAsNotepadReadsIt) {
    EXPECT_EQ(SavedReportPath("", false, dir), "") << "from a prompt, only when asked";
    EXPECT_EQ(SavedReportPath("", true, dir), dir + "/strobara-check.txt");
    EXPECT_EQ(SavedReportPath("mine.txt", true, dir), "mine.txt");
    const std::string shown = "Strobara will work: Pol\xC3\xAD"
                              "cia\\Strobara.asi loads\n\nlast line\n";
    const std::string saved = dir + "/strobara-check.txt";
    const SaveOutcome outcome = SaveReport(saved, shown);
    EXPECT_EQ(outcome.verdict, SaveVerdict::Saved);
    EXPECT_EQ(SaveWords(outcome, true),
              "This report is saved in " + saved + ": attach that file when you ask for help");
    EXPECT_EQ(SaveWords(outcome, false), "") << "asked at a prompt: no line";
    std::ifstream file(saved, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(bytes, "Strobara will work: Pol\xC3\xAD"
                     "cia\\Strobara.asi loads\r\n\r\nlast line\r\n(saved by strobara-check)\r\n");
    // A report saved before is saved over, once more.
    EXPECT_EQ(SaveReport(saved, shown).verdict, SaveVerdict::Saved);
    // Where it can't be written, the window keeps it.
    const SaveOutcome nowhere = SaveReport(dir + "/no such folder/report.txt", shown);
    EXPECT_EQ(nowhere.verdict, SaveVerdict::CouldNotWrite);
    EXPECT_EQ(SaveWords(nowhere, false),
              "This report could not be saved in " + dir +
                  "/no such folder/report.txt (a folder that can't be written to?): copy it from "
                  "this window when you ask for help");
}

// What the report is never saved over: a file the game, a loader or Strobara reads
// (by its name), any file that is no report (by its content), a folder, and a
// link, dangling or not; each left as it was, and said so.
TEST_F(Checker, TheReportIsNeverSavedOverWhatIsNoReport) {
    const std::string shown = "Strobara will work: Strobara.asi loads 1 model number\n";
    std::ofstream(dir + "/Strobara.dat") << "420\n";
    std::ofstream(dir + "/notes.txt") << "my notes\n";
    std::ofstream(dir + "/empty.txt");
    ASSERT_EQ(mkdir((dir + "/taken").c_str(), 0755), 0);
    ASSERT_EQ(symlink("Strobara.dat", (dir + "/link.txt").c_str()), 0);
    ASSERT_EQ(symlink("gone.txt", (dir + "/dangling.txt").c_str()), 0);
    const struct {
        const char* name;
        SaveVerdict verdict;
        const char* says;
    } cases[] = {
        {"Strobara.dat", SaveVerdict::NameTheGameReads,
         "the game, a loader or Strobara reads files of that kind"},
        {"Strobara.asi", SaveVerdict::NameTheGameReads, "reads files of that kind"},
        {"dinput8.DLL", SaveVerdict::NameTheGameReads, "reads files of that kind"},
        {"gta_sa.exe", SaveVerdict::NameTheGameReads, "reads files of that kind"},
        {"cop.strobara", SaveVerdict::NameTheGameReads, "reads files of that kind"},
        {"modloader.ini.0", SaveVerdict::NameTheGameReads, "reads files of that kind"},
        {"notes.txt", SaveVerdict::NotAReport,
         "a file that is no report of strobara-check's is there, and it is left as it is"},
        {"taken", SaveVerdict::NotAFile, "it is a folder or a device, not a file"},
        {"link.txt", SaveVerdict::Link, "it is a link, and the file it leads to is left as it is"},
        {"dangling.txt", SaveVerdict::DanglingLink,
         "it is a link to a file that is not there; delete the link, or give --save another "
         "name"},
        {"empty.txt", SaveVerdict::Saved, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        const SaveOutcome outcome = SaveReport(path, shown);
        EXPECT_EQ(outcome.verdict, c.verdict);
        EXPECT_NE(SaveWords(outcome, false).find(c.says), std::string::npos)
            << SaveWords(outcome, false);
    }
    const auto read = [this](const char* name) {
        std::ifstream file(dir + "/" + name, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(file), {}};
    };
    EXPECT_EQ(read("Strobara.dat"), "420\n");
    EXPECT_EQ(read("notes.txt"), "my notes\n");
    EXPECT_EQ(read("link.txt"), "420\n");
    struct stat info {};
    EXPECT_NE(lstat((dir + "/gone.txt").c_str(), &info), 0) << "nothing made where it leads";
    // No file written beside and left there.
    std::system(("ls -a '" + dir + "' > '" + dir + "/../listing.txt'").c_str());
    std::ifstream listing(dir + "/../listing.txt");
    const std::string names{std::istreambuf_iterator<char>(listing), {}};
    EXPECT_EQ(names.find("strobara-check-"), std::string::npos) << names;
}

} // namespace

namespace {

// The install's cause, asked of its facts alone: where two hold, the one the
// player must mend first wins (a crash at start before all else; nothing loaded
// before two loaders; a refusal before a loader that may not run).
struct CauseRow {
    const char* name;
    CauseFacts facts;
    InstallCause cause;
};

CauseFacts Facts(std::initializer_list<bool CauseFacts::*> set) {
    CauseFacts facts;
    for (bool CauseFacts::*fact : set)
        facts.*fact = true;
    return facts;
}

class InstallCauses : public ::testing::TestWithParam<CauseRow> {};

TEST_P(InstallCauses, TheFirstThatHoldsWins) {
    EXPECT_EQ(CauseOf(GetParam().facts), GetParam().cause);
}

using F = CauseFacts;
INSTANTIATE_TEST_SUITE_P(
    Facts, InstallCauses,
    ::testing::Values(
        CauseRow{"OneCopyWorks", Facts({&F::patched, &F::anyRun, &F::works}), InstallCause::Works},
        CauseRow{"ADeviceNamedPlugInFaultsTheGameWhateverElse",
                 Facts({&F::faults, &F::patched, &F::anyRun, &F::works, &F::box}),
                 InstallCause::GameFaults},
        CauseRow{"AGameNotPatchedBeforeTwoLoaders", Facts({&F::anyRun, &F::twoAsiLoaders}),
                 InstallCause::GameNotPatched},
        CauseRow{"NothingLoadedBeforeTwoLoaders", Facts({&F::patched, &F::twoAsiLoaders}),
                 InstallCause::NoCopyLoaded},
        CauseRow{"TwoLoadersBeforeARefusal", Facts({&F::patched, &F::anyRun, &F::twoAsiLoaders}),
                 InstallCause::TwoAsiLoaders},
        CauseRow{"ARefusalBeforeAnUncertainLoader",
                 Facts({&F::patched, &F::anyRun, &F::loaderUncertain}), InstallCause::CopyRefuses},
        CauseRow{"AnUncertainLoaderBeforeAnUntriedList",
                 Facts({&F::patched, &F::anyRun, &F::works, &F::loaderUncertain, &F::untried}),
                 InstallCause::LoaderUncertain},
        CauseRow{"AnUntriedListBeforeTheBox",
                 Facts({&F::patched, &F::anyRun, &F::works, &F::untried, &F::box}),
                 InstallCause::ListUntried},
        CauseRow{"TheBox", Facts({&F::patched, &F::anyRun, &F::works, &F::box}),
                 InstallCause::WorksWithBox}),
    RowName());

} // namespace
