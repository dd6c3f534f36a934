#pragma once

// One row of DataLineCases.h read as the module reads it, for the tests in Wine and
// the native sanitized ones alike: through a heap buffer of exactly 512 bytes, so
// that AddressSanitizer sees any write past it.

#include "BytesSource.h"
#include "DataLineCases.h"

#include "strobara/DataLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline void ExpectReadAsTheModuleReads(const LineCase& c) {
    BytesSource file;
    file.bytes = c.bytes;
    DataText text(file.Source());
    std::unique_ptr<char[]> buffer(new char[DataLineBufferSize]);
    std::vector<std::string> lines;
    while (const char* line = ReadDataLine(buffer.get(), DataLineBufferSize, text))
        lines.push_back(line);
    if (c.outcome == LineOutcome::Skipped) {
        EXPECT_TRUE(lines.empty()) << "read as data: [" << lines[0] << "]";
        return;
    }
    ASSERT_EQ(lines.size(), 1u) << "a line that must fail the load was skipped, or split";
    std::uint32_t identifier = 12345;
    const bool parsed = ParseModelId(lines[0].c_str(), &identifier);
    EXPECT_EQ(parsed, c.outcome == LineOutcome::Identifier) << "[" << lines[0] << "]";
    if (c.outcome == LineOutcome::Identifier) {
        EXPECT_EQ(identifier, c.identifier);
    }
}
