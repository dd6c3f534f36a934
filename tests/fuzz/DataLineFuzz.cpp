// Fuzzes the data-file reader with whole files: every piece it reads is checked
// against the line rules written out plainly here, every accepted line must give
// exactly what the C library's "%u" gives, and the line buffer is a heap block of
// exactly 512 bytes, so AddressSanitizer sees any read or write past it.

#include "DataLine.h"
#include "TextModeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string LastPiece;

void Remember(void*, const char* piece) {
    LastPiece = piece;
}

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = TextModeBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (text.empty())
        return 0;
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (file == nullptr)
        return 0;
    char* buffer = static_cast<char*>(std::malloc(DataLineBufferSize));
    const LineObserver observer{Remember, nullptr};
    while (const char* line = ReadDataLine(buffer, DataLineBufferSize, file, &observer)) {
        if (std::strlen(line) >= static_cast<std::size_t>(DataLineBufferSize))
            std::abort();
        if (ExpectedDataLine(LastPiece) != line || line[0] == '\0')
            std::abort();
        std::uint32_t id = 0;
        const bool parsed = ParseModelId(line, &id);
        unsigned int reference = 0;
        const bool referenceParsed = std::sscanf(line, "%u", &reference) == 1;
        if (parsed != referenceParsed || (parsed && id != reference))
            std::abort();
    }
    std::fclose(file);
    std::free(buffer);
    return 0;
}
