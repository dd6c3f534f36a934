// strobara-check [FILE]: tells what Strobara will do with each line of a data file,
// with the module's own line reader and number conversion, so that its verdict is
// the module's. Exit code 0: the module loads the file; 1: it refuses it; 2: the
// file can't be read.

#include "TextModeFile.h"

#include "DataLine.h"
#include "strobara/BuiltInModels.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// One line, or one piece of a line longer than the buffer, as the reader saw it.
struct Piece {
    std::string text;
    int line;
    bool continuation; // the rest of a line longer than 511 characters
};

struct Tracker {
    std::vector<Piece> pieces; // since the last data line
    int line = 1;
    bool midLine = false;
};

void OnLineRead(void* context, const char* text) {
    auto* tracker = static_cast<Tracker*>(context);
    tracker->pieces.push_back({text, tracker->line, tracker->midLine});
    const std::size_t length = std::strlen(text);
    const bool ended = length > 0 && text[length - 1] == '\n';
    tracker->midLine = !ended;
    if (ended)
        ++tracker->line;
}

// The line as the player wrote it, without its line end, non-printables spelled out.
std::string Shown(const std::string& text) {
    std::string shown;
    for (unsigned char c : text) {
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
    if (piece.text[0] == '\n')
        return "empty line";
    return "comment";
}

bool StartsWithByteOrderMark(const std::string& text) {
    return text.rfind("\xEF\xBB\xBF", 0) == 0;
}

const char* FailureReason(const Piece& piece) {
    if (piece.line == 1 && !piece.continuation && StartsWithByteOrderMark(piece.text))
        return "byte-order mark: save the file as plain text without one";
    if (piece.continuation)
        return "line longer than 511 characters: the rest is read as a new line";
    std::size_t first = piece.text.find_first_not_of(" \t");
    if (first != std::string::npos && piece.text[first] == '#')
        return "a comment must start in the first column";
    return "no number at the start of the line";
}

// The part of a cleaned data line after its number.
std::string AfterTheNumber(const char* line) {
    unsigned int value = 0;
    int consumed = 0;
    if (std::sscanf(line, "%u%n", &value, &consumed) != 1)
        return "";
    return line + consumed;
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

    void Refused(const Piece& piece) {
        const char* reason = FailureReason(piece);
        Say(piece.line,
            std::string("refuses the load: ") + reason + ": \"" + Shown(piece.text) + "\"");
        if (firstRefusal == 0) {
            firstRefusal = piece.line;
            refusalReason = reason;
        }
    }

    void Added(const Piece& piece, const char* cleaned, std::uint32_t id) {
        ++identifiers;
        Say(piece.line, "adds " + std::to_string(id));
        if (piece.continuation)
            Warn(piece.line, "line longer than 511 characters: the rest is read as a new line");
        if (WrittenInHexadecimal(cleaned))
            Warn(piece.line,
                 "hexadecimal numbers are not read: this line adds " + std::to_string(id));
        const std::string rest = AfterTheNumber(cleaned);
        if (rest.find_first_of("0123456789") != std::string::npos)
            Warn(piece.line,
                 "only the first number on a line counts; \"" + Shown(rest) + "\" is ignored");
        if (id >= 32768u && id <= 4294934527u)
            Warn(piece.line,
                 std::to_string(id) + " matches no vehicle: model numbers go up to 32767");
        if (IsBuiltInSirenModel(static_cast<std::int32_t>(id)))
            Warn(piece.line, std::to_string(id) + " has a siren in the game already");
        auto listed = firstLineOf.find(id);
        if (listed != firstLineOf.end())
            Warn(piece.line, std::to_string(id) + " is listed already on line " +
                                 std::to_string(listed->second));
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
    std::FILE* file = OpenAsTextMode(path);
    if (file == nullptr) {
        std::printf("%s: cannot be read; Strobara would not load without it\n", path);
        return 2;
    }

    Tracker tracker;
    const LineObserver observer{OnLineRead, &tracker};
    Report report;
    report.file = path;
    char buffer[DataLineBufferSize];
    for (;;) {
        tracker.pieces.clear();
        const char* data = ReadDataLine(buffer, sizeof buffer, file, &observer);
        const std::size_t skipped =
            data != nullptr ? tracker.pieces.size() - 1 : tracker.pieces.size();
        for (std::size_t i = 0; i < skipped; ++i) {
            const Piece& piece = tracker.pieces[i];
            report.Say(piece.line, std::string("skipped (") + SkipReason(piece) + ")");
        }
        if (data == nullptr)
            break;
        const Piece& piece = tracker.pieces.back();
        std::uint32_t id = 0;
        if (ParseModelId(data, &id))
            report.Added(piece, data, id);
        else
            report.Refused(piece);
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        std::printf("%s: read error\n", path);
        return 2;
    }

    if (report.firstRefusal != 0) {
        std::printf("Strobara will not load: %s line %d: %s\n", path, report.firstRefusal,
                    report.refusalReason.c_str());
        return 1;
    }
    if (report.identifiers == 0) {
        std::printf("Strobara will not load: %s holds no model number\n", path);
        return 1;
    }
    std::printf("Strobara will load %d model number%s from %s\n", report.identifiers,
                report.identifiers == 1 ? "" : "s", path);
    return 0;
}
