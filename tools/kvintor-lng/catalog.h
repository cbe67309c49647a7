#pragma once

// The texts of a language file as translation tools see them: one unit per window entry and per
// constant, keyed "SECTION/NUMBER" and "$CONSTANTS/NAME", beside the program's designed text.
// Line breaks are LF inside a unit, as PO and XLIFF write them; a list's lines are joined by
// them with no break after the last.

#include "l10n/reader/lang_data.h"
#include "l10n/reader/translation_set.h"
#include "platform/langid.h"

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr std::u16string_view ConstantsSection = u"$CONSTANTS";

struct CatalogUnit
{
    std::u16string section; // the window's name, or ConstantsSection
    std::u16string name;    // the entry number in decimal, or the constant's name
    // The program's own text and what a translator should know of it; none for a text the
    // program does not have, which a file may hold and the program ignores.
    std::optional<std::u16string> designed;
    std::u16string note;
    std::optional<std::u16string> translation; // none: not translated
    std::size_t line = 0;                      // where the file gave it, counted from 1; 0 none

    std::u16string Key() const { return section + u"/" + name; }
};

struct Catalog
{
    std::optional<LANGID> language;
    std::vector<CatalogUnit> units;
};

// A malformed exchange file: the message, and the line it concerns (counted from 1; 0 for the
// file as a whole).
class ExchangeError : public std::runtime_error
{
public:
    ExchangeError(std::size_t line, const std::string& message)
        : std::runtime_error(message), line_(line)
    {}
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

// Every text the windows' tables and the constants table translate, untranslated.
Catalog TemplateCatalog(std::span<const TDKLangData> windows);

// The template with a reading's translations, followed by whatever the reading gives that the
// program lacks (designed none), in the reading's order.
Catalog CatalogOfTranslations(const TranslationSet& translations,
                              std::span<const TDKLangData> windows);

// One unit as an exchange file gives it, before it is checked against the program.
struct ExchangedUnit
{
    std::u16string key;
    std::u16string text; // LF line breaks
    std::size_t line;
    // Kept aside by the file: an obsolete PO entry, an XLIFF unit not to translate. Such a unit
    // goes back into the language file only when the program lacks its key, as a leftover the
    // file had held; one that the program has is an old translation and is left out.
    bool leftOver = false;
};

// Checks each unit's key against the program's tables and builds the language file's catalog:
// raises ExchangeError for a key the program does not have (unless left over), one that no
// language file can hold, or a key given twice.
Catalog CatalogOfExchangedUnits(std::span<const ExchangedUnit> units,
                                std::span<const TDKLangData> windows);

// The language an exchange file names: the identifier given on the command line, else the
// exact identifier the file carries when its tag still names that language (or it has no tag),
// else the tag's. Raises ExchangeError at `line` when there is none.
LANGID ExchangedLanguage(std::optional<LANGID> given, std::string_view tag,
                         std::optional<LANGID> exact, std::size_t line);

// The language file of the translated units: LANGID, then each section in the order of its
// first unit, then the constants; texts escaped as a file written for the program escapes them.
// Lines end in CR LF.
std::u16string LanguageFileOfCatalog(const Catalog& catalog, LANGID language);

// UTF-16 little-endian with the mark FF FE.
std::string Utf16LeWithMark(std::u16string_view text);

// Text with every line break (CR LF, LF CR, a lone CR or LF) as one LF.
std::u16string WithLfBreaks(std::u16string_view text);
