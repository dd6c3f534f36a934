#pragma once

// The file check on a disk whose first read past a place fails and whose later
// reads succeed: the module's one read fails and it refuses the load, and so must
// every verdict of the checker on that file, however often it would look at it.
// Run by both builds, in a game folder `dir` the test made, `separator` its own.

#include "DataFile.h"
#include "FileCheck.h"

#include "ReadFailure.h"
#include "SeamGuard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

// What a report written to a file of its own holds; the file closed.
inline std::string ReadBack(std::FILE* out) {
    std::rewind(out);
    std::string report;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
        report.append(chunk, got);
    std::fclose(out);
    return report;
}

inline void ExpectTheOneReadsVerdict(const std::string& dir, char separator) {
    const std::string path = dir + separator + "Strobara.dat";
    std::string lines;
    while (lines.size() < 100000)
        lines += "420\n";
    std::ofstream(path, std::ios::binary) << lines;
    std::ofstream(dir + separator + "gta_sa.exe", std::ios::binary)
        << "MZ" << std::string(1000, '\0');
    std::ofstream(dir + separator + "Strobara.asi", std::ios::binary) << "MZ";
    const SeamGuard<DataFileOs> restore{g_dataFileOs};
    const DataFileOs real = g_dataFileOs;
    for (const std::string& asked : {path, dir}) {
        SCOPED_TRACE(asked);
        g_dataFileOs = real;
        ReadFailure::InstallFor("Strobara.dat", 8190, 21, 1); // EIO, as Wine names it
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        const int code = CheckAsked({asked}, CheckOptions{}, out);
        const std::string report = ReadBack(out);
        EXPECT_EQ(code, static_cast<int>(FileVerdict::Refused)) << report;
        // The folder is the game's: its install report names the file from it.
        const std::string named = asked == dir ? std::string("Strobara.dat") : path;
        EXPECT_NE(report.find("Strobara will not load: Could not read " + named + " (error 21)"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("Strobara will load"), std::string::npos) << report;
    }
}
