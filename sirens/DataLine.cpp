#include "DataLine.h"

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

char* ReadDataLine(char* buffer, int size, std::FILE* file, const LineObserver* observer) {
    // A read error ends the file as far as the list is concerned.
    while (std::fgets(buffer, size, file) != nullptr) {
        if (observer != nullptr)
            observer->lineRead(observer->context, buffer);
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

bool ParseModelId(const char* line, std::uint32_t* modelId) {
    // Up to nine digits can't overflow, and every C library reads them alike: they
    // are read here, which is much quicker. Longer numbers, where libraries differ,
    // go to the C library itself.
    const char* c = line;
    while (IsScanfSpace(*c))
        ++c;
    const bool negative = *c == '-';
    if (*c == '+' || *c == '-')
        ++c;
    std::uint32_t value = 0;
    int digits = 0;
    while (*c >= '0' && *c <= '9' && digits < 10) {
        value = value * 10 + static_cast<std::uint32_t>(*c - '0');
        ++c;
        ++digits;
    }
    if (digits == 0)
        return false;
    if (digits < 10) {
        *modelId = negative ? 0u - value : value;
        return true;
    }
    unsigned int scanned = 0;
    if (std::sscanf(line, "%u", &scanned) != 1)
        return false;
    *modelId = scanned;
    return true;
}
