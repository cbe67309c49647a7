#include "../l10n/temporary_folder.h"
#include "platform/executable_path.h"
#include "version_record_check.h"

#include <gtest/gtest.h>

#include <fstream>

// This test program carries the record the program is built with, by the same build function.
TEST(OwnVersionRecord, HoldsTheDesignedContents)
{
    version_record_check::ExpectDesignedRecord(ExecutablePath());
}

// On every system a file that holds no record, or is no file, gives none and no failure; a bare
// name is a file of the current folder, never one the system would look for elsewhere.
TEST(VersionRecordOfAFile, IsEmptyWhereThereIsNone)
{
    const TemporaryFolder folder;
    const std::filesystem::path text = folder.Path() / "text.exe";
    std::ofstream(text, std::ios::binary) << "MZ and nothing more";
    for (const std::filesystem::path& file : {text, folder.Path() / "missing.exe", folder.Path(),
                                              std::filesystem::path("kernel32.dll")})
        EXPECT_TRUE(ReadVersionRecord(file).empty()) << file.string();
    EXPECT_FALSE(ReadVersionRecord(ExecutablePath()).empty());
}
