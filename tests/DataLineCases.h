#pragma once

// Single lines of Strobara.dat and what the module makes of each: skipped, an
// identifier, or no number (which refuses the whole load). Shared by the reader's
// tests in the game process and natively under the sanitizers, and the fuzzer's
// seeds.

#include <cstdint>
#include <ostream>
#include <string>

namespace {

enum class LineOutcome { Skipped, Identifier, NoNumber };

struct LineCase {
    const char* name;
    std::string bytes;
    LineOutcome outcome;
    std::uint32_t identifier;
};

// clang-format off
inline const LineCase LineCases[] = {
    {"Empty", "\n", LineOutcome::Skipped, 0},
    {"CrLfOnly", "\r\n", LineOutcome::Skipped, 0},
    {"HashComment", "# police cars\n", LineOutcome::Skipped, 0},
    {"SemicolonComment", "; 420\n", LineOutcome::Skipped, 0},
    {"Number", "420\n", LineOutcome::Identifier, 420},
    {"NumberCrLf", "420\r\n", LineOutcome::Identifier, 420},
    {"LastLineWithoutLineEnd", "420", LineOutcome::Identifier, 420},
    {"SecondNumberAfterBlank", "420 438\n", LineOutcome::Identifier, 420},
    {"SecondNumberAfterComma", "420,438\n", LineOutcome::Identifier, 420},
    {"TrailingHashComment", "420 # my car\n", LineOutcome::Identifier, 420},
    {"TrailingSemicolon", "420;438\n", LineOutcome::Identifier, 420},
    {"LeadingCommaAndBlank", ", 438\n", LineOutcome::Identifier, 438},
    {"LeadingTab", "\t438\n", LineOutcome::Identifier, 438},
    {"DigitsThenLetters", "12abc\n", LineOutcome::Identifier, 12},
    {"PlusSign", "+420\n", LineOutcome::Identifier, 420},
    {"LeadingZeroIsNotOctal", "0420\n", LineOutcome::Identifier, 420},
    {"HexadecimalYieldsItsZero", "0x1A4\n", LineOutcome::Identifier, 0},
    {"MinusOneWraps", "-1\n", LineOutcome::Identifier, 4294967295u},
    {"LargestIdentifier", "4294967295\n", LineOutcome::Identifier, 4294967295u},
    {"BlanksAndTabsOnly", "  \t \n", LineOutcome::NoNumber, 0},
    {"IndentedComment", "  # note\n", LineOutcome::NoNumber, 0},
    {"CommaAlone", ",\n", LineOutcome::NoNumber, 0},
    {"Word", "police\n", LineOutcome::NoNumber, 0},
    {"MinusAlone", "-\n", LineOutcome::NoNumber, 0},
    {"ByteOrderMark",
     "\xEF\xBB\xBF"
     "420\n",
     LineOutcome::NoNumber, 0},
};

// clang-format on

} // namespace
