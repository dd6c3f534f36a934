#pragma once

#include "../WindowsFiles.h"

#include <gtest/gtest.h>

#include <string>

// Each test runs in a fresh, empty current directory, with the module's process-wide
// state (the model list, the log) back as it is after static construction.
class InFreshFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    static bool FileIsThere(const std::string& name);

    std::string folder;
    std::string previousFolder;
};
