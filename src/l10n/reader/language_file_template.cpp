/*
 * Builds a language file for translators from the windows' designed tables and the designed
 * constants, and lists what a read TranslationSet gives that those tables lack.
 * EscapeLanguageFileText writes each designed text as a value that the reader's unescaping turns
 * back into the same text. UnusedTranslations finds each section's table by name through
 * FindLangData, each entry by its number, and each constant by SameTextAscii against the designed
 * constants.
 */
#include "l10n/reader/language_file_template.h"

#include "base/ascii.h"
#include "base/text.h"
#include "l10n/reader/constants_stream.h"
#include "l10n/reader/language_file.h"

#include <algorithm>
#include <cstdint>

namespace {

void AppendLine(std::u16string& file, std::u16string_view line)
{
    file += line;
    file += u"\r\n";
}

} // namespace

std::u16string EscapeLanguageFileText(std::u16string_view text)
{
    std::u16string escaped;
    // Escaping only ever lengthens the text, so its own size is the least the result can need.
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // True for the first and the last character: the reader trims codes 0 to 32 from a value's
        // ends, so " a " must be written as "\32a\32".
        const bool atEnd = i == 0 || i + 1 == text.size();
        if (c == u'\\') {
            escaped += u"\\\\";
        } else if (c == u'\r' || c == u'\n') {
            // A pair of different break characters is one break.
            if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') &&
                text[i + 1] != c)
                ++i;
            // "a\r\nb" and "a\n\rb" both give "a\nb", while "\n\n" stays two breaks because equal
            // characters are never merged.
            escaped += u"\\n";
        } else if (c == u'\t') {
            escaped += u"\\t";
        } else if (c < 32 || (c == u' ' && atEnd)) {
            escaped += u'\\';
            // The reader takes exactly two decimal digits, so a code below 10 keeps its leading
            // zero: code 7 gives "\07".
            escaped += char16_t(u'0' + c / 10);
            escaped += char16_t(u'0' + c % 10);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::u16string LanguageFileTemplate(LANGID language, std::span<const TDKLangData> windows)
{
    std::u16string file;
    AppendLine(file, u"; Set LANGID to the language of this file, translate the texts after \"=\", "
                     u"and put the file into the folder Lang beside the program.");
    AppendLine(file, u"LANGID=" + IntToText(language));
    for (const TDKLangData& table : windows) {
        // A blank line before each section header only separates sections; the reader ignores
        // empty lines.
        AppendLine(file, u"");
        AppendLine(file, u"[" + Latin1ToText(table.sectionName) + u"]");
        for (const TDKLangEntry& entry : table.entries)
            AppendLine(file,
                       IntToText(entry.id) + u"=" + EscapeLanguageFileText(entry.designedText));
    }
    AppendLine(file, u"");
    AppendLine(file, u"[$CONSTANTS]");
    for (const TDKConstant& constant : DesignedConstants().constants)
        AppendLine(file,
                   Latin1ToText(constant.name) + u"=" + EscapeLanguageFileText(constant.text));
    return file;
}

std::vector<std::u16string> UnusedTranslations(const TranslationSet& translations,
                                               std::span<const TDKLangData> windows)
{
    std::vector<std::u16string> warnings;
    for (const TranslationSection& section : translations.Sections()) {
        const std::u16string name(section.Name());
        const TDKLangData* table = FindLangData(windows, section.Name());
        if (table == nullptr) {
            // A section with no table is reported once; its entries are not checked one by one.
            warnings.push_back(u"section \"" + name + u"\" is not a window of the program");
            continue;
        }
        for (const TranslationSection::Entry& entry : section.Entries())
            if (table->FindEntry(entry.Number) == nullptr)
                warnings.push_back(u"line " + IntToText(entry.Line) + u": entry " +
                                   IntToText(entry.Number) + u" is not in the window " + name);
    }
    // Fetched once before the loop, not once for each constant.
    const TDKConstantsTable designed = DesignedConstants();
    for (const TranslationSet::Constant& constant : translations.Constants()) {
        // The reader admits only ASCII identifiers as constant names: narrowing loses nothing.
        const std::string fileName(constant.Name.begin(), constant.Name.end());
        const bool known = std::ranges::any_of(designed.constants, [&](const TDKConstant& c) {
            return SameTextAscii(c.name, fileName);
        });
        if (!known)
            warnings.push_back(u"line " + IntToText(constant.Line) + u": constant \"" +
                               std::u16string(constant.Name) + u"\" is not used by the program");
    }
    return warnings;
}
