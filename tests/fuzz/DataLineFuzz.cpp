// Fuzzes the data-file reader, and the checker's IDE reader on the same bytes,
// with whole files read in pieces of a size the first byte picks: through the one list reader,
// the pieces must be those of the plain whole-file reference, every piece is checked against the
// line rules written out plainly here, and every data line must give what the C library's "%u"
// gives (numbers beyond 32 bits: 4294967295, negated after a minus, as msvcrt's "%u" stores
// them), or fail as it fails.

#include "../BytesSource.h"
#include "../ReferenceReader.h"
#include "Ide.h"
#include "strobara/ListReader.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The rules once more, the plain way: a whole-line skip, then commas to blanks and
// a cut at the first line end, '#' or ';'. Empty means skipped.
std::string ExpectedDataLine(const std::string& piece) {
    if (piece.empty() || piece[0] == '\n' || piece[0] == '#')
        return "";
    std::string line;
    for (char c : piece) {
        if (c == '\n' || c == '#' || c == ';')
            break;
        line += c == ',' ? ' ' : c;
    }
    return line;
}

// Whether the digits after the white space and the sign stand for more than 32 bits.
bool Beyond32Bits(const char* line) {
    while (std::isspace(static_cast<unsigned char>(*line)))
        ++line;
    if (*line == '+' || *line == '-')
        ++line;
    while (*line == '0')
        ++line;
    std::size_t digits = 0;
    while (line[digits] >= '0' && line[digits] <= '9')
        ++digits;
    return digits > 10 || (digits == 10 && std::strncmp(line, "4294967295", 10) > 0);
}

// Every piece as the one reader meets it, and every data line checked on the way.
struct Checked : ListObserver {
    std::vector<std::string> pieces;
    std::uint64_t lastLine = 0;

    void Remember(const DataText& text) {
        // The piece as the string functions see it: up to its first NUL.
        pieces.emplace_back(text.PieceBytes(), strnlen(text.PieceBytes(), text.PieceLength()));
    }
    void CheckLine(const DataText& text, const char* line) {
        Remember(text);
        if (std::strlen(line) >= static_cast<std::size_t>(DataLineBufferSize))
            std::abort();
        if (ExpectedDataLine(pieces.back()) != line || line[0] == '\0')
            std::abort();
        if (text.Line() < lastLine || text.Line() < 1)
            std::abort();
        lastLine = text.Line();
    }
    void Skipped(const DataText& text) override {
        Remember(text);
        if (!ExpectedDataLine(pieces.back()).empty())
            std::abort();
    }
    void Added(const DataText& text, const char* line, const ModelNumber& number) override {
        const std::uint32_t id = number.id;
        const bool beyond = number.beyond32Bits;
        CheckLine(text, line);
        unsigned int reference = 0;
        if (std::sscanf(line, "%u", &reference) != 1 || beyond != Beyond32Bits(line))
            std::abort();
        if (beyond) {
            const bool negative = std::strchr(line, '-') != nullptr &&
                                  std::strchr(line, '-') < std::strpbrk(line, "0123456789");
            if (id != (negative ? 1u : 4294967295u))
                std::abort();
        } else if (id != reference) {
            std::abort();
        }
    }
    bool Refused(const DataText& text, const char* line, LineRefusal) override {
        CheckLine(text, line);
        unsigned int reference = 0;
        if (std::sscanf(line, "%u", &reference) == 1)
            std::abort();
        return true; // on to the end, so that every piece is seen
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BytesSource file;
    file.bytes.assign(reinterpret_cast<const char*>(data), size);
    if (size > 0)
        file.most = (data[0] & 0x80) != 0 ? DataText::ReadSize : 1 + data[0];
    Checked checked;
    static_cast<void>(ReadList(file.Source(), ListKind::DataFile, nullptr, &checked));
    // Every piece was seen, data or skipped: the same as the reference's.
    if (checked.pieces != ReferencePieces(file.bytes))
        std::abort();

    // The same bytes as an IDE file of a player's or a mod's: whatever it holds, the
    // names it gives are short and printable, and no number is beyond a vehicle's.
    BytesSource ide = file;
    ide.at = 0;
    DataText ideText(ide.Source());
    VehicleNames names;
    ReadIde(ideText, &names);
    for (const auto& [number, vehicle] : names.byNumber) {
        if (number > HighestVehicleNumber || vehicle.model.empty() || vehicle.kind.empty())
            std::abort();
        for (unsigned char c : vehicle.model + vehicle.kind) {
            if (c < 0x21 || c > 0x7E)
                std::abort();
        }
    }
    return 0;
}
