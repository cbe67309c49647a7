#pragma once

// The reader's inner stages, open to the fuzz targets that check them against each other.

#include "l10n/reader/language_file.h"
#include "l10n/reader/translation_set.h"
#include "platform/langid.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The header reading from a stream of bytes: read(buffer, capacity) stores up to capacity bytes
// and returns how many, 0 at the end; it is called only until the header's end is known. A text
// that runs past textLimit bytes raises EDKLangError.
using ByteReader = std::function<std::size_t(char* buffer, std::size_t capacity)>;
std::optional<LANGID> ReadLanguageFileHeader(const ByteReader& read,
                                             std::size_t textLimit = LanguageFileTextLimit);

// The file's text by the encoding rules, up to its first NUL.
std::u16string DecodeLanguageFile(std::string_view bytes);

// The two readings over decoded text; the header one interprets the lines before the first line
// that begins with "[". ParseLanguageText unescapes in place, so it takes the text by value.
std::optional<LANGID> ParseLanguageTextHeader(std::u16string_view text);
TranslationSet ParseLanguageText(std::u16string text);

// The language of the first entry line named LANGID anywhere in the text, in the header or not:
// its value as an integer cut to 16 bits; 1033 without such a line or when the value is no
// integer. The file's code page is that language's.
LANGID LanguageOfFirstLangIdLine(std::u16string_view text);
