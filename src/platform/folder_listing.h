#pragma once

// Listing a folder through the system's own calls. The C++ library's directory iterator and
// file status drag its locale machinery into the Windows executables (some 220 KB).

#include "platform/system_path.h"

#include <string>
#include <vector>

struct FolderEntry
{
    SystemPath path;  // the folder's path joined with the name
    std::string name; // the name as UTF-8 bytes (POSIX: the name's own bytes)
};

// Every entry of the folder, hidden ones included, never "." or "..", in the system's order;
// with includeSubfolders also those of every folder below, never going through a symbolic link
// (or junction) to a folder. A folder that is missing or cannot be read contributes nothing.
// Names are the system's whole names, never a short 8.3 alias.
std::vector<FolderEntry> ListFolder(const SystemPath& folder, bool includeSubfolders);

// Whether the path names a regular file now, through symbolic links.
bool IsRegularFile(const SystemPath& path);
