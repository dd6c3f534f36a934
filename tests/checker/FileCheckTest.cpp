// The Windows checker's file check on a disk whose reads fail, through the
// module's own file calls: its verdict is the one read's, as the Linux build's is.

#include "../OneRead.h"
#include "../WindowsFiles.h"
#include "Install.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TempFolder(const std::string& name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::string dir = Narrow(temp) + name + std::to_string(GetCurrentProcessId());
    MakeFolderAt(dir);
    return dir;
}

std::string InstallReport(const std::string& game) {
    std::FILE* out = std::tmpfile();
    static_cast<void>(ReportInstall(game, CheckOptions{}, out));
    return ReadBack(out);
}

// Two games checked in one process get two reports of their own: the DLLs the
// first game's executable imports are not taken as loaded in the second, whose
// profile UseIfModule would then choose.
TEST(InstallReport, TwoGamesInOneProcessAreToldApart) {
    const std::string first = TempFolder("strobara-first-");
    const std::string second = TempFolder("strobara-second-");
    ASSERT_TRUE(CopyFileTo(STROBARA_GAME_EXE, first + "\\gta_sa.exe"));
    WriteWholeFile(second + "\\gta_sa.exe", "");
    for (const std::string& game : {first, second}) {
        MakeFolderAt(game + "\\modloader");
        MakeFolderAt(game + "\\modloader\\Cop");
        WriteWholeFile(game + "\\modloader.asi", "");
        WriteWholeFile(game + "\\Strobara.asi", "MZ");
        WriteWholeFile(game + "\\Strobara.dat", "420\n");
        WriteWholeFile(game + "\\modloader\\Cop\\cop.strobara", "15001\n");
        WriteWholeFile(game + "\\modloader\\modloader.ini",
                       "[Profiles.Night.Config]\nUseIfModule=user32.dll\n"
                       "[Profiles.Night.IgnoreMods]\ncop\n");
    }
    const std::string switched = "Mod Loader has Cop switched off (IgnoreMods in profile Night)";
    // The stand-in game imports user32.dll, as the game does.
    EXPECT_NE(InstallReport(first).find(switched), std::string::npos);
    const std::string report = InstallReport(second);
    EXPECT_EQ(report.find(switched), std::string::npos) << report;
    EXPECT_NE(report.find("adds 15001"), std::string::npos) << report;
    RemoveTree(first);
    RemoveTree(second);
}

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
