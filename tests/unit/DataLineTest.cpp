// One line of Strobara.dat at a time, read from a real file in text mode as the
// module reads it: skipped, an identifier, or no number (which fails the load).

#include "../DataLineCases.h"
#include "TestFolder.h"

#include "DataLine.h"

#include <cstdio>

namespace {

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

namespace {

// The module reads short numbers itself and leaves long ones to the C runtime: both
// must agree with the game's C runtime on every form a number can take.
TEST(ParseModelId, AgreesWithTheCRuntime) {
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
        "-1",
        "-999999999",
        "-2147483648",
        "-4294967295",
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
        const bool referenceParsed = std::sscanf(form, "%u", &reference) == 1;
        EXPECT_EQ(parsed, referenceParsed) << "[" << form << "]";
        if (parsed && referenceParsed) {
            EXPECT_EQ(id, reference) << "[" << form << "]";
        }
    }
}

} // namespace
