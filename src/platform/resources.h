#pragma once

// Named raw-data resources built into the program (kvintor_add_resources in CMake): on Windows the
// executable's RCDATA resources, elsewhere their stand-in. Present in every executable that links
// the platform library, test executables included.
//   "DKLANG_CONSTS": the table of localized constants in its binary stream layout.
//   "MAINICON":      the program's icon; raw data only where the toolkit draws it, a 32 x 32 PNG
//                    with a 256-colour palette. On Windows it is an icon resource (16, 32 and
//                    48 pixels) that the window system loads itself, not found here.

#include <optional>
#include <string_view>

// The bytes of the resource called name (compared exactly), which live as long as the program;
// nothing when there is no such resource.
std::optional<std::string_view> FindProgramResource(std::string_view name);
