// The Windows checker's file check on a disk whose reads fail, through the
// module's own file calls: its verdict is the one read's, as the Linux build's is.

#include "../OneRead.h"
#include "../WindowsFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(FileCheck, TheVerdictIsTheOneReadsNoLaterReadOverridesIt) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    const std::string dir =
        Narrow(temp) + "strobara-filecheck-" + std::to_string(GetCurrentProcessId());
    MakeFolderAt(dir);
    ExpectTheOneReadsVerdict(dir, '\\');
    RemoveTree(dir);
}

} // namespace
