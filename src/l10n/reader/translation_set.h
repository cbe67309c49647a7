#pragma once

// What one language file gives when it is read whole. Texts are UTF-16 views into the set's own
// buffer: they live as long as any copy of the set does.

#include "platform/langid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One window section: entry numbers to texts, the texts unescaped.
class TranslationSection
{
public:
    struct Entry
    {
        std::int32_t Number;
        std::u16string_view Text;
        std::size_t Line; // index of the line that gave it, counted from 0
    };

    // As the section's first head spells it.
    std::u16string_view Name() const { return name_; }
    // In ascending order of their numbers, each number once.
    std::span<const Entry> Entries() const { return entries_; }
    std::optional<std::u16string_view> FindEntry(std::int32_t number) const;

private:
    friend class TranslationSetBuilder;
    std::u16string_view name_;
    std::vector<Entry> entries_;
};

class TranslationSet
{
public:
    struct HeaderKey
    {
        std::u16string_view Name;  // as the key was first written
        std::u16string_view Value; // the last value, literal
    };
    struct Constant
    {
        std::u16string_view Name;
        std::u16string_view Text; // unescaped
        std::size_t Line;
    };

    // The empty set: no language, no keys, constants or sections.
    TranslationSet() = default;

    // The header's LANGID cut to its lower 16 bits; none when the header has no LANGID, when its
    // value does not read as an integer, or when the lower 16 bits are 0.
    std::optional<LANGID> Language() const { return language_; }
    // The header keys in the order they were first set.
    std::span<const HeaderKey> HeaderKeys() const { return headerKeys_; }

    // In the order of the file.
    std::span<const Constant> Constants() const { return constants_; }
    // Names compared without regard to the case of ASCII letters; the 8-bit form takes the name
    // as Latin-1, which is exact for the identifiers constants have.
    std::optional<std::u16string_view> FindConstant(std::u16string_view name) const;
    std::optional<std::u16string_view> FindConstant(std::string_view name) const;

    // In the order of their first heads.
    std::span<const TranslationSection> Sections() const { return sections_; }
    // Names compared without regard to the case of ASCII letters; nullptr when the file has none.
    const TranslationSection* FindSection(std::u16string_view name) const;

private:
    friend class TranslationSetBuilder;
    std::shared_ptr<const char16_t[]> text_;
    std::optional<LANGID> language_;
    std::vector<HeaderKey> headerKeys_;
    std::vector<Constant> constants_;
    std::vector<std::uint32_t> constantsByName_;
    std::vector<TranslationSection> sections_;
    std::vector<std::uint32_t> sectionsByName_;
};
