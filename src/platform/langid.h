#pragma once

#include <cstdint>

// The 16-bit Windows language identifier.
using LANGID = std::uint16_t;

inline constexpr LANGID LangCzech = 1029;
inline constexpr LANGID LangEnglish = 1033;
