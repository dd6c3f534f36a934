// Strobara.dat line by line as the module reads it, and the reader held to
// msvcrt under Wine: the pieces its text-mode fgets hands out, and the numbers
// its "%u" reads.

#include "../BytesSource.h"
#include "../DataLineCases.h"
#include "../ReadLineCase.h"
#include "../TableRows.h"
#include "TestFolder.h"

#include "strobara/DataLine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class SingleLine : public InFreshFolder, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SingleLine, ReadsAsTheModuleDoes) {
    ExpectReadAsTheModuleReads(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lines, SingleLine, ::testing::ValuesIn(LineCases), RowName());

// The module reads the file in pieces of its own and hands it out itself; msvcrt's
// fopen("r") and fgets are the reference it must match piece for piece, wherever
// the reads cut the file.
struct FileCase {
    const char* name;
    std::string bytes;
};

class PiecesOfAFile : public InFreshFolder, public ::testing::WithParamInterface<FileCase> {};

// Writes the bytes in binary, so the file holds exactly what the case says, and reads them back in
// text mode, where msvcrt itself turns CR LF into LF and ends the file at Ctrl-Z. What fgets then
// returns is the expected value for the module's reader.
std::vector<std::string> RuntimePieces(const std::string& bytes) {
    std::FILE* file = std::fopen("pieces.dat", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    file = std::fopen("pieces.dat", "r");
    std::vector<std::string> pieces;
    // The buffer has to be the module's own size: fgets cuts a long line where the buffer is full,
    // so another size would give other pieces.
    char buffer[DataLineBufferSize];
    // Each piece becomes a string up to its first NUL, so a line such as "420", NUL, CR LF is
    // compared as "420".
    while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        pieces.push_back(buffer);
    std::fclose(file);
    return pieces;
}

TEST_P(PiecesOfAFile, MatchMsvcrtWhereverTheReadsCutTheFile) {
    const std::string& bytes = GetParam().bytes;
    const std::vector<std::string> expected = RuntimePieces(bytes);
    EXPECT_EQ(PiecesOf(bytes), expected);
    // Small files are cut at every offset; the large ones around the read size.
    std::vector<std::size_t> cuts = {1, 2, 3, 511, 512, 4095, 65535};
    // ManyLines stays under this limit: it stops at the first size of 12288 or more, and its last
    // line adds at most 41 bytes (36 blanks, three digits, CR LF). So it too is read with every
    // size from 1 byte up to its whole length.
    if (bytes.size() < 16 * 1024) {
        for (std::size_t most = 4; most <= bytes.size(); ++most)
            cuts.push_back(most);
    }
    // ASSERT ends the test at the first read size that fails; with thousands of sizes, one fault
    // would otherwise be reported over and over.
    for (std::size_t most : cuts)
        ASSERT_EQ(PiecesOf(bytes, most), expected) << "reads of " << most << " bytes";
}

std::string ManyLines() {
    // Line ends at every offset around msvcrt's 4 KiB read buffer.
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * 4096; ++i)
        bytes += std::string(static_cast<std::size_t>(i % 37), ' ') + std::to_string(i) + "\r\n";
    return bytes;
}

// Lines of "7" up to offset `at`, the last one padded with blanks, then the tail.
std::string At(std::size_t at, const std::string& tail) {
    std::string bytes;
    // The loop stops with 498 to 500 bytes left before `at`, which the line starting with "9" then
    // fills. The tail's first byte therefore lies exactly at offset `at`, behind one line of
    // moderate length.
    while (bytes.size() + 500 < at)
        bytes += "7\r\n";
    bytes += "9";
    bytes.resize(at, ' ');
    return bytes + tail;
}

constexpr std::size_t ReadSize = DataText::ReadSize;

// Cases with a NUL give their length, since a string built from a plain literal would end at the
// first zero. Literals are split after "\x1A" and "\0" where a digit follows, because the digit
// would otherwise be taken into the escape. In Line511, 508 blanks and "420" make 511 characters
// before the line end.
const FileCase Files[] = {
    {"CrLfLines", "420\r\n\r\n438\r\n"},
    {"LoneCrStaysInTheLine", "420\r438\n"},
    {"CrAtTheEnd", "420\r"},
    {"CrCrLf", "420\r\r\n438\n"},
    {"CtrlZEndsTheFile", "420\n\x1A"
                         "438\n"},
    {"CrBeforeCtrlZ", "420\r\x1A\n"},
    {"NulInsideALine", std::string("420\0\r\nword\r\n", 12)},
    {"NulFirst", std::string("\0 420\n438\n", 10)},
    {"Utf16WithoutMark", std::string("4\0"
                                     "2\0"
                                     "0\0\r\0\n\0"
                                     "8\0",
                                     12)},
    {"Line511", std::string(508, ' ') + "420\r\n438\r\n"},
    {"Line510WithCrLf", std::string(507, ' ') + "420\r\n"},
    {"LongLine", std::string(1500, 'x') + "\r\n1\r\n"},
    {"ManyLinesAcrossTheReadBuffer", ManyLines()},
    {"CrLfAcrossTheReadSize", At(ReadSize - 1, "\r\n8\r\n")},
    {"CrThenCtrlZAcrossTheReadSize", At(ReadSize - 1, "\r\x1A"
                                                      "8\r\n")},
    {"CtrlZRightAtTheReadSize", At(ReadSize, "\x1A"
                                             "8\r\n")},
    {"LoneCrAtTheEndOfTheReadSize", At(ReadSize - 1, "\r8\r\n")},
    {"Line511AcrossTheReadSize", At(ReadSize - 200, "\n" + std::string(508, ' ') + "420\r\n")},
    {"TwoReadSizesOfLongLines", std::string(2 * ReadSize + 7, 'x') + "\r\n1\r"},
};

INSTANTIATE_TEST_SUITE_P(Files, PiecesOfAFile, ::testing::ValuesIn(Files), RowName());

TEST(DataText, CountsLinesByTheBytesRead) {
    BytesSource file;
    file.bytes = std::string("420\0\r\nword\r\n", 12) + std::string(600, 'x') + "\n7";
    DataText text(file.Source());
    char buffer[DataLineBufferSize];
    std::vector<std::pair<int, bool>> lines;
    while (text.NextPiece(buffer, sizeof buffer))
        lines.push_back({text.Line(), text.Continuation()});
    EXPECT_EQ(lines, (std::vector<std::pair<int, bool>>{
                         {1, false}, {2, false}, {3, false}, {3, true}, {4, false}}));
}

TEST(DataText, TellsWhatCtrlZLeftUnread) {
    // With reads of 1 byte, Ctrl-Z arrives while the rest is still in the source; with ReadSize,
    // the rest has been read along with it. The count must come out the same either way.
    for (std::size_t most : {std::size_t{1}, std::size_t{3}, ReadSize}) {
        BytesSource file;
        file.bytes = "420\r\n\x1A"
                     "438\r\n";
        file.most = most;
        DataText text(file.Source());
        char buffer[DataLineBufferSize];
        ASSERT_TRUE(text.NextPiece(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, "420\n");
        EXPECT_FALSE(text.NextPiece(buffer, sizeof buffer));
        EXPECT_TRUE(text.EndedByCtrlZ());
        // The 5 bytes are "438", CR and LF as they stand in the file: Ctrl-Z itself isn't counted,
        // and CR LF isn't folded into one.
        EXPECT_EQ(text.CountBytesAfterCtrlZ(), 5u) << most;
    }
}

// A read that fails is never the end of the file: the reader stops and says so,
// wherever the failure comes.
TEST(DataText, StopsAtAReadErrorWithTheSystemsCode) {
    const std::string bytes = "420\r\n438\r\n" + std::string(2 * ReadSize, '#') + "\r\n";
    for (std::size_t failAt :
         {std::size_t{0}, std::size_t{4}, std::size_t{5}, ReadSize, ReadSize + 1, bytes.size()}) {
        BytesSource file;
        file.bytes = bytes;
        file.failAt = failAt;
        file.failure = 23; // ERROR_CRC
        DataText text(file.Source());
        char buffer[DataLineBufferSize];
        while (text.NextPiece(buffer, sizeof buffer)) {
        }
        EXPECT_EQ(text.ReadError(), 23u) << failAt;
        // The error has to last: a caller that asks again must not get a piece or a fresh read.
        EXPECT_FALSE(text.NextPiece(buffer, sizeof buffer)) << "nothing more after the error";
    }
}

TEST(CleanDataLine, CutsAtTheFirstCommentAndTurnsCommasIntoBlanks) {
    // The line is an array, not a pointer to a literal, because CleanDataLine changes it in place.
    char line[] = "1,2,3;4#5\n";
    ASSERT_TRUE(CleanDataLine(line));
    EXPECT_STREQ(line, "1 2 3");
}

TEST(CleanDataLine, StopsAtTheFirstLineEnd) {
    char line[] = "7\n,,";
    ASSERT_TRUE(CleanDataLine(line));
    EXPECT_STREQ(line, "7");
}

struct RefusalCase {
    const char* name;
    std::string file;
    int line;
    LineRefusal refusal;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The first data line that yields no number, and why, as the log and the checker
// both tell it.
TEST_P(Refusal, IsClassifiedOnTheLineAsRead) {
    BytesSource file;
    file.bytes = GetParam().file;
    const ListRead read = ReadList(file.Source(), ListKind::DataFile, nullptr);
    EXPECT_EQ(read.verdict, ListVerdict::LineRefused);
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_EQ(read.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusal,
    ::testing::Values(
        RefusalCase{"Word", "420\nsiren\n", 2, LineRefusal::NoNumber},
        RefusalCase{"LoneComma", "420\n\n,\n", 3, LineRefusal::NoNumber},
        RefusalCase{"IndentedComment", "  # note\n", 1, LineRefusal::IndentedComment},
        RefusalCase{"CommaThenComment", "420\n, # note\n", 2, LineRefusal::IndentedComment},
        RefusalCase{"ByteOrderMark",
                    "\xEF\xBB\xBF"
                    "420\n",
                    1, LineRefusal::ByteOrderMark},
        RefusalCase{"MarkOnALaterLineIsNoMark",
                    "420\n\xEF\xBB\xBF"
                    "438\n",
                    2, LineRefusal::NoNumber},
        RefusalCase{"RestOfALongComment", "#" + std::string(600, 'x') + "\n", 1,
                    LineRefusal::LongLine},
        RefusalCase{"AfterANul", std::string("420\0\r\nword\r\n", 12), 2, LineRefusal::NoNumber}),
    RowName());

// Every form a number can take, against msvcrt's "%u": the module reads them
// itself.
TEST(ParseModelId, AgreesWithMsvcrt) {
    // "%u" is decimal and stops at the first character that doesn't fit: "0420" gives 420, "0x1A4"
    // gives 0 and "12abc" gives 12. A minus sign wraps the value, so "-1" gives 4294967295.
    const char* const forms[] = {
        "0",
        "-0",
        "+0",
        "420",
        "0420",
        "000000000420",
        "999999999",
        "1000000000",
        "4294967295",
        "4294967296",
        "99999999999",
        "123456789012345678901234567890",
        "-1",
        "-999999999",
        "-2147483648",
        "-4294967295",
        "-4294967296",
        " \t\v\f\r12",
        "+-5",
        "-+5",
        "--5",
        "5-",
        "0x1A4",
        "12abc",
        "",
        " ",
        "+",
        "-",
        "\xEF\xBB\xBF"
        "5",
    };
    for (const char* form : forms) {
        std::uint32_t id = 0xDEADBEEF;
        unsigned int reference = 0xDEADBEEF;
        const bool parsed = ParseModelId(form, &id);
        // Only a result of 1 means a number was read; for an empty string sscanf returns EOF,
        // which mustn't count as success.
        const bool referenceParsed = std::sscanf(form, "%u", &reference) == 1;
        EXPECT_EQ(parsed, referenceParsed) << "[" << form << "]";
        if (parsed && referenceParsed) {
            EXPECT_EQ(id, reference) << "[" << form << "]";
        }
    }
}

TEST(ParseModelId, TellsWhenANumberIsBeyond32Bits) {
    const std::pair<const char*, bool> forms[] = {
        {"4294967295", false},           {"4294967296", true},  {"-4294967296", true},
        {"00000000004294967295", false}, {"99999999999", true}, {"-1", false}};
    for (const auto& [form, beyond] : forms) {
        std::uint32_t id = 0;
        // Starts as the opposite of the expected answer, so the check passes only if ParseModelId
        // writes the flag, for false as well as for true.
        bool said = !beyond;
        ASSERT_TRUE(ParseModelId(form, &id, &said)) << form;
        EXPECT_EQ(said, beyond) << form;
    }
}

} // namespace
