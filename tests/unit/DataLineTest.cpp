// One line of Strobara.dat at a time, read from a real file in text mode as the
// module reads it: skipped, an identifier, or no number (which fails the load).

#include "TestFolder.h"

#include "DataLine.h"

#include <cstdio>

namespace {

enum class Outcome { Skipped, Identifier, NoNumber };

struct LineCase {
    const char* name;
    std::string bytes;
    Outcome outcome;
    std::uint32_t identifier;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class DataLine : public InFreshFolder, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DataLine, ReadsAsTheModuleDoes) {
    const LineCase& c = GetParam();
    WriteFile("line.dat", c.bytes);
    std::FILE* file = std::fopen("line.dat", "r");
    ASSERT_NE(file, nullptr);
    char buffer[DataLineBufferSize];
    char* line = ReadDataLine(buffer, sizeof buffer, file);
    std::uint32_t identifier = 12345;
    const bool parsed = line != nullptr && ParseModelId(line, &identifier);
    std::fclose(file);

    switch (c.outcome) {
    case Outcome::Skipped:
        EXPECT_EQ(line, nullptr) << "read as data: [" << buffer << "]";
        break;
    case Outcome::Identifier:
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(parsed) << "[" << line << "]";
        EXPECT_EQ(identifier, c.identifier);
        break;
    case Outcome::NoNumber:
        ASSERT_NE(line, nullptr) << "skipped a line that must fail the load";
        EXPECT_FALSE(parsed) << "read " << identifier << " from [" << line << "]";
        break;
    }
}

const LineCase LineCases[] = {
    {"Empty", "\n", Outcome::Skipped, 0},
    {"CrLfOnly", "\r\n", Outcome::Skipped, 0},
    {"HashComment", "# police cars\n", Outcome::Skipped, 0},
    {"SemicolonComment", "; 420\n", Outcome::Skipped, 0},
    {"Number", "420\n", Outcome::Identifier, 420},
    {"NumberCrLf", "420\r\n", Outcome::Identifier, 420},
    {"LastLineWithoutLineEnd", "420", Outcome::Identifier, 420},
    {"SecondNumberAfterBlank", "420 438\n", Outcome::Identifier, 420},
    {"SecondNumberAfterComma", "420,438\n", Outcome::Identifier, 420},
    {"TrailingHashComment", "420 # my car\n", Outcome::Identifier, 420},
    {"TrailingSemicolon", "420;438\n", Outcome::Identifier, 420},
    {"LeadingCommaAndBlank", ", 438\n", Outcome::Identifier, 438},
    {"LeadingTab", "\t438\n", Outcome::Identifier, 438},
    {"DigitsThenLetters", "12abc\n", Outcome::Identifier, 12},
    {"PlusSign", "+420\n", Outcome::Identifier, 420},
    {"LeadingZeroIsNotOctal", "0420\n", Outcome::Identifier, 420},
    {"HexadecimalYieldsItsZero", "0x1A4\n", Outcome::Identifier, 0},
    {"MinusOneWraps", "-1\n", Outcome::Identifier, 4294967295u},
    {"LargestIdentifier", "4294967295\n", Outcome::Identifier, 4294967295u},
    {"BlanksAndTabsOnly", "  \t \n", Outcome::NoNumber, 0},
    {"IndentedComment", "  # note\n", Outcome::NoNumber, 0},
    {"CommaAlone", ",\n", Outcome::NoNumber, 0},
    {"Word", "police\n", Outcome::NoNumber, 0},
    {"MinusAlone", "-\n", Outcome::NoNumber, 0},
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "420\n",
     Outcome::NoNumber, 0},
};

INSTANTIATE_TEST_SUITE_P(Lines, DataLine, ::testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CleanDataLine, CutsAtTheFirstCommentAndTurnsCommasIntoBlanks) {
    char line[] = "1,2,3;4#5\n";
    ASSERT_TRUE(CleanDataLine(line));
    EXPECT_STREQ(line, "1 2 3");
}

TEST(CleanDataLine, StopsAtTheFirstLineEnd) {
    char line[] = "7\n,,";
    ASSERT_TRUE(CleanDataLine(line));
    EXPECT_STREQ(line, "7");
}

} // namespace
