#pragma once

// The translation tables of the program's windows, in the order a language file lists them.
// Generated at build time from the windows' descriptions by kvintor-window-tables.

#include "l10n/reader/lang_data.h"

#include <vector>

const std::vector<TDKLangData>& ProgramWindows();
