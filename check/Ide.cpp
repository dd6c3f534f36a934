/*
 * Picks vehicle definitions out of IDE text, one line at a time. ReadIde feeds each line to
 * ReadIdeLine, which splits it with Fields and keeps in IdeState whether the lines being read are
 * inside a cars section. Lines must therefore arrive in file order with the same state. A line
 * that fails a check is skipped without an error.
 */
#include "Ide.h"

#include <cstring>

namespace {

[[nodiscard]] bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// The line's fields, separated by commas and/or blanks, up to a '#'.
std::vector<std::string> Fields(const char* line) {
    std::vector<std::string> fields;
    const char* c = line;
    while (*c != '\0' && *c != '#') {
        while (IsSeparator(*c))
            ++c;
        const char* start = c;
        while (*c != '\0' && *c != '#' && !IsSeparator(*c))
            ++c;
        if (c != start)
            fields.emplace_back(start, c);
        // A field may only have a few dozen fields; a line of thousands is no
        // definition.
        if (fields.size() > 64)
            return {};
    }
    return fields;
}

// Only `word` is lowered, so `name` must be lower case already.
[[nodiscard]] bool SameWord(const std::string& word, const char* name) {
    if (word.size() != std::strlen(name))
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] + 32) : word[i];
        if (c != name[i])
            return false;
    }
    return true;
}

const char* const SectionNames[] = {"objs", "tobj", "anim", "weap", "hier",
                                    "cars", "peds", "path", "2dfx", "txdp"};

const char* const Kinds[] = {"car",   "mtruck", "quad",    "heli", "plane", "boat",
                             "train", "f_heli", "f_plane", "bike", "bmx",   "trailer"};

// Takes 1 to 24 visible ASCII characters; the unsigned char keeps bytes above 0x7F from comparing
// as negative.
[[nodiscard]] bool Printable(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x21 || c > 0x7E)
            return false;
    }
    return !text.empty() && text.size() <= 24;
}

} // namespace

bool ReadIdeLine(const char* line, IdeState* state, std::uint32_t* number, VehicleName* found) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.empty())
        return false;
    if (fields.size() == 1) {
        if (SameWord(fields[0], "end")) {
            state->inCars = false;
            return false;
        }
        for (const char* section : SectionNames) {
            if (SameWord(fields[0], section)) {
                state->inCars = SameWord(fields[0], "cars");
                return false;
            }
        }
        // An unknown lone word leaves the section as it was.
        return false;
    }
    // model id, model name, texture dictionary, kind, and more.
    if (!state->inCars || fields.size() < 4)
        return false;
    const std::string& id = fields[0];
    // At most five digits, so std::stoul can neither throw nor overflow; 99999 passes here and
    // fails the range check below.
    if (id.empty() || id.size() > 5 || id.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long value = std::stoul(id);
    if (value > HighestVehicleNumber || !Printable(fields[1]))
        return false;
    bool knownKind = false;
    for (const char* kind : Kinds)
        knownKind = knownKind || SameWord(fields[3], kind);
    if (!knownKind)
        return false;
    *number = static_cast<std::uint32_t>(value);
    found->model = fields[1];
    found->kind = fields[3];
    for (char& c : found->kind)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return true;
}

// The state starts afresh with each text, so a cars section left without its "end" does not run on
// into the next file.
void ReadIde(DataText& text, VehicleNames* names) {
    IdeState state;
    char buffer[DataLineBufferSize];
    while (text.NextPiece(buffer, sizeof buffer)) {
        // A piece that continues a longer line is no definition of its own.
        if (text.Continuation())
            continue;
        std::uint32_t number = 0;
        VehicleName found;
        if (ReadIdeLine(buffer, &state, &number, &found))
            names->byNumber[number] = found;
    }
}
