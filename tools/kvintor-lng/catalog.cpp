/*
 * Builds the translation catalog for the tool's PO and XLIFF exchange, and turns a catalog back
 * into a language file. TemplateCatalog lists every window entry, then every designed constant.
 * CatalogOfTranslations relies on that order when it walks the template beside a reading's
 * sections, then appends what the reading holds that the program lacks. CatalogOfExchangedUnits
 * checks and normalises keys read from an exchange file. LanguageFileOfCatalog then writes the
 * translated units back as the program's text, which Utf16LeWithMark encodes.
 */
#include "catalog.h"

#include "base/ascii.h"
#include "base/integer.h"
#include "base/text.h"
#include "l10n/reader/constants_stream.h"
#include "l10n/reader/language_file_template.h"
#include "language_tags.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool IsListEntry(const TDKLangEntry& entry)
{
    return entry.property == "Items";
}

// A list's lines each end in a break; the last adds no line, so the unit leaves it out.
std::u16string UnitText(std::u16string_view text, bool list)
{
    // For example, a list text "x\r\ny\r\n" becomes "x\ny", while a plain text keeps its trailing
    // LF.
    std::u16string unit = WithLfBreaks(text);
    if (list && unit.ends_with(u'\n'))
        unit.pop_back();
    return unit;
}

// The note reads like "Main.Caption", using the window's section name when the entry names no
// component; both hints may be appended.
std::u16string NoteOf(const TDKLangData& window, const TDKLangEntry& entry)
{
    std::u16string note =
        Latin1ToText(entry.component.empty() ? window.sectionName : entry.component) + u"." +
        Latin1ToText(entry.property);
    if (IsListEntry(entry))
        note += u": one line per item";
    if (entry.designedText.find(u'&') != std::u16string::npos)
        note += u". \"&\" marks the access key: the letter after it is underlined";
    return note;
}

// Only ASCII letters and '_' may start the name, and digits may follow, so "_a1" passes and "1a"
// fails.
bool IsIdentifier(std::u16string_view name)
{
    const auto letter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    return !name.empty() && letter(name[0]) &&
           std::all_of(name.begin() + 1, name.end(),
                       [&](char16_t c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

// A positive entry number written in decimal digits.
std::optional<std::int32_t> EntryNumber(std::u16string_view name)
{
    // At most ten digits keeps the int64 sum below 10^10, so it cannot overflow before the range
    // check; "007" gives 7 and "0" is refused.
    if (name.empty() || name.size() > 10 ||
        !std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (const char16_t c : name)
        value = value * 10 + (c - u'0');
    if (value < 1 || value > INT32_MAX)
        return std::nullopt;
    return std::int32_t(value);
}

// A name a section head can give back: trimming and line breaks would change it, and a NUL
// would end the file's text.
bool IsSectionName(std::u16string_view name)
{
    // An empty name passes both checks and is later written as a blank head.
    if (!name.empty() && (name.front() <= 32 || name.back() <= 32))
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](char16_t c) { return c == u'\r' || c == u'\n' || c == 0; });
}

std::string Quoted(std::u16string_view key)
{
    return "\"" + TextToUtf8(key) + "\"";
}

// Sections and constants are found without regard to the case of ASCII letters.
std::u16string FoldedKey(std::u16string_view section, std::u16string_view name)
{
    // The slash keeps "ab"+"1" apart from "a"+"b1"; names never hold a slash, so the key splits
    // back without ambiguity.
    std::u16string key;
    key.reserve(section.size() + 1 + name.size());
    for (const char16_t c : section)
        key += char16_t(AsciiLowerCode(c));
    key += u'/';
    for (const char16_t c : name)
        key += char16_t(AsciiLowerCode(c));
    return key;
}

// Compared with CompareTextAscii, the same test CatalogOfTranslations uses to match a reading's
// constants.
bool IsDesignedConstant(const TDKConstantsTable& constants, std::u16string_view name)
{
    return std::any_of(constants.constants.begin(), constants.constants.end(),
                       [&](const TDKConstant& c) {
                           return CompareTextAscii(std::string_view(c.name), name) == 0;
                       });
}

} // namespace

std::u16string WithLfBreaks(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    // "\r\n" and "\n\r" each count as one break, but "\n\n" counts as two, so "a\r\n\r\nb" becomes
    // "a\n\nb".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            // A pair of different break characters is one break, as the escaping counts it.
            if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') &&
                text[i + 1] != c)
                ++i;
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Units come window by window in entry order, then the constants in table order;
// CatalogOfTranslations depends on exactly this order.
Catalog TemplateCatalog(std::span<const TDKLangData> windows)
{
    Catalog catalog;
    for (const TDKLangData& window : windows)
        for (const TDKLangEntry& entry : window.entries)
            catalog.units.push_back({Latin1ToText(window.sectionName), IntToText(entry.id),
                                     UnitText(entry.designedText, IsListEntry(entry)),
                                     NoteOf(window, entry), std::nullopt, 0});
    // Every constant gets the same note.
    for (const TDKConstant& constant : DesignedConstants().constants)
        catalog.units.push_back({std::u16string(ConstantsSection), Latin1ToText(constant.name),
                                 UnitText(constant.text, false),
                                 u"The caption in front of the version number", std::nullopt, 0});
    return catalog;
}

Catalog CatalogOfTranslations(const TranslationSet& translations,
                              std::span<const TDKLangData> windows)
{
    Catalog catalog = TemplateCatalog(windows);
    catalog.language = translations.Language();
    // Indexes the template in step with the loops below, which visit windows and entries in the
    // order TemplateCatalog pushed them.
    std::size_t unit = 0;
    for (const TDKLangData& window : windows) {
        const TranslationSection* section =
            translations.FindSection(Latin1ToText(window.sectionName));
        for (const TDKLangEntry& entry : window.entries) {
            // The index advances even when the section is absent, so it stays aligned with the
            // template.
            CatalogUnit& translated = catalog.units[unit++];
            if (section == nullptr)
                continue;
            // Only the first entry with the matching number is taken.
            const auto number = std::find_if(
                section->Entries().begin(), section->Entries().end(),
                [&](const TranslationSection::Entry& e) { return e.Number == entry.id; });
            if (number != section->Entries().end()) {
                translated.translation = UnitText(number->Text, IsListEntry(entry));
                // Adding one turns the reading's line into the catalog's count from 1.
                translated.line = number->Line + 1;
            }
        }
    }
    // At this point the units from the index to the end are exactly the designed constants.
    for (; unit < catalog.units.size(); ++unit) {
        CatalogUnit& constant = catalog.units[unit];
        // A constant given more than once keeps the last matching text.
        for (const TranslationSet::Constant& given : translations.Constants())
            if (CompareTextAscii(given.Name, std::u16string_view(constant.name)) == 0) {
                constant.translation = WithLfBreaks(given.Text);
                constant.line = given.Line + 1;
            }
    }

    // Entries whose section or number the program lacks are appended with no designed text and an
    // empty note, keeping the reading's section spelling.
    for (const TranslationSection& section : translations.Sections()) {
        const TDKLangData* window = FindLangData(windows, section.Name());
        for (const TranslationSection::Entry& entry : section.Entries())
            if (window == nullptr || window->FindEntry(entry.Number) == nullptr)
                catalog.units.push_back({std::u16string(section.Name()), IntToText(entry.Number),
                                         std::nullopt, u"", WithLfBreaks(entry.Text),
                                         entry.Line + 1});
    }
    // Reading constants unknown to the program are appended after the unknown entries.
    const TDKConstantsTable designed = DesignedConstants();
    for (const TranslationSet::Constant& constant : translations.Constants())
        if (!IsDesignedConstant(designed, constant.Name))
            catalog.units.push_back({std::u16string(ConstantsSection),
                                     std::u16string(constant.Name), std::nullopt, u"",
                                     WithLfBreaks(constant.Text), constant.Line + 1});
    return catalog;
}

Catalog CatalogOfExchangedUnits(std::span<const ExchangedUnit> units,
                                std::span<const TDKLangData> windows)
{
    const TDKConstantsTable designed = DesignedConstants();
    Catalog catalog;
    // Maps each accepted key to the line that first gave it, for the duplicate message.
    std::unordered_map<std::u16string, std::size_t> lines; // by folded key
    for (const ExchangedUnit& unit : units) {
        // The last slash splits the key, so a section name may itself contain '/'.
        const std::size_t slash = unit.key.rfind(u'/');
        if (slash == std::u16string::npos)
            throw ExchangeError(unit.line, "unknown key " + Quoted(unit.key) +
                                               ": keys are SECTION/NUMBER or $CONSTANTS/NAME");
        std::u16string section = unit.key.substr(0, slash);
        std::u16string name = unit.key.substr(slash + 1);
        bool known;
        if (CompareTextAscii(std::u16string_view(section), ConstantsSection) == 0) {
            if (!IsIdentifier(name))
                throw ExchangeError(unit.line, "unknown key " + Quoted(unit.key) +
                                                   ": a constant's name is an identifier");
            // Any case of "$constants" is normalised to the canonical section name.
            section = ConstantsSection;
            known = IsDesignedConstant(designed, name);
        } else {
            const auto number = EntryNumber(name);
            if (!number || !IsSectionName(section))
                throw ExchangeError(unit.line,
                                    "unknown key " + Quoted(unit.key) +
                                        ": an entry's key is its section and a number from 1");
            // Rewriting the number drops leading zeros, so "Main/07" and "Main/7" become the same
            // key.
            name = IntToText(*number);
            const TDKLangData* window = FindLangData(windows, section);
            known = window != nullptr && window->FindEntry(*number) != nullptr;
            // A known window's own spelling replaces the file's, so case differences do not split
            // a section; an unknown section keeps the file's spelling.
            if (window != nullptr)
                section = Latin1ToText(window->sectionName);
        }
        // A left-over unit for a text the program has is an old translation and is dropped
        // silently.
        if (unit.leftOver && known)
            continue;
        if (!known && !unit.leftOver)
            throw ExchangeError(unit.line, "unknown key " + Quoted(unit.key) +
                                               ": the program has no such text (kvintor-lng pot "
                                               "lists every key)");
        // The duplicate test runs only on units that survive the checks above, and compares keys
        // by folded case.
        const auto [earlier, first] = lines.emplace(FoldedKey(section, name), unit.line);
        if (!first)
            throw ExchangeError(unit.line, "key " + Quoted(unit.key) +
                                               " given twice, first on line " +
                                               std::to_string(earlier->second));
        catalog.units.push_back({section, name, std::nullopt, u"", unit.text, unit.line});
    }
    return catalog;
}

// The given identifier always wins. The exact one is used only if nonzero and the tag is empty or
// TagAdmits it. Otherwise the tag is mapped by LanguageOfTag.
LANGID ExchangedLanguage(std::optional<LANGID> given, std::string_view tag,
                         std::optional<LANGID> exact, std::size_t line)
{
    if (given)
        return *given;
    if (exact && *exact != 0 && (tag.empty() || TagAdmits(tag, *exact)))
        return *exact;
    if (!tag.empty()) {
        if (const auto language = LanguageOfTag(tag))
            return *language;
        throw ExchangeError(line, "the language \"" + std::string(tag) +
                                      "\" has no LANGID that kvintor-lng knows: give it with "
                                      "--langid N");
    }
    throw ExchangeError(line, "no language is given, so the file has no LANGID: set the "
                              "language, or give it with --langid N");
}

// Units without a translation are skipped, so a section none of whose units is translated gets no
// head.
std::u16string LanguageFileOfCatalog(const Catalog& catalog, LANGID language)
{
    std::u16string file = u"LANGID=" + IntToText(language) + u"\r\n";
    const auto translated = [](const CatalogUnit& unit) { return unit.translation.has_value(); };
    // Only called for translated units, so dereferencing the translation is valid.
    const auto line = [&](const CatalogUnit& unit) {
        file += unit.name + u"=" + EscapeLanguageFileText(*unit.translation) + u"\r\n";
    };
    // Each section's units in the order of the section's first unit.
    std::vector<std::vector<const CatalogUnit*>> sections;
    // Sections are grouped by folded name, so "Main" and "MAIN" share one head spelled as the
    // first unit spells it; units of a section that appear apart in the catalog are gathered under
    // that head.
    std::unordered_map<std::u16string, std::size_t> sectionIndex; // by folded name
    for (const CatalogUnit& unit : catalog.units) {
        if (!translated(unit) || unit.section == ConstantsSection)
            continue;
        // FoldedKey with an empty name yields "main/" for "Main", used only as a grouping key.
        const auto [at, added] =
            sectionIndex.emplace(FoldedKey(unit.section, u""), sections.size());
        if (added)
            sections.emplace_back();
        sections[at->second].push_back(&unit);
    }
    for (const auto& section : sections) {
        // A head needs three characters; an empty name is written as the trimmed blank.
        const std::u16string& name = section.front()->section;
        file += u"\r\n[" + (name.empty() ? u" " : name) + u"]\r\n";
        for (const CatalogUnit* unit : section)
            line(*unit);
    }
    // The constants head is written only if some constant is translated, and always after the
    // window sections.
    if (std::any_of(catalog.units.begin(), catalog.units.end(), [&](const CatalogUnit& unit) {
            return translated(unit) && unit.section == ConstantsSection;
        })) {
        file += u"\r\n[$CONSTANTS]\r\n";
        for (const CatalogUnit& unit : catalog.units)
            if (translated(unit) && unit.section == ConstantsSection)
                line(unit);
    }
    return file;
}

// Each code unit is written low byte first, so u'A' becomes 41 00; surrogate pairs pass through as
// their two units.
std::string Utf16LeWithMark(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * text.size());
    for (const char16_t c : text) {
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
    }
    return bytes;
}
