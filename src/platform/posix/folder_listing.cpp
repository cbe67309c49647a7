/*
 * Lists the entries of a folder as full path and bare name, and, when asked, descends into
 * subfolders depth-first. ListFolder starts an empty vector and Collect fills it through opendir
 * and readdir, skipping "." and "..". Each entry is appended before the walk descends into it, so
 * a folder always comes before its contents. The order within one folder is readdir's own,
 * unsorted. A folder that cannot be opened adds nothing and reports no error.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <string_view>

namespace {

// Some file systems leave d_type as DT_UNKNOWN, so the type is then asked of the path itself;
// lstat, not stat, keeps a link to a folder from counting as one.
bool IsFolderItself(const SystemPath& path, unsigned char type)
{
    if (type != DT_UNKNOWN)
        return type == DT_DIR;
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void Collect(const SystemPath& folder, bool includeSubfolders, std::vector<FolderEntry>& entries)
{
    DIR* const listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* found = ::readdir(listing)) {
        const std::string_view name = found->d_name;
        if (name == "." || name == "..")
            continue;
        entries.push_back({JoinPath(folder, name), std::string(name)});
        // d_type is the entry's own type: a link to a folder is DT_LNK and is not followed.
        if (includeSubfolders && IsFolderItself(entries.back().path, found->d_type))
            Collect(SystemPath(entries.back().path), true, entries);
    }
    ::closedir(listing);
}

} // namespace

std::vector<FolderEntry> ListFolder(const SystemPath& folder, bool includeSubfolders)
{
    std::vector<FolderEntry> entries;
    Collect(folder, includeSubfolders, entries);
    return entries;
}

bool IsRegularFile(const SystemPath& path)
{
    struct stat status;
    // stat follows symbolic links, unlike the lstat above, so a link to a regular file counts as
    // one.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
