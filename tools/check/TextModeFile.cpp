/*
 * Reproduces the Windows text-mode reading of a file: OpenAsTextMode reads all the bytes,
 * translates them with TextModeBytes and serves the result from a temporary file.
 */
#include "TextModeFile.h"

std::string TextModeBytes(const std::string& fileBytes) {
    std::string text;
    text.reserve(fileBytes.size());
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        if (c == '\x1A')
            break;
        // Only the CR directly before an LF is dropped: CR CR LF becomes CR LF, and a lone CR
        // stays.
        if (c == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n')
            continue;
        text += c;
    }
    return text;
}

#ifdef _WIN32

std::FILE* OpenAsTextMode(const char* path) {
    return std::fopen(path, "r");
}

#else

std::FILE* OpenAsTextMode(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return nullptr;
    std::string bytes;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    // The error flag must be read before fclose ends the stream.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return nullptr;
    const std::string text = TextModeBytes(bytes);
    std::FILE* memory = std::tmpfile();
    if (memory == nullptr)
        return nullptr;
    if (std::fwrite(text.data(), 1, text.size(), memory) != text.size()) {
        std::fclose(memory);
        return nullptr;
    }
    std::rewind(memory);
    return memory;
}

#endif
