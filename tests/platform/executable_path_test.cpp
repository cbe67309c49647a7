/*
 * Checks that ExecutablePath gives the running test program's absolute path to a regular file, and
 * that FolderOf gives that path's parent folder.
 */
#include "platform/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ExecutablePath, IsTheRunningTestProgramsAbsolutePath)
{
    const std::filesystem::path path = ExecutablePath();
    EXPECT_TRUE(path.is_absolute()) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // stem drops any extension, so this comparison holds whether or not the program file has one.
    EXPECT_EQ(path.stem(), KVINTOR_TEST_PROGRAM_NAME);
    EXPECT_EQ(FolderOf(ExecutablePath()), path.parent_path().native());
}
