#pragma once

// The path made absolute as the system does it, or as given if it cannot be. The system call,
// not std::filesystem::absolute: that links the C++ library's filesystem operations and, with
// them, its file streams (some 180 KB) into every executable.

#include "platform/system_path.h"

SystemPath FullPath(const SystemPath& path);
