#pragma once

// A data file held in memory for the reader: handed out at most `most` bytes a
// read, so a test can cut a file at any offset, and failing with `failure` from
// offset `failAt` on, as a failing disk does.

#include "strobara/DataLine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct BytesSource {
    std::string bytes;
    std::size_t most = DataText::ReadSize;
    std::size_t failAt = std::string::npos;
    std::uint32_t failure = 0;
    std::size_t at = 0;

    DataSource Source() { return {Read, this}; }

    static std::uint32_t Read(void* context, char* out, std::size_t size, std::size_t* got) {
        auto& self = *static_cast<BytesSource*>(context);
        *got = 0;
        if (self.at >= self.failAt)
            return self.failure;
        std::size_t count = std::min({size, self.most, self.bytes.size() - self.at});
        if (self.failAt != std::string::npos)
            count = std::min(count, self.failAt - self.at);
        std::memcpy(out, self.bytes.data() + self.at, count);
        self.at += count;
        *got = count;
        return 0;
    }
};

// Every piece the reader hands out, as strings up to their first NUL.
inline std::vector<std::string> PiecesOf(BytesSource source) {
    DataText text(source.Source());
    std::vector<std::string> pieces;
    char buffer[DataLineBufferSize];
    while (text.NextPiece(buffer, sizeof buffer))
        pieces.push_back(buffer);
    return pieces;
}

inline std::vector<std::string> PiecesOf(const std::string& bytes,
                                         std::size_t most = DataText::ReadSize) {
    BytesSource source;
    source.bytes = bytes;
    source.most = most;
    return PiecesOf(source);
}
