#pragma once

#include <filesystem>

// The running executable's full path, symbolic links resolved.
// Raises std::system_error when the system cannot tell it.
std::filesystem::path ExecutablePath();
