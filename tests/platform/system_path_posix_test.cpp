// Paths as POSIX systems take them: '/' alone separates, and names are bytes in any encoding.

#include "platform/system_path.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemPathPosix, JoinsANameWithOneSeparator)
{
    const struct
    {
        std::string_view folder, name, joined;
    } cases[] = {
        {"/usr/lib/kvintor", "Lang", "/usr/lib/kvintor/Lang"},
        {"/usr/lib/kvintor/", "Lang", "/usr/lib/kvintor/Lang"},
        {"/", "Lang", "/Lang"},
        {"relative", "a.lng", "relative/a.lng"},
        {"", "a.lng", "a.lng"},
        {"C:", "a.lng", "C:/a.lng"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(SystemPathPosix, TheFolderOfAFileKeepsTheRoot)
{
    const struct
    {
        std::string_view file, folder;
    } cases[] = {
        {"/usr/lib/kvintor/kvintor-calculator", "/usr/lib/kvintor"},
        {"/usr/lib//kvintor", "/usr/lib"},
        {"/kvintor-calculator", "/"},
        {"kvintor-calculator", ""},
        {"a\\b", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderOf(c.file), c.folder) << c.file;
}

TEST(SystemPathPosix, NamesAreTheirOwnBytesWhateverTheirEncoding)
{
    // "č.lng" in UTF-8, and "é.lng" as a Latin-1 system wrote it, which is no UTF-8.
    for (const std::string_view name : {"\xC4\x8D.lng", "\xE9.lng"}) {
        EXPECT_EQ(PathToUtf8(name), name);
        EXPECT_EQ(PathFromUtf8(name), name);
    }
}

} // namespace
