#pragma once

// Reading language files (.lng): the header reading, which gives the language a file registers
// under, and the whole reading, which gives its TranslationSet.
//
// Encoding: after the mark FF FE, UTF-16 little-endian (a final odd byte dropped); any other file
// is 8-bit text in the ANSI code page of the language its first LANGID line names (1033 without
// one). Text ends at its first NUL. Lines end at CR LF, CR or LF and are trimmed of codes 0 to 32.

#include "l10n/reader/dklang_error.h"
#include "l10n/reader/translation_set.h"
#include "platform/langid.h"
#include "platform/system_path.h"

#include <cstddef>
#include <optional>
#include <string_view>

// A file's text must end within its first MiB: far more than a translation of all the windows'
// texts and the constants takes, even one that writes out every escape and comments each line;
// and a file read up to it costs a few milliseconds and a few MB, so a huge file can neither
// freeze nor exhaust the program.
constexpr std::size_t LanguageFileTextLimit = std::size_t(1) << 20;

// Both file readings read no further than the text's end, never past the limit, and raise
// EFOpenError "Cannot open file "%s". %s" when the file cannot be opened or read, or is not a
// regular file (a folder, FIFO or device is never waited on). Every other failure names the file
// in an EDKLangError "Cannot read the language file "%s". %s": a text that runs past the limit
// ("Its text runs past 1048576 bytes, ..."), or an allocation that failed ("Not enough memory").

// The header reading: the lower 16 bits of the header's last LANGID value, or none when it is
// missing, is not an integer, or is 0. The header ends at the first line beginning with "[".
// Reads only as far into the file as its header goes, and gives exactly what decoding the whole
// file would; no line error is raised.
std::optional<LANGID> ReadLanguageFileHeader(const SystemPath& file);

// The whole reading. Raises, besides the above, EDKLangError
// "Loading translations failed.\r\nLine %d: %s" for the first malformed line (its index counted
// from 0, also given as the error's Line(), and the file as its File()), with "Invalid constant
// name ("%s")", "Duplicate constant name ("%s")" or "Duplicate property value translation ID (%d)".
// Nothing of a failed file is returned.
TranslationSet ReadLanguageFile(const SystemPath& file);

// The same readings over bytes already in memory, with no limit.
TranslationSet ParseLanguageFile(std::string_view bytes);
std::optional<LANGID> ParseLanguageFileHeader(std::string_view bytes);
