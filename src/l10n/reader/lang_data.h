#pragma once

// The windows' tables of translatable entries. Each window class has one table, taken from the
// entry numbers of its description; its section name is the window's designed name, so every
// instance of a window (also one renamed "%s_%d" because another bears the name) is translated
// from the same section of a language file.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TDKLangEntry
{
    std::int32_t id;            // entry number in the language file's section
    std::string_view component; // component name; empty for the window itself
    std::string_view property;  // "Caption" or "Items"
    // As the window's description holds it; a list's lines each end in CR LF.
    std::u16string designedText;
};

struct TDKLangData
{
    std::string_view sectionName;
    std::vector<TDKLangEntry> entries; // by entry number

    const TDKLangEntry* FindEntry(std::int32_t id) const;
};

// The table of that section name (ASCII letters compared without case), or nullptr.
const TDKLangData* FindLangData(std::span<const TDKLangData> tables,
                                std::u16string_view sectionName);
