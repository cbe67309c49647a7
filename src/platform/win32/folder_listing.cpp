#include "platform/folder_listing.h"

#include <windows.h>

namespace {

void Collect(const SystemPath& folder, bool includeSubfolders, std::vector<FolderEntry>& entries)
{
    // An empty path would search the current folder.
    if (folder.empty())
        return;
    const SystemPath pattern = JoinPath(folder, L"*");
    WIN32_FIND_DATAW found;
    // FindExInfoBasic leaves out the 8.3 alias, which the search is not matched against anyway.
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        FolderEntry entry{JoinPath(folder, name), PathToUtf8(name)};
        const bool descend = includeSubfolders &&
                             (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                             !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
        entries.push_back(std::move(entry));
        if (descend)
            Collect(SystemPath(entries.back().path), true, entries);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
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
    // Through a link: the attributes of what it names, as the file's own handle reports them.
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The basic record only: the full one asks the volume for its serial number too, which
    // costs more than all the rest.
    FILE_BASIC_INFO information{};
    const bool regular =
        ::GetFileType(file) == FILE_TYPE_DISK &&
        ::GetFileInformationByHandleEx(file, FileBasicInfo, &information, sizeof information) &&
        !(information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(file);
    return regular;
}
