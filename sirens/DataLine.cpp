#include "strobara/DataLine.h"

#include <cstring>

namespace {

// The longest piece: one line of 511 characters. Held back unread at most, with a
// CR that waits for the next read.
constexpr std::size_t LongestPiece = DataLineBufferSize - 1;

} // namespace

std::uint32_t LimitedSource::Read(void* context, char* bytes, std::size_t size, std::size_t* got) {
    auto* self = static_cast<LimitedSource*>(context);
    if (self->left == 0) {
        // One byte more tells a file that ends here from one that goes on.
        char probe = 0;
        const std::uint32_t error = self->inner.read(self->inner.context, &probe, 1, got);
        if (error != 0 || *got == 0)
            return error;
        *got = 0;
        self->exceeded = true;
        return TooLarge;
    }
    const std::size_t wanted = size < self->left ? size : static_cast<std::size_t>(self->left);
    const std::uint32_t error = self->inner.read(self->inner.context, bytes, wanted, got);
    if (error == 0)
        self->left -= *got;
    return error;
}

DataText::DataText(DataSource source)
    : source(source), text(new char[ReadSize + LongestPiece + 1]) {}

// One read, translated in place behind the text not yet handed out. The text
// never grows in translation: a CR of a CR LF pair is dropped, and a CR at the end
// of a read waits for the next byte, even across reads.
void DataText::Fill() {
    const std::size_t kept = end - begin + (heldCr ? 1 : 0);
    std::memmove(text.get(), text.get() + begin, kept);
    end -= begin;
    begin = 0;
    char* const in = text.get() + kept;
    std::size_t got = 0;
    error = source.read(source.context, in, ReadSize, &got);
    if (error != 0) {
        done = true;
        return;
    }
    char* out = text.get() + end;
    if (got == 0) {
        done = true;
        end += heldCr ? 1 : 0; // a CR at the end of the file stays
        heldCr = false;
        return;
    }
    const char* last = in + got;
    if (const void* z = std::memchr(in, '\x1A', got)) {
        afterCtrlZ = static_cast<std::uint64_t>(last - static_cast<const char*>(z) - 1);
        last = static_cast<const char*>(z);
        ctrlZ = true;
        done = true;
    }
    if (heldCr) {
        heldCr = false;
        if (in == last || *in != '\n')
            ++out; // the CR stays where it is
    }
    for (const char* c = in; c != last; ++c) {
        if (*c == '\r') {
            if (c + 1 == last && !done) {
                *out = '\r';
                heldCr = true;
                break;
            }
            if (c + 1 != last && c[1] == '\n')
                continue;
        }
        *out++ = *c;
    }
    end = static_cast<std::size_t>(out - text.get());
}

bool DataText::NextPiece(char* buffer, int size) {
    if (size < 2 || error != 0)
        return false;
    const std::size_t wanted = static_cast<std::size_t>(size - 1) < LongestPiece
                                   ? static_cast<std::size_t>(size - 1)
                                   : LongestPiece;
    while (end - begin < wanted && !done)
        Fill();
    if (error != 0 || end == begin)
        return false;
    const char* const start = text.get() + begin;
    const std::size_t left = end - begin;
    const std::size_t most = left < wanted ? left : wanted;
    // Up to and including the line end, as fgets does.
    const void* lineEnd = std::memchr(start, '\n', most);
    const std::size_t length =
        lineEnd != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineEnd) - start) + 1
                           : most;
    std::memcpy(buffer, start, length);
    buffer[length] = '\0';
    continuation = midLine;
    if (!midLine)
        ++line;
    midLine = buffer[length - 1] != '\n';
    piece = start;
    pieceLength = length;
    begin += length;
    return true;
}

std::uint64_t DataText::CountBytesAfterCtrlZ() {
    if (!ctrlZ)
        return 0;
    std::uint64_t count = afterCtrlZ;
    afterCtrlZ = 0;
    // Read past the text, which stays as it is.
    char bytes[4096];
    std::size_t got = 0;
    while (source.read(source.context, bytes, sizeof bytes, &got) == 0 && got > 0)
        count += got;
    return count;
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

namespace {

// The white space that "%u" skips in the C locale.
[[nodiscard]] bool IsScanfSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool ReadModelNumber(const char* line, ModelNumber* number) {
    const char* c = line;
    while (IsScanfSpace(*c))
        ++c;
    number->start = static_cast<std::size_t>(c - line);
    number->negative = *c == '-';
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
    number->id = number->negative ? 0u - magnitude : magnitude;
    number->beyond32Bits = beyond;
    number->end = static_cast<std::size_t>(c - line);
    const auto hexDigit = [](char d) {
        return (d >= '0' && d <= '9') || (d >= 'a' && d <= 'f') || (d >= 'A' && d <= 'F');
    };
    number->hexadecimal =
        c == digits + 1 && *digits == '0' && (*c == 'x' || *c == 'X') && hexDigit(c[1]);
    if (number->hexadecimal) {
        for (++c; hexDigit(*c); ++c) {
        }
    }
    number->writtenEnd = static_cast<std::size_t>(c - line);
    return true;
}

bool ParseModelId(const char* line, std::uint32_t* modelId, bool* beyond32Bits) {
    ModelNumber number;
    if (!ReadModelNumber(line, &number))
        return false;
    *modelId = number.id;
    if (beyond32Bits != nullptr)
        *beyond32Bits = number.beyond32Bits;
    return true;
}

bool LooksLikeUtf16(const char* bytes, std::size_t length) {
    if (length < 2)
        return false;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF))
        return true;
    return (first != 0) != (second != 0);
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
