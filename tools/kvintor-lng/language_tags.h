#pragma once

// Language identifiers as translation tools name languages: "de_DE" in a PO header's Language,
// "de-DE" in XLIFF.

#include "platform/langid.h"

#include <optional>
#include <string>
#include <string_view>

// The tag of the identifier ("de_DE" for 1031), or of its primary language ("de" for 0x1407 when
// the table lacks that sublanguage); empty when the table knows neither. separator is '_' or '-'.
std::string LanguageTag(LANGID language, char separator);

// The identifier of a tag, either separator, letters in any case, a POSIX code set or modifier
// after the territory ignored ("de_AT.UTF-8" gives 3079); a bare language ("de") gives its main
// sublanguage. None for a language the table does not know.
std::optional<LANGID> LanguageOfTag(std::string_view tag);

// Whether the tag may stand for the identifier: the same language, and the same territory when
// the tag names one ("de" admits 2055, "de_DE" only 1031).
bool TagAdmits(std::string_view tag, LANGID language);
