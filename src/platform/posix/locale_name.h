#pragma once

#include "platform/codepage.h"

#include "platform/langid.h"

#include <optional>
#include <string_view>

// The ANSI code page of a POSIX locale name such as "cs_CZ.UTF-8" or "sr_RS@latin": that of its
// language, 1252 for one the table does not know.
CodePage AnsiCodePageOfLocaleName(std::string_view localeName);

// The POSIX locale name our table gives a language identifier ("de", "zh_TW", "sr@latin"), or
// failing that the first it gives one of the same primary language; none when it has neither.
std::optional<std::string_view> LocaleNameOfLanguage(LANGID language);
