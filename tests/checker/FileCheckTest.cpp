// The Windows checker's file check on a disk whose reads fail, through the
// module's own file calls: its verdict is the one read's, as the Linux build's is.

#include "FileCheck.h"
#include "Check.h"

#include "../ReadFailure.h"
#include "../SeamGuard.h"
#include "../WindowsFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A disk whose first read past a place fails and later ones succeed: the module's
// one read fails and it refuses the load, and so does the checker, however often
// it would look at the file.
TEST(FileCheck, TheVerdictIsTheOneReadsNoLaterReadOverridesIt) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::string dir =
        Narrow(temp) + "strobara-filecheck-" + std::to_string(GetCurrentProcessId());
    MakeFolderAt(dir);
    const std::string path = dir + "\\Strobara.dat";
    std::string lines;
    while (lines.size() < 100000)
        lines += "420\n";
    WriteWholeFile(path, lines);
    WriteWholeFile(dir + "\\gta_sa.exe", "MZ" + std::string(1000, '\0'));
    WriteWholeFile(dir + "\\Strobara.asi", "MZ");
    const SeamGuard<DataFileOs> restore{g_dataFileOs};
    const DataFileOs real = g_dataFileOs;
    for (const std::string& asked : {path, dir}) {
        SCOPED_TRACE(asked);
        g_dataFileOs = real;
        ReadFailure::InstallFor("Strobara.dat", 8190, ERROR_NOT_READY, 1);
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        const int code = CheckAsked({asked}, out);
        std::rewind(out);
        std::string report;
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
            report.append(chunk, got);
        std::fclose(out);
        EXPECT_EQ(code, static_cast<int>(FileVerdict::Refused)) << report;
        EXPECT_NE(report.find("Strobara will not load: Could not read " + path + " (error 21)"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("Strobara will load"), std::string::npos) << report;
    }
    RemoveTree(dir);
}

} // namespace
