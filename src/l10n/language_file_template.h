#pragma once

// Writing language files for translators: a file of the program's designed texts to start a
// translation from, and the warnings about what a file gives that the program does not have.

#include "platform/langid.h"

#include <string>
#include <string_view>
#include <vector>

class TranslationSet;

// A text escaped for a section value so that reading it back gives the same text: "\\" for a
// backslash, "\n" for each line break (CR LF, LF CR, lone CR or LF), "\t" for a tab, "\NN" for
// other codes below 32, and "\32" for a blank at either end, which trimming would lose.
std::u16string EscapeLanguageFileText(std::u16string_view text);

// A whole language file: the header with LANGID, every window's section with its designed texts,
// and the constants section. Lines end in CR LF.
std::u16string LanguageFileTemplate(LANGID language);

// One line per section, entry number and constant that the program's windows and constants
// table do not have; such parts of a file are ignored when its language is chosen.
std::vector<std::u16string> UnusedTranslations(const TranslationSet& translations);
