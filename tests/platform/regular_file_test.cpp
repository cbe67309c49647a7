/*
 * Checks RegularFile against a temporary ten-byte file: sequential Read and positioned ReadAt used
 * together, and TryOpen returning nothing for a missing path or a folder.
 */
#include "platform/regular_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(RegularFile, ReadsAtAnOffsetWithoutMovingTheSequentialReading)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "kvintor-regular-file-test.bin";
    std::ofstream(path, std::ios::binary) << "0123456789";
    {
        RegularFile file(path);
        EXPECT_EQ(file.Size(), 10u);
        char head[3];
        ASSERT_EQ(file.Read(head, 3), 3u);
        std::array<std::byte, 2> tail{};
        ASSERT_TRUE(file.ReadAt(8, tail));
        EXPECT_EQ(tail[0], std::byte{'8'});
        // Offset 9 leaves one byte, but the buffer asks for two, so a short read counts as
        // failure.
        EXPECT_FALSE(file.ReadAt(9, tail)); // beyond the end
        // Sequential reading resumes at byte 3, where Read stopped, despite both ReadAt calls.
        EXPECT_EQ(file.ReadAll(), "3456789");
    }
    std::filesystem::remove(path);
}

TEST(RegularFile, TryOpenGivesNothingForWhatCannotBeRead)
{
    EXPECT_FALSE(RegularFile::TryOpen(std::filesystem::temp_directory_path() / "kvintor-none"));
    EXPECT_FALSE(RegularFile::TryOpen(std::filesystem::temp_directory_path()));
}

} // namespace
