#pragma once

// What a menu of languages calls each one: its own name in its own language, from the system's
// locale data.

#include "platform/langid.h"

#include <string>

// 1031 gives "Deutsch", 1045 "polski", 1036 "français"; a language identifier the system's
// locale data do not know gives "LANGID 1234".
std::u16string NativeLanguageName(LANGID language);
