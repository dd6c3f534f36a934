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

bool ParseModelId(const char* line, std::uint32_t* modelId) {
    unsigned int value = 0;
    if (std::sscanf(line, "%u", &value) != 1)
        return false;
    *modelId = value;
    return true;
}
