// The log file's exact bytes, and when it is created, truncated, written and closed.

#include "../LogFile.h"
#include "../SeamGuard.h"
#include "../TableRows.h"
#include "TestFolder.h"

#include "LogFileOs.h"
#include "strobara/DebugLog.h"

#include <windows.h>

namespace {

using namespace logged;

class LogOnDisk : public InFreshFolder {
  protected:
    // Asks for the instance at every entry rather than keeping a pointer, so an entry that follows
    // CloseLog goes through GetInstance again.
    static void Entry(LogLevel level, const std::string& text) {
        DebugLog::GetInstance()->LogMessage(level, text);
    }
};

// One session of the log: an earlier file, the steps taken, and the entries the
// file holds once it is closed.
struct Step {
    // When set, level and text are not used.
    bool close; // CloseLog instead of an entry
    LogLevel level;
    std::string text;
};

// The default level is the one whose prefix the Debug entries expect, so Write("one") pairs with
// Debug("one").
Step Write(const std::string& text, LogLevel level = LogDebug) {
    return {false, level, text};
}
const Step Close = {true, LogDebug, ""};

struct Session {
    const char* name;
    std::string earlierFile; // "" for none
    std::vector<Step> steps;
    std::vector<LogEntry> onDisk;
};

class LogSessions : public LogOnDisk, public ::testing::WithParamInterface<Session> {};

TEST_P(LogSessions, LeaveExactlyTheseBytes) {
    const Session& c = GetParam();
    if (!c.earlierFile.empty())
        WriteWholeFile("Strobara.log", c.earlierFile);
    for (const Step& step : c.steps) {
        if (step.close)
            CloseLog();
        else
            Entry(step.level, step.text);
    }
    // Entries may still be in the log's buffer after the last step; closing puts them in the file
    // before it is read.
    CloseLog();
    const std::string log = ReadWholeFile("Strobara.log");
    // The date line differs from run to run, so ExpectedLog is also given the log itself, and the
    // form of that line is checked separately below.
    EXPECT_EQ(log, ExpectedLog(log, c.onDisk));
    EXPECT_TRUE(IsAsctimeLine(DateLineOf(log))) << DateLineOf(log);
}

const std::string Long(40000, 'a');
const std::string LineFeeds(30000, '\n');

// The earlier files are both longer and shorter than what the session writes: 10000 bytes leave a
// tail that must be cut off, a single "x" is simply covered. In the last session "first load" is
// missing from the expected entries, because the entry after Close starts the file over.
INSTANTIATE_TEST_SUITE_P(
    Files, LogSessions,
    ::testing::Values(
        Session{"FirstEntryCreatesTheFileWithItsHeader", "", {Write(Found.text)}, {Found}},
        Session{"EntriesAreInTheFileOnceClosed",
                "",
                {Write("one"), Write("two")},
                {Debug("one"), Debug("two")}},
        Session{"TextIsWrittenUnchanged",
                "",
                {Write(""), Write("two\nlines"), Write(std::string(5000, 'z'))},
                {Debug(""), Debug("two\nlines"), Debug(std::string(5000, 'z'))}},
        Session{"EntriesLongerThanTheBuffer",
                "",
                {Write(Long), Write(LineFeeds), Write(Added.text)},
                {Debug(Long), Debug(LineFeeds), Added}},
        Session{"FirstEntryTruncatesAnEarlierLog",
                std::string(10000, 'o'),
                {Write("new")},
                {Debug("new")}},
        Session{"ShorterEarlierLogIsWrittenOver", "x", {Write("new")}, {Debug("new")}},
        Session{"EarlierLogLongerThanTheBufferLeavesNothing",
                std::string(100000, 'o'),
                {Write(Long), Write("after")},
                {Debug(Long), Debug("after")}},
        Session{"EntryAfterCloseStartsTheFileAfresh",
                "",
                {Write("first load"), Close, Write("second load")},
                {Debug("second load")}}),
    RowName());

struct LevelCase {
    const char* name;
    LogLevel level;
    LogEntry entry; // of the text "text"
};

class LogLevels : public LogOnDisk, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LogLevels, SelectThePrefix) {
    Entry(GetParam().level, "text");
    CloseLog();
    const std::string log = ReadWholeFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {GetParam().entry}));
}

// Only the error, warning and debug levels have a prefix of their own; any other number tried
// here, 3, -1 or the largest int, gets the Info prefix instead of being dropped.
INSTANTIATE_TEST_SUITE_P(Levels, LogLevels,
                         ::testing::Values(LevelCase{"Error", LogError, Error("text")},
                                           LevelCase{"Warning", LogWarning, Warning("text")},
                                           LevelCase{"Debug", LogDebug, Debug("text")},
                                           LevelCase{"Info", 3, Info("text")},
                                           LevelCase{"Negative", -1, Info("text")},
                                           LevelCase{"Largest", 2147483647, Info("text")}),
                         RowName());

// The file is opened over the last load's log, not truncated: that log must
// stay whole until this load writes, and nothing of it may show behind what
// this load wrote at any write-out.
TEST_F(LogOnDisk, EarlierLogStaysWholeUntilTheFirstWriteOut) {
    // '~' marks the earlier load's bytes: it occurs in none of the entries logged over it, so
    // finding one in the file later means old text was left behind.
    const std::string earlier(10000, '~');
    WriteWholeFile("Strobara.log", earlier);
    Entry(2, "buffered");
    // Read while the log is still open: the short entry is only buffered, so the file must still
    // hold the earlier load's 10000 bytes.
    EXPECT_EQ(ReadWholeFile("Strobara.log"), earlier);
}

TEST_F(LogOnDisk, WriteOutOnTheWayCutsTheEarlierLog) {
    WriteWholeFile("Strobara.log", std::string(100000, '~'));
    Entry(2, Long); // longer than the buffer: written out before the entry ends
    const std::string during = ReadWholeFile("Strobara.log");
    EXPECT_EQ(during.find('~'), std::string::npos);
    CloseLog();
    const std::string log = ReadWholeFile("Strobara.log");
    // What was on disk halfway through must be the start of the finished file: later write-outs
    // only add to it.
    EXPECT_EQ(log.compare(0, during.size(), during), 0);
    EXPECT_EQ(log, ExpectedLog(log, {Debug(Long)}));
}

TEST_F(LogOnDisk, FlushPutsEveryEntrySoFarOnDisk) {
    Entry(2, "one");
    Entry(2, "two");
    FlushLog();
    const std::string log = ReadWholeFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("one"), Debug("two")}));
    Entry(2, "three");
    CloseLog();
    // The expected text is built from the log as it was read after the flush, so the header with
    // its date line must still be the same one, not written anew by the later entry or the close.
    EXPECT_EQ(ReadWholeFile("Strobara.log"),
              ExpectedLog(log, {Debug("one"), Debug("two"), Debug("three")}));
}

TEST_F(LogOnDisk, NothingLoggedLeavesAnEarlierLogAlone) {
    WriteWholeFile("Strobara.log", "earlier load");
    FlushLog();
    // Neither a flush nor a close, even a repeated one, may open the file when no entry was
    // logged; opening it for writing would put the earlier load's log at risk.
    CloseLog();
    CloseLog();
    EXPECT_EQ(ReadWholeFile("Strobara.log"), "earlier load");
}

TEST_F(LogOnDisk, NothingLoggedCreatesNoFile) {
    CloseLog();
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

TEST_F(LogOnDisk, SecondCloseDoesNothing) {
    Entry(2, "entry");
    CloseLog();
    const std::string once = ReadWholeFile("Strobara.log");
    CloseLog();
    EXPECT_EQ(ReadWholeFile("Strobara.log"), once);
}

TEST_F(LogOnDisk, OtherProgramsMayReadAndWriteTheOpenLog) {
    Entry(2, "entry");
    // The reader has to share writing as well: Windows checks its share mode against the write
    // access the log already holds, and would refuse the open otherwise.
    HANDLE reader = CreateFileA("Strobara.log", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
}

TEST_F(LogOnDisk, UnopenableLogIsIgnoredAndNotRetried) {
    // A folder that has the log's name makes opening the file fail.
    ASSERT_TRUE(CreateDirectoryA("Strobara.log", nullptr));
    DebugLog* writer = DebugLog::GetInstance();
    ASSERT_NE(writer, nullptr);
    writer->LogMessage(2, "dropped");
    // Once the directory is gone a retry could succeed; there must be none.
    ASSERT_TRUE(RemoveDirectoryA("Strobara.log"));
    // After the failed open GetInstance still returns the same object, not null, so callers can go
    // on logging without a check.
    EXPECT_EQ(DebugLog::GetInstance(), writer);
    DebugLog::GetInstance()->LogMessage(2, "dropped too");
    FlushLog();
    CloseLog();
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

// The number of writes that still succeed. Each attempt lowers it, failed ones too, so it may go
// below zero; a test sets it again before relying on it.
int WritesLeft = 0;
bool WriteUntilTheDiskIsFull(void* file, const void* bytes, std::size_t count) {
    if (WritesLeft-- <= 0)
        return false;
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(count), &written, nullptr) != 0;
}

TEST_F(LogOnDisk, FullDiskDropsTheRestOfTheLoadWithoutAWord) {
    // Has to be built before the seam is changed, so that the real functions are back when the
    // test ends, even if it ends early.
    SeamGuard<LogFileOs> restore(g_logFileOs);
    g_logFileOs.write = WriteUntilTheDiskIsFull;
    // The one write allowed is used up by the first flush, which carries the header and "kept".
    // The second flush fails, and that failure must silence the rest of the load.
    WritesLeft = 1;
    Entry(2, "kept");
    FlushLog();
    Entry(2, "lost");
    FlushLog();
    WritesLeft = 1; // room again: nothing more of this load is written
    Entry(2, "lost too");
    CloseLog();
    const std::string log = ReadWholeFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("kept")}));
}

TEST_F(LogOnDisk, FullDiskLeavesNothingOfTheEarlierLog) {
    SeamGuard<LogFileOs> restore(g_logFileOs);
    g_logFileOs.write = WriteUntilTheDiskIsFull;
    WriteWholeFile("Strobara.log", std::string(10000, '~'));
    // Not a single write succeeds, yet the earlier log must be gone: an empty file is right, while
    // 10000 old bytes would pass for this load's log.
    WritesLeft = 0;
    Entry(2, "lost");
    CloseLog();
    EXPECT_EQ(ReadWholeFile("Strobara.log"), "");
}

} // namespace
