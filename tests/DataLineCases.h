#pragma once

// Single lines of Strobara.dat and what the module makes of each: skipped, an
// identifier, or no number (which refuses the whole load). Shared by the reader's
// tests in the game process and natively under the sanitizers, and the fuzzer's
// seeds.

#include <cstdint>
#include <ostream>
#include <string>

enum class Outcome { Skipped, Identifier, NoNumber };

struct LineCase {
    const char* name;
    std::string bytes;
    Outcome outcome;
    std::uint32_t identifier;
};

inline void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
inline const LineCase LineCases[] = {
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

// clang-format on
