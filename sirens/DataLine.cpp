#include "DataLine.h"

#include <cstring>

TextModeText ToTextMode(char* bytes, std::size_t size) {
    TextModeText text;
    if (const void* ctrlZ = std::memchr(bytes, '\x1A', size)) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - bytes);
        text.endedByCtrlZ = true;
        text.bytesAfterCtrlZ = size - at - 1;
        size = at;
    }
    // In place: the text never grows, and a CR of a CR LF pair is dropped.
    char* out = bytes;
    for (const char* in = bytes, *end = bytes + size; in != end; ++in) {
        if (*in == '\r' && in + 1 != end && in[1] == '\n')
            continue;
        *out++ = *in;
    }
    text.length = static_cast<std::size_t>(out - bytes);
    return text;
}

bool ReadWholeFile(std::FILE* file, std::string* bytes) {
    // One read of the size the file has, straight into the string: a buffered
    // stream would read it in pieces of its buffer. A file that grows meanwhile is
    // read on.
    std::setvbuf(file, nullptr, _IONBF, 0);
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        std::rewind(file);
        if (size > 0) {
            bytes->resize(static_cast<std::size_t>(size));
            bytes->resize(std::fread(&(*bytes)[0], 1, bytes->size(), file));
        }
    }
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->append(chunk, got);
    return std::ferror(file) == 0;
}

bool DataText::NextPiece(char* buffer, int size) {
    if (at == end || size < 2)
        return false;
    const std::size_t room = static_cast<std::size_t>(size - 1);
    const std::size_t left = static_cast<std::size_t>(end - at);
    const char* const limit = at + (left < room ? left : room);
    // One pass, copying up to and including the line end, as fgets does.
    char* out = buffer;
    for (const char* in = at; in != limit;) {
        const char c = *in++;
        *out++ = c;
        if (c == '\n')
            break;
    }
    *out = '\0';
    const auto length = static_cast<std::size_t>(out - buffer);
    continuation = midLine;
    if (!midLine)
        ++line;
    midLine = buffer[length - 1] != '\n';
    piece = at;
    pieceLength = length;
    at += length;
    return true;
}

bool CleanDataLine(char* line) {
    if (line[0] == '\n' || line[0] == '#')
        return false;
    for (char* c = line; *c != '\0'; ++c) {
        if (*c == ',') {
            *c = ' ';
        } else if (*c == '\n' || *c == '#' || *c == ';') {
            *c = '\0';
            break;
        }
    }
    return line[0] != '\0';
}

char* ReadDataLine(char* buffer, int size, DataText& text, const LineObserver* observer) {
    while (text.NextPiece(buffer, size)) {
        if (observer != nullptr)
            observer->lineRead(observer->context, text);
        if (CleanDataLine(buffer))
            return buffer;
    }
    return nullptr;
}

namespace {

// The white space that "%u" skips in the C locale.
bool IsScanfSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool ParseModelId(const char* line, std::uint32_t* modelId, bool* beyond32Bits) {
    const char* c = line;
    while (IsScanfSpace(*c))
        ++c;
    const bool negative = *c == '-';
    if (*c == '+' || *c == '-')
        ++c;
    std::uint64_t value = 0;
    bool beyond = false;
    const char* digits = c;
    for (; *c >= '0' && *c <= '9'; ++c) {
        value = value * 10 + static_cast<std::uint64_t>(*c - '0');
        if (value > 0xFFFFFFFFu) {
            beyond = true;
            value = 0xFFFFFFFFu;
        }
    }
    if (c == digits)
        return false;
    const auto magnitude = static_cast<std::uint32_t>(value);
    *modelId = negative ? 0u - magnitude : magnitude;
    if (beyond32Bits != nullptr)
        *beyond32Bits = beyond;
    return true;
}

LineRefusal ClassifyRefusal(const DataText& text) {
    const char* piece = text.PieceBytes();
    const std::size_t length = strnlen(piece, text.PieceLength());
    if (text.Line() == 1 && !text.Continuation() && length >= 3 &&
        std::memcmp(piece, "\xEF\xBB\xBF", 3) == 0)
        return LineRefusal::ByteOrderMark;
    if (text.Continuation())
        return LineRefusal::LongLine;
    std::size_t first = 0;
    while (first < length && (piece[first] == ' ' || piece[first] == '\t' || piece[first] == ','))
        ++first;
    if (first < length && piece[first] == '#')
        return LineRefusal::IndentedComment;
    return LineRefusal::NoNumber;
}

const char* RefusalReason(LineRefusal refusal) {
    switch (refusal) {
    case LineRefusal::NoNumber:
        return "no number at the start of the line";
    case LineRefusal::IndentedComment:
        return "a comment must start in the first column";
    case LineRefusal::ByteOrderMark:
        return "byte-order mark: save the file as plain text without one";
    case LineRefusal::LongLine:
        return "line longer than 511 characters: the rest is read as a new line";
    }
    return "no number at the start of the line";
}
