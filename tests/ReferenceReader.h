#pragma once

// msvcrt's text mode and fgets written out the plain way, over a whole file in
// memory: the reference the piecewise reader is held to where msvcrt itself can't
// run (the sanitized native tests, the fuzzer).

#include <cstring>
#include <string>
#include <vector>

// The text as msvcrt's text mode reads it: cut at the first Ctrl-Z, CR LF as LF.
inline std::string ReferenceText(const std::string& bytes) {
    const std::string file = bytes.substr(0, bytes.find('\x1A'));
    std::string text;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
            continue;
        text += file[i];
    }
    return text;
}

// The pieces fgets hands out with a 512-byte buffer: up to and including the line
// end, at most 511 characters; each as a string up to its first NUL.
inline std::vector<std::string> ReferencePieces(const std::string& bytes) {
    const std::string text = ReferenceText(bytes);
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        while (length < 511 && at + length < text.size()) {
            if (text[at + length++] == '\n')
                break;
        }
        const std::string piece = text.substr(at, length);
        pieces.push_back(piece.substr(0, std::strlen(piece.c_str())));
        at += length;
    }
    return pieces;
}
