#pragma once

#include "platform/codepage.h"

#include "platform/langid.h"

#include <string_view>

// The ANSI code page of a POSIX locale name such as "cs_CZ.UTF-8" or "sr_RS@latin": that of its
// language, 1252 for one the table does not know.
CodePage AnsiCodePageOfLocaleName(std::string_view localeName);
