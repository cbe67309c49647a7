#pragma once

// Paths in the system's own text (system_path_string.h, one for each system): bytes on POSIX
// systems, UTF-16 on Windows, handed to the system's calls as they are. Not std::filesystem::path:
// on Windows that links the C++ library's whole locale machinery (some 600 KB) into every
// executable.

#include "platform/system_path_string.h"

#include <string>
#include <string_view>

// The name (not a path) inside the folder: joined by the system's separator, unless the folder
// is empty or ends with a separator (or, on Windows, is a drive such as "C:").
SystemPath JoinPath(SystemPathView folder, SystemPathView name);

// The folder that holds the file: everything before its last separator, repeated separators
// dropped, a root keeping its own ("/", "C:\"); empty for a bare name.
SystemPath FolderOf(SystemPathView file);

// The path as UTF-8 (POSIX: its own bytes), for messages and to order paths alike on both
// systems; on Windows an unpaired surrogate becomes U+FFFD. And the path UTF-8 names.
std::string PathToUtf8(SystemPathView path);
SystemPath PathFromUtf8(std::string_view utf8);
