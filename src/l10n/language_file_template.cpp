/*
 * Builds the text of a starting language file from the program's window tables and designed
 * constants, and lists what a read translation names that the program lacks. The template has a
 * LANGID header, then one bracketed section per window with each entry's number and designed text,
 * then a "[$CONSTANTS]" section of name=text lines. Every value goes through
 * EscapeLanguageFileText so control codes, breaks and edge blanks survive a later read.
 * UnusedTranslations checks the sections, the entries and the constants of a TranslationSet
 * against the same designed data.
 */
#include "l10n/language_file_template.h"

#include "forms/classes.h"
#include "l10n/constants_stream.h"
#include "l10n/lang_data.h"
#include "l10n/language_file.h"

#include <algorithm>
#include <cstdint>

namespace {

std::u16string Ascii(std::string_view text)
{
    // Each char becomes one code unit of the same value, so the text is taken as ASCII.
    return std::u16string(text.begin(), text.end());
}

std::u16string Decimal(std::int64_t value)
{
    return Ascii(std::to_string(value));
}

void AppendLine(std::u16string& file, std::u16string_view line)
{
    file += line;
    // Every line, the last included, ends in CR LF, so the template ends with a break.
    file += u"\r\n";
}

} // namespace

std::u16string EscapeLanguageFileText(std::u16string_view text)
{
    std::u16string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // True at the first and at the last position only, so " a b " escapes to "\32a b\32" while
        // the inner blank stays as it is.
        const bool atEnd = i == 0 || i + 1 == text.size();
        if (c == u'\\') {
            escaped += u"\\\\";
        } else if (c == u'\r' || c == u'\n') {
            // A pair of different break characters is one break.
            if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') &&
                text[i + 1] != c)
                ++i;
            // "\r\n" or "\n\r" gives one "\n", but "\n\n" gives two, since the skip needs the
            // second character to differ from the first.
            escaped += u"\\n";
        } else if (c == u'\t') {
            escaped += u"\\t";
        } else if (c < 32 || (c == u' ' && atEnd)) {
            // Two digits always suffice, as c is below 32: code 7 gives "\07" and code 27 gives
            // "\27".
            escaped += u'\\';
            escaped += char16_t(u'0' + c / 10);
            escaped += char16_t(u'0' + c % 10);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::u16string LanguageFileTemplate(LANGID language)
{
    std::u16string file;
    AppendLine(file, u"; Set LANGID to the language of this file, translate the texts after \"=\", "
                     u"and put the file into the folder Lang beside the program.");
    // With language 7 this line reads "LANGID=7".
    AppendLine(file, u"LANGID=" + Decimal(language));
    for (const TDKLangData* table : AllLangData()) {
        AppendLine(file, u"");
        AppendLine(file, u"[" + Ascii(table->sectionName) + u"]");
        for (const TDKLangEntry& entry : table->entries)
            AppendLine(file, Decimal(entry.id) + u"=" + EscapeLanguageFileText(entry.designedText));
    }
    // The constants section comes after all window sections, set apart by a blank line like them.
    AppendLine(file, u"");
    AppendLine(file, u"[$CONSTANTS]");
    for (const TDKConstant& constant : DesignedConstants().constants)
        AppendLine(file, Ascii(constant.name) + u"=" + EscapeLanguageFileText(constant.text));
    return file;
}

std::vector<std::u16string> UnusedTranslations(const TranslationSet& translations)
{
    std::vector<std::u16string> warnings;
    for (const TranslationSection& section : translations.Sections()) {
        const std::u16string name(section.Name());
        const TDKLangData* table = FindLangData(section.Name());
        // A section with no window table is reported once, and its entries are then not checked
        // one by one.
        if (table == nullptr) {
            warnings.push_back(u"section \"" + name + u"\" is not a window of the program");
            continue;
        }
        for (const TranslationSection::Entry& entry : section.Entries())
            if (table->FindEntry(entry.Number) == nullptr)
                warnings.push_back(u"line " + Decimal(entry.Line) + u": entry " +
                                   Decimal(entry.Number) + u" is not in the window " + name);
    }
    // Read once, outside the loop; each constant name of the file is compared with it
    // case-insensitively in ASCII.
    const TDKConstantsTable designed = DesignedConstants();
    for (const TranslationSet::Constant& constant : translations.Constants()) {
        // The reader admits only ASCII identifiers as constant names: narrowing loses nothing.
        const std::string fileName(constant.Name.begin(), constant.Name.end());
        const bool known = std::ranges::any_of(designed.constants, [&](const TDKConstant& c) {
            return SameTextAscii(c.name, fileName);
        });
        if (!known)
            warnings.push_back(u"line " + Decimal(constant.Line) + u": constant \"" +
                               std::u16string(constant.Name) + u"\" is not used by the program");
    }
    return warnings;
}
