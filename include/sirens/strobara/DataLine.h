#pragma once

// The data-file line rules, in plain standard C++ so that tools outside the game
// (the checker, the fuzzer) judge a file exactly as the module does: the same
// bytes, the same pieces, the same line numbers, the same verdicts.

#include <cstddef>
#include <cstdint>
#include <memory>

// One line of at most 511 characters and its zero; longer lines come in pieces.
constexpr int DataLineBufferSize = 512;

// Where the reader gets the file's bytes: up to size bytes a call, 0 bytes at the
// end of the file. Returns 0, or the system's error code of a read that failed.
struct DataSource {
    std::uint32_t (*read)(void* context, char* bytes, std::size_t size, std::size_t* got);
    void* context;
};

// Hands on at most `limit` bytes of another source, then tells whether there
// was more: a drop-in that is a device, or a file whose listed size is 0 while its
// reads never end, is stopped at its size limit by what was read.
class LimitedSource {
  public:
    LimitedSource(DataSource inner, std::uint64_t limit) : inner(inner), left(limit) {}
    LimitedSource(const LimitedSource&) = delete;
    LimitedSource& operator=(const LimitedSource&) = delete;

    DataSource Source() { return {Read, this}; }
    // More bytes than the limit were there: the read stopped with an error.
    [[nodiscard]] bool Exceeded() const { return exceeded; }

    // The error a read past the limit ends with (ERROR_FILE_TOO_LARGE's number).
    static constexpr std::uint32_t TooLarge = 223;

  private:
    static std::uint32_t Read(void* context, char* bytes, std::size_t size, std::size_t* got);

    DataSource inner;
    std::uint64_t left;
    bool exceeded = false;
};

// The file handed out as msvcrt's fgets hands out a file opened in text mode: CR LF
// reads as LF, a lone CR stays, Ctrl-Z ends the file, and a piece is at most 511
// characters up to and including the line end. The file is read in pieces of a
// fixed size, so memory does not grow with the file. A NUL byte is copied like any
// other byte, so the string seen ends there, but the line and the count of lines
// go by the bytes really read.
class DataText {
  public:
    static constexpr std::size_t ReadSize = 64 * 1024;

    // Takes its buffer from the heap: may throw std::bad_alloc.
    explicit DataText(DataSource source);

    // The next piece into the buffer with its zero; false at the end of the text and
    // after a read error.
    [[nodiscard]] bool NextPiece(char* buffer, int size);

    std::uint64_t Line() const { return line; }        // of the last piece, from 1
    bool Continuation() const { return continuation; } // it continues a longer line
    const char* PieceBytes() const { return piece; }   // the piece as read, NULs and all
    std::size_t PieceLength() const { return pieceLength; }
    // Where the next piece would start: the line after the last one, or the same
    // line when the last piece was cut at 511 characters.
    std::uint64_t NextLine() const { return midLine ? line : line + 1; }

    // The system's error code of the read that failed; 0 when none did. A read
    // error is never the end of the file.
    [[nodiscard]] std::uint32_t ReadError() const { return error; }
    [[nodiscard]] bool EndedByCtrlZ() const { return ctrlZ; }
    // Reads the rest of the file past the Ctrl-Z that ended it and counts its bytes.
    std::uint64_t CountBytesAfterCtrlZ();

  private:
    void Fill();

    DataSource source;
    std::unique_ptr<char[]> text; // translated, not yet handed out, from begin to end
    std::size_t begin = 0;
    std::size_t end = 0;
    bool heldCr = false; // text[end] is a CR that the next byte read decides on
    bool done = false;   // nothing more will be read
    bool ctrlZ = false;
    std::uint32_t error = 0;
    std::uint64_t afterCtrlZ = 0; // bytes after the Ctrl-Z in the last read
    const char* piece = nullptr;
    std::size_t pieceLength = 0;
    std::uint64_t line = 0;
    bool midLine = false;
    bool continuation = false;
};

// Applies the line rules in place: skips empty lines and lines with '#' in the
// first column, turns ',' into blanks and cuts the line at its line end, '#' or ';'.
// Returns false when nothing is left to read a number from.
[[nodiscard]] bool CleanDataLine(char* line);

// What the number at the start of a cleaned data line is, as read: the facts the
// checker's warnings are the words for.
struct ModelNumber {
    std::uint32_t id = 0;
    bool beyond32Bits = false; // read as 4294967295, then negated
    bool negative = false;     // a minus sign before the digits
    std::size_t start = 0;     // where its sign or first digit is, after the blanks
    std::size_t end = 0;       // just after the last digit read
    // A lone 0 followed by x and a hexadecimal digit: written in hexadecimal, read
    // as 0. writtenEnd is then just after the hexadecimal digits, else end.
    bool hexadecimal = false;
    std::size_t writtenEnd = 0;
};

// The identifier at the start of a cleaned data line, as "%u" reads it: white
// space, an optional sign, decimal digits; a minus negates modulo 2^32. False
// when no digit follows. A number beyond 4294967295 reads as 4294967295 (then
// negated), as msvcrt does.
[[nodiscard]] bool ReadModelNumber(const char* line, ModelNumber* number);
[[nodiscard]] bool ParseModelId(const char* line, std::uint32_t* modelId,
                                bool* beyond32Bits = nullptr);

// Why a data line that yields no number refuses the load, judged on the piece as
// it was read.
enum class LineRefusal {
    NoNumber,
    IndentedComment,
    ByteOrderMark,
    LongLine, // the rest of a line longer than 511 characters
};

[[nodiscard]] LineRefusal ClassifyRefusal(const DataText& text);

// The words for the log and the checker, for instance "a comment must start in
// the first column".
const char* RefusalReason(LineRefusal refusal);

// Whether a file's first piece shows it saved as UTF-16 (a byte-order mark, or a
// NUL beside the first character): read as plain text, its lines hold NULs
// that end them, so it would add wrong numbers or none.
[[nodiscard]] bool LooksLikeUtf16(const char* bytes, std::size_t length);

// What a mod's list in UTF-16 is told, after its name.
constexpr char Utf16Reason[] = "is saved as UTF-16: save it as plain text (ANSI or UTF-8)";

// What a file without any model number is told, after its name.
constexpr char NoModelNumberReason[] = "holds no model number";
