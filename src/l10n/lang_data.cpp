/*
 * Holds the built-in translation tables of two windows: each entry ties an entry number to a
 * component name (empty for the window itself), a property and its designed text. FindEntry looks
 * up an entry by number, AllLangData lists both tables, and FindLangData picks a table by section
 * name, giving nullptr when none matches.
 */
#include "l10n/lang_data.h"

#include "base/ascii.h"

#include <algorithm>
#include <array>

namespace {

// Entry numbers run from 1 without gaps; the Items entry holds its list as lines, each ended by CR
// LF.
constexpr std::array KvintorFormEntries{
    TDKLangEntry{1, "", "Caption", u"Kvintor Calculator"},
    TDKLangEntry{2, "TCislo", "Caption", u"Číslo animace :"},
    TDKLangEntry{3, "TPrvni", "Caption", u"První pozice animace :"},
    TDKLangEntry{4, "TPosledni", "Caption", u"Poslední pozice animace :"},
    TDKLangEntry{5, "RTyp", "Caption", u" Typ animace : "},
    TDKLangEntry{6, "RTyp", "Items", u"High Detail\r\nLow Detail\r\nHuman and Equipment\r\n"},
    TDKLangEntry{7, "MSoubor", "Caption", u"Soubor"},
    TDKLangEntry{8, "MKonec", "Caption", u"Konec"},
    TDKLangEntry{9, "MInfo", "Caption", u"Info"},
    TDKLangEntry{10, "Jazyk1", "Caption", u"Jazyk"},
    TDKLangEntry{11, "LangCZ", "Caption", u"Čeština"},
    TDKLangEntry{12, "LangENG", "Caption", u"English"},
};

constexpr std::array InfoFormEntries{
    TDKLangEntry{1, "", "Caption", u"Informace o programu"},
    TDKLangEntry{2, "TextCopy", "Caption", u"Kvintor Calculator"},
    TDKLangEntry{3, "VypisVerze", "Caption", u"Verze"},
    TDKLangEntry{4, "Copyright", "Caption", u"Copyright (c) 2026 Kvintor"},
    TDKLangEntry{5, "OTormelin", "Caption", u"kvintor.example.org"},
    TDKLangEntry{6, "OBrasko", "Caption", u"animace.example.net"},
    TDKLangEntry{7, "TlacitkoOK", "Caption", u"Ok"},
};

} // namespace

const TDKLangData KvintorFormLangData{"KvintorForm", KvintorFormEntries};
const TDKLangData InfoFormLangData{"InfoForm", InfoFormEntries};

const TDKLangEntry* TDKLangData::FindEntry(std::int32_t id) const
{
    // A linear search, since the tables hold twelve and seven entries; with a repeated id, the
    // first one wins.
    const auto found = std::ranges::find(entries, id, &TDKLangEntry::id);
    return found == entries.end() ? nullptr : &*found;
}

std::span<const TDKLangData* const> AllLangData()
{
    // Static, so the span returned below stays valid after the call.
    static constexpr std::array<const TDKLangData*, 2> tables{&KvintorFormLangData,
                                                              &InfoFormLangData};
    return tables;
}

const TDKLangData* FindLangData(std::u16string_view sectionName)
{
    // Tables are tried in order, and the first whose name SameTextAscii matches is returned.
    for (const TDKLangData* table : AllLangData())
        if (SameTextAscii(table->sectionName, sectionName))
            return table;
    return nullptr;
}
