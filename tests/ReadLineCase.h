#pragma once

// One row of DataLineCases.h read as the module reads it, through the one list
// reader, for the tests in Wine and the native sanitized ones alike.

#include "BytesSource.h"
#include "DataLineCases.h"

#include "strobara/ListReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every data line of a file as the reader cleaned it, with a number or without,
// read on past the lines without one.
struct DataLinesSeen : ListObserver {
    std::vector<std::string> lines;

    void Added(const DataText&, const char* line, const ModelNumber&) override {
        lines.push_back(line);
    }
    bool Refused(const DataText&, const char* line, LineRefusal) override {
        lines.push_back(line);
        return true;
    }
};

inline void ExpectReadAsTheModuleReads(const LineCase& c) {
    BytesSource file;
    file.bytes = c.bytes;
    DataLinesSeen seen;
    std::vector<std::uint32_t> models;
    const ListRead read = ReadList(file.Source(), ListKind::DataFile, &models, &seen);
    if (c.outcome == LineOutcome::Skipped) {
        EXPECT_TRUE(seen.lines.empty()) << "read as data: [" << seen.lines[0] << "]";
        EXPECT_EQ(read.verdict, ListVerdict::Complete);
        return;
    }
    ASSERT_EQ(seen.lines.size(), 1u) << "a line that must fail the load was skipped, or split";
    if (c.outcome == LineOutcome::Identifier) {
        EXPECT_EQ(read.verdict, ListVerdict::Complete) << "[" << seen.lines[0] << "]";
        ASSERT_EQ(models.size(), 1u);
        EXPECT_EQ(models[0], c.identifier);
    } else {
        EXPECT_EQ(read.verdict, ListVerdict::LineRefused) << "[" << seen.lines[0] << "]";
        EXPECT_TRUE(models.empty());
    }
}
