// The data-file reader built natively under AddressSanitizer and
// UndefinedBehaviorSanitizer, fed as the game's C runtime reads a file.

#include "../BytesSource.h"
#include "../DataLineCases.h"
#include "../ReadLineCase.h"
#include "../ReferenceReader.h"
#include "../TableRows.h"

#include "strobara/DataLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Every data line of a file, as the one reader hands them on.
struct ReadResult {
    // A line too long for one piece takes several entries here, one for each piece, so there can
    // be more entries than lines in the file.
    std::vector<std::string> dataLines;
};

ReadResult ReadAll(std::string bytes) {
    BytesSource file;
    file.bytes = bytes;
    DataLinesSeen seen;
    // Only the lines that `seen` gathers while ReadList runs are kept; what ReadList returns is
    // dropped, so these tests check no verdict on the file as a whole.
    static_cast<void>(ReadList(file.Source(), ListKind::DataFile, nullptr, &seen));
    return {seen.lines};
}

class NativeDataLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(NativeDataLine, ReadsAsTheModuleDoes) {
    ExpectReadAsTheModuleReads(GetParam());
}

// The rows are LineCases itself, so a case added to that table runs here without a change to this
// test.
INSTANTIATE_TEST_SUITE_P(Lines, NativeDataLine, ::testing::ValuesIn(LineCases), RowName());

TEST(NativeReader, LongLinesComeInPiecesOf511) {
    // The line is 602 characters before its newline. The first piece takes the 1 and 510 of the
    // spaces, 511 in all; the second takes the 90 spaces left and the 2, and its newline is not
    // part of what is handed on.
    const ReadResult read = ReadAll("1" + std::string(600, ' ') + "2\n");
    ASSERT_EQ(read.dataLines.size(), 2u);
    EXPECT_EQ(read.dataLines[0].size(), 511u);
    EXPECT_EQ(read.dataLines[1], std::string(90, ' ') + "2");
}

TEST(NativeReader, LinesOfEveryLengthAroundTheBuffer) {
    // `length` counts the characters before the newline, the last three being 420. Past 511 the
    // number itself is cut: at 512 the first piece ends in 42 and the 0 falls to the next.
    for (std::size_t length = 500; length < 530; ++length) {
        const ReadResult read = ReadAll(std::string(length - 3, ' ') + "420\n");
        ASSERT_FALSE(read.dataLines.empty()) << length;
        EXPECT_LT(read.dataLines[0].size(), static_cast<std::size_t>(DataLineBufferSize));
    }
}

struct TextModeCase {
    const char* name;
    // Built from a literal, this ends at the first NUL, so a row with a NUL inside needs a string
    // made with an explicit length.
    std::string file;
    std::vector<std::string> pieces;
};

class TextMode : public ::testing::TestWithParam<TextModeCase> {};

// The pieces, wherever the reads cut the file, and the plain reference agrees.
TEST_P(TextMode, ReadsLikeTheWindowsRuntimeWhereverTheReadsCut) {
    const TextModeCase& c = GetParam();
    EXPECT_EQ(ReferencePieces(c.file), c.pieces);
    // For the six bytes of CrLf this runs from 1 to 7: reads of two part the first CR from its LF,
    // and reads of seven ask for more than the file holds.
    for (std::size_t most = 1; most <= c.file.size() + 1; ++most)
        EXPECT_EQ(PiecesOf(c.file, most), c.pieces) << "reads of " << most << " bytes";
}

// Only a CR directly before an LF is dropped, so CrCrLf keeps its first. The literals are split
// after \x1A because a hex escape takes in every hex digit that follows, the 2 included.
INSTANTIATE_TEST_SUITE_P(Bytes, TextMode,
                         ::testing::Values(TextModeCase{"CrLf", "1\r\n2\r\n", {"1\n", "2\n"}},
                                           TextModeCase{"LoneCrStays", "1\r2\n", {"1\r2\n"}},
                                           TextModeCase{"CrAtTheEnd", "1\r", {"1\r"}},
                                           TextModeCase{"CtrlZEndsTheFile",
                                                        "1\n\x1A"
                                                        "2\n",
                                                        {"1\n"}},
                                           TextModeCase{"CrBeforeCtrlZStays", "1\r\x1A\n", {"1\r"}},
                                           TextModeCase{"CrCrLf", "1\r\r\n", {"1\r\n"}},
                                           TextModeCase{"CrLfCrLf", "\r\n\r\n", {"\n", "\n"}}),
                         RowName());

// Whole files around the read size, against the plain reference, cut at every
// offset near the boundary.
// Where two runs of pieces part: the first piece that differs, shown, or "" when
// they are one.
std::string WhereTheyPart(const std::vector<std::string>& got,
                          const std::vector<std::string>& expected) {
    const std::size_t common = std::min(got.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (got[i] != expected[i])
            return "piece " + std::to_string(i) + " of " + std::to_string(expected.size()) +
                   ": read as \"" + got[i] + "\", the reference's \"" + expected[i] + "\"";
    }
    // Reached only when all the common pieces agree, so a run that merely stops early or goes on
    // too long is still told apart.
    if (got.size() != expected.size())
        return std::to_string(got.size()) + " pieces read, the reference's " +
               std::to_string(expected.size());
    return "";
}

TEST(NativeReader, FilesAroundTheReadSizeMatchTheReference) {
    const std::size_t size = DataText::ReadSize;
    const std::string tails[] = {"\r\n8\r\n",
                                 "\r\x1A"
                                 "8\r\n",
                                 "\x1A"
                                 "8",
                                 "\r8\r\n", std::string(700, 'x') + "\r\n5"};
    for (const std::string& tail : tails) {
        // `at` is the offset where the tail starts. At size - 1 a tail's leading CR is the last
        // byte of the first ReadSize bytes, and its LF the first byte after them.
        for (std::size_t at = size - 3; at <= size + 1; ++at) {
            std::string bytes;
            // Stops 498 to 500 bytes short of `at`, so the spaces that fill the gap stay under the
            // 511 of one piece.
            while (bytes.size() + 500 < at)
                bytes += "7\r\n";
            bytes.resize(at, ' ');
            bytes += tail;
            const std::vector<std::string> expected = ReferencePieces(bytes);
            for (std::size_t most : {size, size - 1, at, at - 1, std::size_t{4093}})
                ASSERT_EQ(WhereTheyPart(PiecesOf(bytes, most), expected), "")
                    << "at " << at << ", pieces of " << most << " bytes at most";
        }
    }
}

} // namespace
