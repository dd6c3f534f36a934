// strobara-check [FILE]: tells what Strobara will do with each line of a data file,
// with the module's own reader, line rules, number conversion and reasons, so that
// its verdict is the module's. Exit code 0: the module loads the file; 1: it
// refuses it; 2: the file can't be read.

#include "DataFileOpen.h"

#include "DataLine.h"
#include "strobara/BuiltInModels.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

// One line, or one piece of a line longer than the buffer, as the reader saw it.
struct Piece {
    std::string bytes; // as read: NUL bytes and the line end included
    int line;
};

void OnLineRead(void* context, const DataText& text) {
    static_cast<std::vector<Piece>*>(context)->push_back(
        {std::string(text.PieceBytes(), text.PieceLength()), text.Line()});
}

// The line as the player wrote it, without its line end, non-printables spelled out.
std::string Shown(const std::string& bytes) {
    std::string shown;
    for (unsigned char c : bytes) {
        if (c == '\n')
            break;
        if (c == '\t') {
            shown += "\\t";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

const char* SkipReason(const Piece& piece) {
    if (piece.bytes[0] == '\n')
        return "empty line";
    if (piece.bytes[0] == '\0')
        return "nothing before a NUL byte, where the line ends for Strobara";
    return "comment";
}

// The number as written at the start of a cleaned data line, and what follows it.
struct WrittenNumber {
    std::string text;
    std::string rest;
};

WrittenNumber SplitNumber(const char* line) {
    const char* start = line;
    while (std::isspace(static_cast<unsigned char>(*start)))
        ++start;
    const char* end = start;
    if (*end == '+' || *end == '-')
        ++end;
    while (*end >= '0' && *end <= '9')
        ++end;
    return {std::string(start, end), end};
}

bool WrittenInHexadecimal(const char* line) {
    while (*line == ' ' || *line == '\t')
        ++line;
    if (*line == '+' || *line == '-')
        ++line;
    return line[0] == '0' && (line[1] == 'x' || line[1] == 'X') &&
           std::isxdigit(static_cast<unsigned char>(line[2]));
}

struct Report {
    const char* file = "";
    int identifiers = 0;
    int firstRefusal = 0;
    std::string refusalReason;
    std::map<std::uint32_t, int> firstLineOf;

    void Say(int line, const std::string& what) const {
        std::printf("%s line %d: %s\n", file, line, what.c_str());
    }

    void Warn(int line, const std::string& what) const { Say(line, "warning: " + what); }

    void Refused(const Piece& piece, const char* reason) {
        Say(piece.line,
            std::string("refuses the load: ") + reason + ": \"" + Shown(piece.bytes) + "\"");
        if (firstRefusal == 0) {
            firstRefusal = piece.line;
            refusalReason = reason;
        }
    }

    void Added(const Piece& piece, bool continuation, const char* cleaned, std::uint32_t id,
               bool beyond32Bits) {
        ++identifiers;
        const std::string idText = std::to_string(id);
        Say(piece.line, "adds " + idText);
        if (continuation)
            Warn(piece.line, RefusalReason(LineRefusal::LongLine));
        if (WrittenInHexadecimal(cleaned))
            Warn(piece.line, "hexadecimal numbers are not read: this line adds " + idText);
        const WrittenNumber number = SplitNumber(cleaned);
        if (beyond32Bits)
            Warn(piece.line, "\"" + number.text +
                                 "\" is beyond 4294967295: C libraries read such a number "
                                 "differently; Strobara stores " +
                                 idText);
        if (number.rest.find_first_of("0123456789") != std::string::npos)
            Warn(piece.line, "only the first number on a line counts; \"" + Shown(number.rest) +
                                 "\" is ignored");
        if (id >= 32768u && id <= 4294934527u)
            Warn(piece.line, idText + " matches no vehicle: model numbers go up to 32767");
        if (IsBuiltInSirenModel(static_cast<std::int32_t>(id)))
            Warn(piece.line, idText + " has a siren in the game already");
        auto listed = firstLineOf.find(id);
        if (listed != firstLineOf.end())
            Warn(piece.line,
                 idText + " is listed already on line " + std::to_string(listed->second));
        else
            firstLineOf[id] = piece.line;
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "Strobara.dat";
    if (argc > 2 ||
        (argc > 1 && (std::strcmp(path, "-h") == 0 || std::strcmp(path, "--help") == 0))) {
        std::printf("usage: strobara-check [FILE]   (default: Strobara.dat)\n");
        return argc > 2 ? 2 : 0;
    }
    std::FILE* file = OpenDataFile(path);
    if (file == nullptr) {
        std::printf("%s: cannot be read; Strobara would not load without it\n", path);
        return 2;
    }
    std::string bytes;
    bool read = false;
    try {
        read = ReadWholeFile(file, &bytes);
    } catch (const std::bad_alloc&) {
        std::fclose(file);
        std::printf("%s: too large to read\n", path);
        return 2;
    }
    std::fclose(file);
    if (!read) {
        std::printf("%s: read error\n", path);
        return 2;
    }

    const TextModeText translated = ToTextMode(bytes.data(), bytes.size());
    DataText text(bytes.data(), translated.length);
    std::vector<Piece> pieces; // since the last data line
    const LineObserver observer{OnLineRead, &pieces};
    Report report;
    report.file = path;
    char buffer[DataLineBufferSize];
    for (;;) {
        pieces.clear();
        const char* data = ReadDataLine(buffer, sizeof buffer, text, &observer);
        const std::size_t skipped = data != nullptr ? pieces.size() - 1 : pieces.size();
        for (std::size_t i = 0; i < skipped; ++i)
            report.Say(pieces[i].line, std::string("skipped (") + SkipReason(pieces[i]) + ")");
        if (data == nullptr)
            break;
        std::uint32_t id = 0;
        bool beyond32Bits = false;
        if (ParseModelId(data, &id, &beyond32Bits))
            report.Added(pieces.back(), text.Continuation(), data, id, beyond32Bits);
        else
            report.Refused(pieces.back(), RefusalReason(ClassifyRefusal(text)));
    }
    if (translated.endedByCtrlZ && translated.bytesAfterCtrlZ > 0)
        report.Warn(text.NextLine(), "Ctrl-Z ends the file here: Strobara does not read the " +
                                         std::to_string(translated.bytesAfterCtrlZ) +
                                         " bytes after it");

    if (report.firstRefusal != 0) {
        std::printf("Strobara will not load: %s line %d: %s\n", path, report.firstRefusal,
                    report.refusalReason.c_str());
        return 1;
    }
    if (report.identifiers == 0) {
        std::printf("Strobara will not load: %s %s\n", path, NoModelNumberReason);
        return 1;
    }
    std::printf("Strobara will load %d model number%s from %s\n", report.identifiers,
                report.identifiers == 1 ? "" : "s", path);
    return 0;
}
