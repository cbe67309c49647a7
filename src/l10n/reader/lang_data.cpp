/*
 * Both lookups scan linearly and return the first match or nullptr: FindEntry by exact entry
 * number, FindLangData by section name with ASCII case ignored, so a later duplicate is never
 * found.
 */
#include "l10n/reader/lang_data.h"

#include "base/ascii.h"

#include <algorithm>

const TDKLangEntry* TDKLangData::FindEntry(std::int32_t id) const
{
    const auto found = std::ranges::find(entries, id, &TDKLangEntry::id);
    return found == entries.end() ? nullptr : &*found;
}

const TDKLangData* FindLangData(std::span<const TDKLangData> tables,
                                std::u16string_view sectionName)
{
    for (const TDKLangData& table : tables)
        if (SameTextAscii(table.sectionName, sectionName))
            return &table;
    return nullptr;
}
