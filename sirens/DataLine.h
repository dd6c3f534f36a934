#pragma once

// The data-file line rules, in plain standard C++ so that tools outside the game
// (the checker, the fuzzer) judge a file exactly as the module does: the same
// bytes, the same pieces, the same line numbers, the same verdicts.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// One line of at most 511 characters and its zero; longer lines come in pieces.
constexpr int DataLineBufferSize = 512;

// What the game's C runtime makes of a file opened in text mode: CR LF reads as
// LF, a lone CR stays, and Ctrl-Z ends the file.
struct TextModeText {
    std::size_t length = 0;          // of the translated text
    bool endedByCtrlZ = false;       // a Ctrl-Z stood before the end of the file
    std::size_t bytesAfterCtrlZ = 0; // bytes of the file after that Ctrl-Z, unread
};

// Translates the file's bytes in place; the text is the first `length` bytes.
TextModeText ToTextMode(char* bytes, std::size_t size);

// Reads the whole file into bytes. False on a read error, with bytes holding what
// was read before it. May throw std::bad_alloc.
bool ReadWholeFile(std::FILE* file, std::string* bytes);

// The translated text, handed out as fgets hands out a text-mode file: at most
// 511 characters at a time, up to and including the line end. A NUL byte is
// copied like any other byte, so the string seen ends there, but the line and
// the count of lines go by the bytes really read.
class DataText {
  public:
    DataText(const char* text, std::size_t length) : at(text), end(text + length) {}

    // The next piece into the buffer with its zero; false at the end of the text.
    bool NextPiece(char* buffer, int size);

    int Line() const { return line; }                  // of the last piece, from 1
    bool Continuation() const { return continuation; } // it continues a longer line
    const char* PieceBytes() const { return piece; }   // the piece as read, NULs and all
    std::size_t PieceLength() const { return pieceLength; }
    // Where the next piece would start: the line after the last one, or the same
    // line when the last piece was cut at 511 characters.
    int NextLine() const { return midLine ? line : line + 1; }

  private:
    const char* at;
    const char* end;
    const char* piece = nullptr;
    std::size_t pieceLength = 0;
    int line = 0;
    bool midLine = false;
    bool continuation = false;
};

// Applies the line rules in place: skips empty lines and lines with '#' in the
// first column, turns ',' into blanks and cuts the line at its line end, '#' or ';'.
// Returns false when nothing is left to read a number from.
bool CleanDataLine(char* line);

// Sees every piece as read, before the rules apply, so a tool can report on
// skipped lines too. The module passes none.
struct LineObserver {
    void (*lineRead)(void* context, const DataText& text);
    void* context;
};

// Reads pieces until one is a data line and returns the buffer holding it
// (cleaned), or null at the end of the text.
char* ReadDataLine(char* buffer, int size, DataText& text, const LineObserver* observer = nullptr);

// The identifier at the start of a cleaned data line, as "%u" reads it: white
// space, an optional sign, decimal digits; a minus negates modulo 2^32. False
// when no digit follows. A number beyond 4294967295 reads as 4294967295 (then
// negated), as the game's C runtime does; beyond32Bits tells when that happened.
bool ParseModelId(const char* line, std::uint32_t* modelId, bool* beyond32Bits = nullptr);

// Why a data line that yields no number refuses the load, judged on the piece as
// it was read.
enum class LineRefusal {
    NoNumber,
    IndentedComment,
    ByteOrderMark,
    LongLine, // the rest of a line longer than 511 characters
};

LineRefusal ClassifyRefusal(const DataText& text);

// The words for the log and the checker, for instance "a comment must start in
// the first column".
const char* RefusalReason(LineRefusal refusal);

// What a file without any model number is told, after its name.
constexpr char NoModelNumberReason[] = "holds no model number";
