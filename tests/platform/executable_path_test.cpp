#include "platform/executable_path.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ExecutablePath, IsTheRunningTestProgramsAbsolutePath)
{
    const QFileInfo path(QString::fromStdString(ExecutablePath().native()));
    EXPECT_TRUE(path.isAbsolute());
    EXPECT_TRUE(path.isFile());
    EXPECT_EQ(path.fileName(), "platform_executable_path_tests");
}
