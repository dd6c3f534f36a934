// The checker's verdicts where the file system must fail on purpose (a read error
// at a chosen offset) or the file is too long to build as a table row.

#include "Check.h"
#include "CheckerOs.h"
#include "Install.h"
#include "strobara/DataFileOs.h"

#include "../SeamGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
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
        const FileVerdict verdict = CheckDataFile(path.c_str(), out);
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

std::uint32_t (*RealRead)(void*, char*, std::size_t, std::size_t*) = nullptr;
std::size_t FailAt = 0;
std::size_t ReadSoFar = 0;

std::uint32_t FailingRead(void* file, char* bytes, std::size_t size, std::size_t* got) {
    if (ReadSoFar >= FailAt) {
        *got = 0;
        return 5; // EIO
    }
    const std::uint32_t error = RealRead(file, bytes, std::min(size, FailAt - ReadSoFar), got);
    ReadSoFar += *got;
    return error;
}

TEST_F(Checker, ReadErrorIsNoEndOfTheFile) {
    Write("420\n438\n" + std::string(100000, '#') + "\n490\n");
    RealRead = g_dataFileOs.read;
    g_dataFileOs.read = FailingRead;
    for (std::size_t failAt : {std::size_t{0}, std::size_t{70000}}) {
        FailAt = failAt;
        ReadSoFar = 0;
        std::string report;
        EXPECT_EQ(Check(&report), FileVerdict::Refused) << report;
        EXPECT_NE(report.find("Strobara will not load: Could not read " + path + " (error 5)\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("Strobara will load"), std::string::npos) << report;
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
    EXPECT_EQ(report, name + " lines 1 to 2: skipped (comment)\n" + name +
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

} // namespace
