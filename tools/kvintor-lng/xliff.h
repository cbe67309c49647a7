#pragma once

// XLIFF 1.2 files: a catalog written as one, and a translated one read back.

#include "catalog.h"

#include <string>
#include <string_view>

// One file element, source language Czech; target-language from the catalog's LANGID, which the
// attribute lng:langid also carries exactly. Units the program lacks are marked translate="no".
// Each unit's key is its id and its gettext context.
std::string XliffFile(const Catalog& catalog);

struct XliffUnits
{
    std::vector<ExchangedUnit> units;
    std::string languageTag;             // target-language
    std::optional<LANGID> exactLanguage; // lng:langid
    std::size_t fileLine = 0;
};

// The translated units of the first file element: a unit without a target, with an empty one
// that no state calls translated, or in a state that still needs work, is left out. A unit's key
// is its id, or failing that its resname or the resname of its group, as other tools write them.
XliffUnits ReadXliffUnits(std::string_view bytes);
