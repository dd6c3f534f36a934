// The data-file reader built natively under AddressSanitizer and
// UndefinedBehaviorSanitizer, fed as the game's C runtime reads a file.

#include "../DataLineCases.h"

#include "DataLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Every data line of a file, through a heap buffer of exactly 512 bytes.
struct ReadResult {
    std::vector<std::string> dataLines;
};

ReadResult ReadAll(std::string bytes) {
    ReadResult result;
    DataText text(bytes.data(), ToTextMode(bytes.data(), bytes.size()).length);
    std::unique_ptr<char[]> buffer(new char[DataLineBufferSize]);
    while (const char* line = ReadDataLine(buffer.get(), DataLineBufferSize, text))
        result.dataLines.push_back(line);
    return result;
}

std::string TextModeBytes(std::string bytes) {
    return bytes.substr(0, ToTextMode(bytes.data(), bytes.size()).length);
}

class NativeDataLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(NativeDataLine, ReadsAsTheModuleDoes) {
    const LineCase& c = GetParam();
    const ReadResult read = ReadAll(c.bytes);
    if (c.outcome == Outcome::Skipped) {
        EXPECT_TRUE(read.dataLines.empty());
        return;
    }
    ASSERT_EQ(read.dataLines.size(), 1u);
    std::uint32_t id = 12345;
    const bool parsed = ParseModelId(read.dataLines[0].c_str(), &id);
    EXPECT_EQ(parsed, c.outcome == Outcome::Identifier) << "[" << read.dataLines[0] << "]";
    if (c.outcome == Outcome::Identifier)
        EXPECT_EQ(id, c.identifier);
}

INSTANTIATE_TEST_SUITE_P(Lines, NativeDataLine, ::testing::ValuesIn(LineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NativeReader, LongLinesComeInPiecesOf511) {
    const ReadResult read = ReadAll("1" + std::string(600, ' ') + "2\n");
    ASSERT_EQ(read.dataLines.size(), 2u);
    EXPECT_EQ(read.dataLines[0].size(), 511u);
    EXPECT_EQ(read.dataLines[1], std::string(90, ' ') + "2");
}

TEST(NativeReader, LinesOfEveryLengthAroundTheBuffer) {
    for (std::size_t length = 500; length < 530; ++length) {
        const ReadResult read = ReadAll(std::string(length - 3, ' ') + "420\n");
        ASSERT_FALSE(read.dataLines.empty()) << length;
        EXPECT_LT(read.dataLines[0].size(), static_cast<std::size_t>(DataLineBufferSize));
    }
}

struct TextModeCase {
    const char* name;
    std::string file;
    std::string text;
};

class TextMode : public ::testing::TestWithParam<TextModeCase> {};

TEST_P(TextMode, ReadsLikeTheWindowsRuntime) {
    EXPECT_EQ(TextModeBytes(GetParam().file), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, TextMode,
                         ::testing::Values(TextModeCase{"CrLf", "1\r\n2\r\n", "1\n2\n"},
                                           TextModeCase{"LoneCrStays", "1\r2\n", "1\r2\n"},
                                           TextModeCase{"CrAtTheEnd", "1\r", "1\r"},
                                           TextModeCase{"CtrlZEndsTheFile",
                                                        "1\n\x1A"
                                                        "2\n",
                                                        "1\n"},
                                           TextModeCase{"CrCrLf", "1\r\r\n", "1\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
