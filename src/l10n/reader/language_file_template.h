#pragma once

// Writing language files for translators: a file of the program's designed texts to start a
// translation from, and the warnings about what a file gives that the program does not have.

#include "l10n/reader/lang_data.h"
#include "platform/langid.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class TranslationSet;

// A text escaped for a section value so that reading it back gives the same text: "\\" for a
// backslash, "\n" for each line break (CR LF, LF CR, lone CR or LF), "\t" for a tab, "\NN" for
// other codes below 32, and "\32" for a blank at either end, which trimming would lose.
std::u16string EscapeLanguageFileText(std::u16string_view text);

// A whole language file: the header with LANGID, each window's section with its designed texts
// (windows: the program's tables, in the order the file lists them), and the constants section.
// Lines end in CR LF.
std::u16string LanguageFileTemplate(LANGID language, std::span<const TDKLangData> windows);

// One line per section, entry number and constant that the windows' tables and the constants
// table do not have; such parts of a file are ignored when its language is chosen.
std::vector<std::u16string> UnusedTranslations(const TranslationSet& translations,
                                               std::span<const TDKLangData> windows);
