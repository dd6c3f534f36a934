/*
 * Gives a test its own temp folder as current directory: SetUp creates and enters it, TearDown
 * leaves and removes it.
 */
#include "TestFolder.h"

#include "strobara/DebugLog.h"
#include "strobara/SirenModelList.h"

#include <windows.h>

void InFreshFolder::SetUp() {
    char buffer[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buffer);
    previousFolder = buffer;
    GetTempPathA(MAX_PATH, buffer);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::string(buffer) + "strobara-" + std::to_string(GetCurrentProcessId()) + "-" +
             info->test_suite_name() + "-" + info->name();
    // Parameterised tests have '/' in their names, which Windows would take as a folder separator.
    for (char& c : folder) {
        if (c == '/')
            c = '_';
    }
    RemoveTree(folder);
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    SirenModelList.clear();
}

void InFreshFolder::TearDown() {
    CloseLog();
    SirenModelList.clear();
    // Windows won't remove a process's current directory, so the test leaves it before RemoveTree.
    SetCurrentDirectoryA(previousFolder.c_str());
    RemoveTree(folder);
}

bool InFreshFolder::FileIsThere(const std::string& name) {
    return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}
