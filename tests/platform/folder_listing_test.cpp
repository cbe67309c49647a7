/*
 * Builds a small tree in a new temporary folder and checks ListFolder's entries with and without
 * subfolders. It also checks what a missing folder, a plain file or an empty path lists, and which
 * paths IsRegularFile accepts. Listed turns each entry into its path relative to the listed
 * folder, so one expected set holds for either separator.
 */
#include "platform/folder_listing.h"

#include "../l10n/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Names relative to the listed folder, '/' between folders, as UTF-8.
std::set<std::string> Listed(const fs::path& folder, bool includeSubfolders)
{
    std::set<std::string> names;
    const std::string prefix = PathToUtf8(folder.native());
    for (const FolderEntry& entry : ListFolder(folder, includeSubfolders)) {
        EXPECT_EQ(PathToUtf8(fs::path(entry.path).filename().native()), entry.name);
        // prefix.size() + 1 drops the folder and the separator after it, e.g.
        // "<folder>/sub/deeper" becomes "sub/deeper".
        std::string relative = PathToUtf8(entry.path).substr(prefix.size() + 1);
        // Backslashes become '/' so the same expected names serve both systems.
        std::ranges::replace(relative, '\\', '/');
        names.insert(relative);
    }
    return names;
}

class FolderListing : public testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path& root = folder_.Path();
        fs::create_directories(root / "sub" / "deeper");
        std::ofstream(root / "a.lng") << "x";
        std::ofstream(root / ".hidden") << "x";
        // "č.lng": a name beyond ASCII, as UTF-8 on either system.
        std::ofstream(root / fs::path(u"\u010D.lng")) << "x";
        std::ofstream(root / "sub" / "deeper" / "b.lng") << "x";
    }

    TemporaryFolder folder_;
};

TEST_F(FolderListing, ListsEveryEntryByItsWholeNameAndGoesDownOnlyWhenAsked)
{
    // The name beyond ASCII comes back as its UTF-8 bytes, and the folder sub is an entry like the
    // files.
    const std::set<std::string> top{"a.lng", ".hidden", "\xC4\x8D.lng", "sub"};
    EXPECT_EQ(Listed(folder_.Path(), false), top);

    std::set<std::string> all = top;
    // With subfolders, sub/deeper and its file are added, and the folder itself is listed as an
    // entry too.
    all.insert({"sub/deeper", "sub/deeper/b.lng"});
    EXPECT_EQ(Listed(folder_.Path(), true), all);
}

TEST_F(FolderListing, AMissingFolderOrAFileHasNoEntries)
{
    // A missing folder, a plain file and an empty path each give an empty list.
    EXPECT_TRUE(ListFolder(folder_.Path() / "none", true).empty());
    EXPECT_TRUE(ListFolder(folder_.Path() / "a.lng", true).empty());
    EXPECT_TRUE(ListFolder(fs::path(), false).empty());
}

TEST_F(FolderListing, OnlyFilesAreRegular)
{
    EXPECT_TRUE(IsRegularFile(folder_.Path() / "a.lng"));
    EXPECT_FALSE(IsRegularFile(folder_.Path() / "sub"));
    EXPECT_FALSE(IsRegularFile(folder_.Path() / "none"));
}

} // namespace
