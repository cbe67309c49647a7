#pragma once

// Named raw-data resources built into the program (kvintor_add_resources in CMake), the stand-in
// for a Windows executable's RCDATA and icon resources. Present in every executable that links
// the platform library, test executables included.
//   "MAINICON":      the program's icon, a 32 x 32 PNG with a 256-colour palette.
//   "DKLANG_CONSTS": the table of localized constants in its binary stream layout.

#include <optional>
#include <string_view>

// The bytes of the resource called name (compared exactly), which live as long as the program;
// nothing when there is no such resource.
std::optional<std::string_view> FindResource(std::string_view name);
