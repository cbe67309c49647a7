#pragma once

// A language file through PO and through XLIFF and back must read as it did: the same language,
// constants and window entries. Shared by the corpus test and the fuzz target.

#include "base/ascii.h"
#include "base/text.h"
#include "catalog.h"
#include "l10n/reader/language_file.h"
#include "po.h"
#include "xliff.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace exchange_round_trip {

using Failure = std::optional<std::string>;

// What the program takes from a reading. Line breaks are compared as breaks, since a file
// written for the program writes each as "\n" (CR LF); a list's final break adds no line; names
// match without regard to ASCII case; sections and constants are found by name, so their order
// and a section without entries change nothing.
inline std::u16string Reading(const TranslationSet& set, std::span<const TDKLangData> windows)
{
    std::u16string out;
    const auto add = [&out](std::u16string_view text) {
        out += text;
        out += u'\0';
    };
    const auto folded = [](std::u16string_view name) {
        std::u16string lower;
        for (const char16_t c : name)
            lower += char16_t(AsciiLowerCode(c));
        return lower;
    };
    add(set.Language() ? IntToText(*set.Language()) : u"none");
    std::vector<std::u16string> constants;
    for (const auto& constant : set.Constants())
        constants.push_back(folded(constant.Name) + u'\0' + WithLfBreaks(constant.Text) + u'\0');
    std::sort(constants.begin(), constants.end());
    for (const std::u16string& constant : constants)
        out += constant;
    const std::u16string head = out;
    std::vector<std::u16string> sections;
    for (const auto& section : set.Sections()) {
        if (section.Entries().empty())
            continue;
        out.clear();
        add(folded(section.Name()));
        const TDKLangData* window = FindLangData(windows, section.Name());
        for (const auto& entry : section.Entries()) {
            std::u16string text = WithLfBreaks(entry.Text);
            const TDKLangEntry* designed = window ? window->FindEntry(entry.Number) : nullptr;
            if (designed && designed->property == "Items" && text.ends_with(u'\n'))
                text.pop_back();
            add(IntToText(entry.Number));
            add(text);
        }
        sections.push_back(out);
    }
    std::sort(sections.begin(), sections.end());
    out = head;
    for (const std::u16string& section : sections)
        out += section;
    return out;
}

// PO and XLIFF of a well-formed file with a language, each read back and written as a language
// file. A file that PO refuses (a lone surrogate, which UTF-8 cannot hold) is no failure: the
// refusal is an error message of its own.
inline Failure CheckRoundTrips(std::string_view bytes, std::span<const TDKLangData> windows)
{
    std::optional<TranslationSet> original;
    try {
        original = ParseLanguageFile(bytes);
    } catch (const EDKLangError&) {
        return std::nullopt;
    }
    if (!original->Language())
        return std::nullopt;
    const Catalog catalog = CatalogOfTranslations(*original, windows);
    const std::u16string expected = Reading(*original, windows);
    const auto compare = [&](const char* format, const auto& units) -> Failure {
        const Catalog back = CatalogOfExchangedUnits(units.units, windows);
        const LANGID language =
            ExchangedLanguage(std::nullopt, units.languageTag, units.exactLanguage, 0);
        const std::string file = Utf16LeWithMark(LanguageFileOfCatalog(back, language));
        if (Reading(ParseLanguageFile(file), windows) != expected)
            return std::string("the file read back from ") + format + " reads differently";
        return std::nullopt;
    };
    try {
        std::string po;
        try {
            po = PoFile(catalog, "0");
        } catch (const ExchangeError&) {
        }
        if (!po.empty())
            if (auto failure = compare("PO", ReadPoUnits(po)))
                return failure;
        if (auto failure = compare("XLIFF", ReadXliffUnits(XliffFile(catalog))))
            return failure;
    } catch (const ExchangeError& error) {
        return "what was written is refused on line " + std::to_string(error.Line()) + ": " +
               error.what();
    } catch (const EDKLangError& error) {
        return "the file written back is malformed: " + TextToUtf8(error.Message());
    }
    return std::nullopt;
}

// Arbitrary bytes read as a PO and as an XLIFF file, as a stranger may hand one over: either an
// ExchangeError or a language file that reads without an error.
inline Failure CheckExchangeReaders(std::string_view bytes, std::span<const TDKLangData> windows)
{
    const auto check = [&](const char* format, auto read) -> Failure {
        try {
            const auto units = read(bytes);
            const Catalog catalog = CatalogOfExchangedUnits(units.units, windows);
            (void)ParseLanguageFile(Utf16LeWithMark(LanguageFileOfCatalog(catalog, 1033)));
        } catch (const ExchangeError&) {
        } catch (const EDKLangError& error) {
            return std::string("the language file written from ") + format +
                   " is malformed: " + TextToUtf8(error.Message());
        }
        return std::nullopt;
    };
    if (auto failure = check("PO", ReadPoUnits))
        return failure;
    return check("XLIFF", ReadXliffUnits);
}

} // namespace exchange_round_trip
