// The one list reader on its own, for Strobara.dat and a mod's list: how each
// read ends, built into the tests in Wine and into the native sanitized ones.

#include "BytesSource.h"
#include "TableRows.h"

#include "strobara/DropIns.h"
#include "strobara/ListReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the observer heard, and whether it reads on past a refused line.
struct Heard : ListObserver {
    bool readOn = true;
    int utf16 = 0, skipped = 0, added = 0, refused = 0, ended = 0;

    void Utf16(const DataText&) override { ++utf16; }
    void Skipped(const DataText&) override { ++skipped; }
    void Added(const DataText&, const char*, const ModelNumber&) override { ++added; }
    bool Refused(const DataText&, const char*, LineRefusal) override {
        ++refused;
        return readOn;
    }
    void Ended(DataText&) override { ++ended; }
};

constexpr std::uint32_t DiskError = 23; // ERROR_CRC
const std::string Utf16Bytes("\xFF\xFE"
                             "4\0"
                             "2\0"
                             "0\0",
                             8);
// Numbers, one a line, for more than a mod's list may hold.
std::string Numbers(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += "420\n";
    return text;
}

struct ReadCase {
    const char* name;
    ListKind kind;
    std::string bytes;
    std::size_t failAt; // npos: no read fails
    ListVerdict verdict;
    std::uint64_t line;   // of the first refusal
    std::uint64_t models; // Some: as many as were read before the read ended
    bool ended;           // the observer heard the end
};

constexpr auto Never = std::string::npos;
constexpr std::uint64_t Some = ~std::uint64_t{0};
constexpr std::size_t MiB = 1024 * 1024;

class ListReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ListReads, EndAsTheModuleJudgesThem) {
    const ReadCase& c = GetParam();
    BytesSource file;
    file.bytes = c.bytes;
    file.failAt = c.failAt;
    file.failure = DiskError;
    std::vector<std::uint32_t> models;
    Heard heard;
    const ListRead read = ReadList(file.Source(), c.kind, &models, &heard);
    EXPECT_EQ(read.verdict, c.verdict);
    EXPECT_EQ(read.systemError, c.verdict == ListVerdict::ReadFailed ? DiskError : 0u);
    if (c.verdict == ListVerdict::LineRefused) {
        EXPECT_EQ(read.line, c.line);
    }
    EXPECT_EQ(models.size(), read.models);
    if (c.models != Some) {
        EXPECT_EQ(read.models, c.models);
    }
    EXPECT_EQ(heard.ended, c.ended ? 1 : 0);

    // Without an observer the verdict is the same, and the read stops at the
    // first refused line.
    file.at = 0;
    const ListRead alone = ReadList(file.Source(), c.kind, nullptr);
    EXPECT_EQ(alone.verdict, c.verdict);
    EXPECT_EQ(alone.line, read.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListReads,
    ::testing::Values(ReadCase{"Whole", ListKind::DropIn, "# cop cars\n420\n421\n", Never,
                               ListVerdict::Complete, 0, 2, true},
                      ReadCase{"RefusedReadOnToTheEnd", ListKind::DataFile, "420\nsiren\n421\n",
                               Never, ListVerdict::LineRefused, 2, 2, true},
                      // The first thing met decides: a refused line before the limit or a
                      // failing read, as the module stops there.
                      ReadCase{"RefusedThenTooLarge", ListKind::DropIn,
                               "siren\n" + Numbers(MiB + 10), Never, ListVerdict::LineRefused, 1,
                               Some, false},
                      ReadCase{"RefusedThenAReadFails", ListKind::DataFile,
                               "siren\n" + Numbers(200000), 70000, ListVerdict::LineRefused, 1,
                               Some, false},
                      ReadCase{"ModListPastItsLimit", ListKind::DropIn, Numbers(MiB + 4), Never,
                               ListVerdict::TooLarge, 0, Some, false},
                      ReadCase{"ModListAtItsLimit", ListKind::DropIn, Numbers(MiB), Never,
                               ListVerdict::Complete, 0, 262144, true},
                      ReadCase{"DataFileHasNoLimit", ListKind::DataFile, Numbers(MiB + 4), Never,
                               ListVerdict::Complete, 0, 262145, true},
                      // A disk that fails after whole lines were read: never a shorter file.
                      ReadCase{"ReadFailsAfterLines", ListKind::DataFile, Numbers(200000), 70000,
                               ListVerdict::ReadFailed, 0, Some, false},
                      ReadCase{"ModListReadFailsAfterLines", ListKind::DropIn, Numbers(200000),
                               70000, ListVerdict::ReadFailed, 0, Some, false},
                      ReadCase{"ModListInUtf16", ListKind::DropIn, Utf16Bytes, Never,
                               ListVerdict::Utf16, 0, 0, false},
                      // Strobara.dat in UTF-16 is read byte by byte, as it always was: its first
                      // line ends at a NUL after the mark and yields no number.
                      ReadCase{"DataFileInUtf16", ListKind::DataFile, Utf16Bytes, Never,
                               ListVerdict::LineRefused, 1, 0, true}),
    RowName());

TEST(ListReader, TellsAUtf16DataFileAndReadsItOn) {
    BytesSource file;
    file.bytes = Utf16Bytes;
    Heard heard;
    static_cast<void>(ReadList(file.Source(), ListKind::DataFile, nullptr, &heard));
    EXPECT_EQ(heard.utf16, 1);
    EXPECT_EQ(heard.refused, 1);
}

TEST(ListReader, AnObserverThatStopsEndsTheReadAtTheRefusal) {
    BytesSource file;
    file.bytes = "# list\n420\nsiren\n421\nword\n";
    Heard heard;
    heard.readOn = false;
    const ListRead read = ReadList(file.Source(), ListKind::DataFile, nullptr, &heard);
    EXPECT_EQ(read.verdict, ListVerdict::LineRefused);
    EXPECT_EQ(read.line, 3u);
    EXPECT_EQ(heard.skipped, 1);
    EXPECT_EQ(heard.added, 1);
    EXPECT_EQ(heard.refused, 1);
    EXPECT_EQ(heard.ended, 0);
}

// The facts the checker's warnings are the words for, as the reader found them:
// the blanks "%u" skips, the sign, where the digits end, a 0x prefix.
TEST(ModelNumbers, TellWhatTheReaderFound) {
    const struct {
        const char* line;
        std::uint32_t id;
        bool negative, beyond, hexadecimal;
        std::size_t start, end, writtenEnd;
    } rows[] = {
        {"420", 420, false, false, false, 0, 3, 3},
        {" \t\v\f\r420 438", 420, false, false, false, 5, 8, 8},
        {"0x1A4", 0, false, false, true, 0, 1, 5},
        {"\v0X1a4 438", 0, false, false, true, 1, 2, 6},
        {"0x", 0, false, false, false, 0, 1, 1},
        {"0xg", 0, false, false, false, 0, 1, 1},
        {"00x1", 0, false, false, false, 0, 2, 2},
        {"-0x1", 0, true, false, true, 0, 2, 4},
        {"-5", 4294967291u, true, false, false, 0, 2, 2},
        {"+7", 7, false, false, false, 0, 2, 2},
        {"99999999999", 4294967295u, false, true, false, 0, 11, 11},
    };
    for (const auto& row : rows) {
        ModelNumber number;
        ASSERT_TRUE(ReadModelNumber(row.line, &number)) << row.line;
        EXPECT_EQ(number.id, row.id) << row.line;
        EXPECT_EQ(number.negative, row.negative) << row.line;
        EXPECT_EQ(number.beyond32Bits, row.beyond) << row.line;
        EXPECT_EQ(number.hexadecimal, row.hexadecimal) << row.line;
        EXPECT_EQ(number.start, row.start) << row.line;
        EXPECT_EQ(number.end, row.end) << row.line;
        EXPECT_EQ(number.writtenEnd, row.writtenEnd) << row.line;
    }
    ModelNumber none;
    EXPECT_FALSE(ReadModelNumber(" x1A4", &none));
}

} // namespace
