#pragma once

#include "l10n/reader/translation_set.h"

#include <string>
#include <string_view>

// A JSON string in UTF-8: CR, LF and tab as \r, \n and \t, the other control characters, the
// bidirectional controls and unpaired surrogates as \u escapes.
std::string JsonString(std::u16string_view text);

// The whole reading as one JSON object: language, header, constants, sections.
std::string TranslationSetJson(const TranslationSet& translations);
