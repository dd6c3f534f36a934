// The log file's exact bytes, and when it is created, truncated, written and closed.

#include "../LogFile.h"
#include "TestFolder.h"

#include "strobara/DebugLog.h"

#include <windows.h>

namespace {

class LogFile : public InFreshFolder {
  protected:
    static void Entry(LogLevel level, const std::string& text) {
        DebugLog::GetInstance()->LogMessage(level, text);
    }
};

TEST_F(LogFile, FirstEntryCreatesTheFileWithItsHeader) {
    Entry(2, "Found Strobara.dat");
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("Found Strobara.dat")}));
    EXPECT_TRUE(IsAsctimeLine(DateLineOf(log))) << DateLineOf(log);
}

TEST_F(LogFile, HeaderIsOnDiskBeforeTheLogCloses) {
    Entry(2, "buffered");
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, LogTitle() + DateLineOf(log) + "\r\n\r\n\r\n");
}

TEST_F(LogFile, EntriesAreInTheFileOnceClosed) {
    Entry(2, "one");
    Entry(2, "two");
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("one"), Debug("two")}));
}

struct LevelCase {
    LogLevel level;
    const char* prefix;
};

class LogLevels : public LogFile, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LogLevels, SelectThePrefix) {
    Entry(GetParam().level, "text");
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {{GetParam().prefix, "text"}}));
}

INSTANTIATE_TEST_SUITE_P(Levels, LogLevels,
                         ::testing::Values(LevelCase{0, "[ERROR]: \t"},
                                           LevelCase{1, "[WARNING]: \t"},
                                           LevelCase{2, "[DEBUG]: \t"}, LevelCase{3, "[INFO]: \t"},
                                           LevelCase{-1, "[INFO]: \t"},
                                           LevelCase{2147483647, "[INFO]: \t"}));

TEST_F(LogFile, TextIsWrittenUnchanged) {
    Entry(2, "");
    Entry(2, "two\nlines");
    Entry(2, std::string(5000, 'z'));
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log,
              ExpectedLog(log, {Debug(""), Debug("two\nlines"), Debug(std::string(5000, 'z'))}));
    EXPECT_NE(log.find("two\r\nlines"), std::string::npos);
}

TEST_F(LogFile, NothingLoggedLeavesAnEarlierLogAlone) {
    WriteFile("Strobara.log", "earlier load");
    CloseLog();
    CloseLog();
    EXPECT_EQ(ReadFile("Strobara.log"), "earlier load");
}

TEST_F(LogFile, NothingLoggedCreatesNoFile) {
    CloseLog();
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

TEST_F(LogFile, FirstEntryTruncatesAnEarlierLog) {
    WriteFile("Strobara.log", std::string(10000, 'o'));
    Entry(2, "new");
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("new")}));
}

TEST_F(LogFile, EntryAfterCloseStartsTheFileAfresh) {
    Entry(2, "first load");
    CloseLog();
    Entry(2, "second load");
    CloseLog();
    const std::string log = ReadFile("Strobara.log");
    EXPECT_EQ(log, ExpectedLog(log, {Debug("second load")}));
}

TEST_F(LogFile, SecondCloseDoesNothing) {
    Entry(2, "entry");
    CloseLog();
    const std::string once = ReadFile("Strobara.log");
    CloseLog();
    EXPECT_EQ(ReadFile("Strobara.log"), once);
}

TEST_F(LogFile, OtherProgramsMayReadAndWriteTheOpenLog) {
    Entry(2, "entry");
    HANDLE reader = CreateFileA("Strobara.log", GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    CloseHandle(reader);
}

TEST_F(LogFile, UnopenableLogIsIgnoredAndNotRetried) {
    ASSERT_TRUE(CreateDirectoryA("Strobara.log", nullptr));
    DebugLog* writer = DebugLog::GetInstance();
    ASSERT_NE(writer, nullptr);
    writer->LogMessage(2, "dropped");
    // Once the directory is gone a retry could succeed; there must be none.
    ASSERT_TRUE(RemoveDirectoryA("Strobara.log"));
    EXPECT_EQ(DebugLog::GetInstance(), writer);
    DebugLog::GetInstance()->LogMessage(2, "dropped too");
    CloseLog();
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

} // namespace
