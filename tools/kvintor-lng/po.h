#pragma once

// GNU gettext PO files (UTF-8): a catalog written as one, and a translated one read back.

#include "catalog.h"

#include <string>
#include <string_view>

// A template (POT): the program's texts with empty translations, for msginit or msgmerge.
std::string PoTemplate(const Catalog& catalog, std::string_view version);

// A PO file of a language file's catalog: Language from its LANGID, the exact LANGID as the
// header field X-LANGID. What the program lacks is written as obsolete entries.
std::string PoFile(const Catalog& catalog, std::string_view version);

// The units a PO file translates: untranslated and fuzzy entries are left out. Raises
// ExchangeError for a file that is not UTF-8 or not PO.
struct PoUnits
{
    std::vector<ExchangedUnit> units;
    std::string languageTag;             // the header's Language
    std::optional<LANGID> exactLanguage; // the header's X-LANGID
    std::size_t headerLine = 0;
};
PoUnits ReadPoUnits(std::string_view bytes);
