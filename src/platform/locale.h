#pragma once

// Which ANSI code page a language, or the user's locale, writes 8-bit text in.

#include "platform/codepage.h"
#include "platform/langid.h"

#include <optional>
#include <string_view>

// The default ANSI code page of a language identifier, from our table of the public Windows
// locale data; the system's ANSI code page for a language the table does not know or one whose
// locale has no ANSI code page (the Unicode-only locales such as Hindi or Georgian).
CodePage AnsiCodePageOfLanguage(LANGID language);

// The system's ANSI code page: that of the language of the user's locale, the first of LC_ALL,
// LC_CTYPE and LANG that is set and not empty; 1252 when none names a language the table knows
// (the C and POSIX locales among them).
CodePage SystemAnsiCodePage();

// The same for one POSIX locale name such as "cs_CZ.UTF-8" or "sr_RS@latin".
CodePage AnsiCodePageOfLocaleName(std::string_view localeName);

// The POSIX locale name our table gives a language identifier ("de", "zh_TW", "sr@latin"), or
// failing that the first it gives one of the same primary language; none when it has neither.
std::optional<std::string_view> LocaleNameOfLanguage(LANGID language);
