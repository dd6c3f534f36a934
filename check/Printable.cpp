/*
 * Turns raw bytes into text fit to show, and holds small helpers for building and reading back a
 * report. Printable and AsTheLogWrites both walk the bytes, asking Utf8Sequence how many form a
 * letter at each position. Where it answers 0, the first spells the byte out and the second puts a
 * replacement character. The other functions keep no state and stand alone.
 */
#include "Printable.h"

#include "strobara/Text.h"

#include <cstdarg>
#include <cstdio>

std::string Printable(const char* bytes, std::size_t length, std::size_t most) {
    std::string shown;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n')
            break;
        // The limit counts bytes already shown and is tested before the next letter, so a letter
        // is never split and the result may run over. With 59 bytes shown and a limit of 60, a
        // three-byte letter still goes in, making 62, and the dots follow if more remains.
        if (shown.size() >= most) {
            shown += "...";
            break;
        }
        const std::size_t letter =
            Utf8Sequence(reinterpret_cast<const unsigned char*>(bytes) + i, length - i);
        if (letter > 0) {
            shown.append(bytes + i, letter);
            i += letter - 1;
        } else if (IsControl(c) || c >= 0x80) {
            AppendControl(&shown, c);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string AsTheLogWrites(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t letter =
            c < 0x80 ? 1
                     : Utf8Sequence(reinterpret_cast<const unsigned char*>(text.data()) + i,
                                    text.size() - i);
        // Each bad byte gets its own mark and the scan resumes at the very next byte, so a letter
        // after it is not lost.
        if (letter == 0) {
            shown += "\xEF\xBF\xBD"; // U+FFFD
            continue;
        }
        shown.append(text, i, letter);
        i += letter - 1;
    }
    return shown;
}

std::string Printable(const std::string& bytes, std::size_t most) {
    return Printable(bytes.data(), bytes.size(), most);
}

std::string FolderOf(const char* path) {
    const std::string whole = path;
    const std::size_t slash = whole.find_last_of("/\\");
    return slash == std::string::npos ? "" : whole.substr(0, slash + 1);
}

void Appendf(std::string* to, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The measuring call uses up the first argument list, so the writing call needs its own copy.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        const std::size_t at = to->size();
        // One byte more than the text, for the NUL vsnprintf writes; the second resize drops it
        // again.
        to->resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(&(*to)[at], static_cast<std::size_t>(length) + 1, format, again);
        to->resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

bool TakeBufferedReport(std::FILE* report, std::string* text) {
    if (report == stdout) {
        std::fflush(report);
        return false;
    }
    // The file stands at its end after writing; without going back to the start nothing would be
    // read.
    std::rewind(report);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, report)) > 0;)
        text->append(chunk, got);
    std::fclose(report);
    return true;
}
