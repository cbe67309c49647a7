#pragma once

// A path as POSIX systems take it: bytes, in whatever encoding the file names were written.

#include <string>
#include <string_view>

using SystemPath = std::string;
using SystemPathView = std::string_view;
