#pragma once

// A path as the system's wide calls take it: UTF-16, where a name may hold an unpaired surrogate.

#include <string>
#include <string_view>

using SystemPath = std::wstring;
using SystemPathView = std::wstring_view;
