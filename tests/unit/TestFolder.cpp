#include "TestFolder.h"

#include "strobara/DebugLog.h"
#include "strobara/SirenModelList.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace {

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileA(child.c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

} // namespace

void InFreshFolder::SetUp() {
    char buffer[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, buffer);
    previousFolder = buffer;
    GetTempPathA(MAX_PATH, buffer);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::string(buffer) + "strobara-" + std::to_string(GetCurrentProcessId()) + "-" +
             info->test_suite_name() + "-" + info->name();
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
    SetCurrentDirectoryA(previousFolder.c_str());
    RemoveTree(folder);
}

void InFreshFolder::WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << bytes;
}

std::string InFreshFolder::ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool InFreshFolder::FileIsThere(const std::string& name) {
    return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}
