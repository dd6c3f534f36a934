// Whole data files through LoadSirenModelList: the list it leaves, its answer, and
// the log entries it writes.

#include "../LogFile.h"
#include "TestFolder.h"

#include "DataLine.h"
#include "strobara/DebugLog.h"
#include "strobara/SirenModelList.h"
#include "strobara/Sirens.h"

#include <windows.h>

#include <vector>

namespace {

using Ids = std::vector<std::uint32_t>;

class ListFile : public InFreshFolder {
  protected:
    // Loads the file, closes the log and returns what the log file holds.
    std::string Load(const std::string& data, bool* result) {
        WriteFile("Strobara.dat", data);
        *result = LoadSirenModelList();
        CloseLog();
        return ReadFile("Strobara.log");
    }
};

TEST_F(ListFile, ReadsIdentifiersAroundCommentsAndWords) {
    bool loaded = false;
    const std::string log = Load(ThreeLines, &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SirenModelList, (Ids{420, 438}));
    EXPECT_EQ(log, ExpectedLog(log, {Found, Added, Added, Finished}));
    EXPECT_TRUE(IsAsctimeLine(DateLineOf(log))) << DateLineOf(log);
}

TEST_F(ListFile, MissingFileIsRefusedWithoutAnyLog) {
    EXPECT_FALSE(LoadSirenModelList());
    CloseLog();
    EXPECT_TRUE(SirenModelList.empty());
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

TEST_F(ListFile, DataFileThatCannotBeOpenedCountsAsMissing) {
    ASSERT_TRUE(CreateDirectoryA("Strobara.dat", nullptr));
    EXPECT_FALSE(LoadSirenModelList());
    CloseLog();
    EXPECT_FALSE(FileIsThere("Strobara.log"));
}

struct RefusedFile {
    const char* name;
    std::string data;
    Ids kept;
    std::vector<LogEntry> entries;
};

void PrintTo(const RefusedFile& c, std::ostream* os) {
    *os << c.name;
}

class RefusedListFile : public ListFile, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedListFile, IsRefusedKeepingWhatWasReadBefore) {
    const RefusedFile& c = GetParam();
    bool loaded = true;
    const std::string log = Load(c.data, &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(SirenModelList, c.kept);
    EXPECT_EQ(log, ExpectedLog(log, c.entries));
}

const RefusedFile RefusedFiles[] = {
    {"Empty", "", {}, {Found, Finished, NoModelNumber}},
    {"CommentsAndEmptyLinesOnly", "# one\n\n; two\r\n#three", {}, {Found, Finished, NoModelNumber}},
    {"BadThirdDataLine",
     "420\n# note\n438\nsiren\n490\n",
     {420, 438},
     {Found, Added, Added, LineRefused(4, RefusalReason(LineRefusal::NoNumber))}},
    {"ByteOrderMark",
     "\xEF\xBB\xBF# list\n420\n",
     {},
     {Found, LineRefused(1, RefusalReason(LineRefusal::ByteOrderMark))}},
    {"IndentedComment",
     "420\n   # note\n",
     {420},
     {Found, Added, LineRefused(2, RefusalReason(LineRefusal::IndentedComment))}},
    // Only the first 511 characters of a long comment are a comment line; the rest
    // is read as a line of its own.
    {"LongCommentLine",
     "#" + std::string(599, 'x') + "\n420\n",
     {},
     {Found, LineRefused(1, RefusalReason(LineRefusal::LongLine))}},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedListFile, ::testing::ValuesIn(RefusedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

struct LoadedFile {
    const char* name;
    std::string data;
    Ids ids;
};

void PrintTo(const LoadedFile& c, std::ostream* os) {
    *os << c.name;
}

class LoadedListFile : public ListFile, public ::testing::WithParamInterface<LoadedFile> {};

TEST_P(LoadedListFile, KeepsEveryIdentifierInFileOrder) {
    const LoadedFile& c = GetParam();
    bool loaded = false;
    const std::string log = Load(c.data, &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SirenModelList, c.ids);
    std::vector<LogEntry> entries{Found};
    entries.insert(entries.end(), c.ids.size(), Added);
    entries.push_back(Finished);
    EXPECT_EQ(log, ExpectedLog(log, entries));
}

const LoadedFile LoadedFiles[] = {
    {"DuplicatesStoredTwice", "420\n420\n", {420, 420}},
    {"LastLineWithoutLineEnd", "420\r\n438", {420, 438}},
    {"CrLfLines", "420\r\n\r\n# x\r\n438\r\n", {420, 438}},
    // 511 characters fill the buffer; the line end then reads as an empty line.
    {"Line511Characters", std::string(508, ' ') + "420\n438\n", {420, 438}},
    {"LongCommentWhoseRestIsAComment", "#" + std::string(510, 'x') + "# rest\n420\n", {420}},
    {"LineLongerThan511ReadInPieces", "420" + std::string(509, ' ') + "438\n", {420, 438}},
};

INSTANTIATE_TEST_SUITE_P(Files, LoadedListFile, ::testing::ValuesIn(LoadedFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
