#pragma once

// Which ANSI code page a language, or the user's locale, writes 8-bit text in.

#include "platform/codepage.h"
#include "platform/langid.h"

// The default ANSI code page of a language identifier, from our table of the public Windows
// locale data; the system's ANSI code page for a language the table does not know or one whose
// locale has no ANSI code page (the Unicode-only locales such as Hindi or Georgian).
CodePage AnsiCodePageOfLanguage(LANGID language);

// The system's ANSI code page. On POSIX systems that of the language of the user's locale, the
// first of LC_ALL, LC_CTYPE and LANG that is set and not empty; 1252 when none names a language
// the table knows (the C and POSIX locales among them).
CodePage SystemAnsiCodePage();
