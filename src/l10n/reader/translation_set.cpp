/*
 * Looks up constants, sections and section entries by binary search. Entries are searched directly
 * by number. Constants and sections are searched through index vectors that hold item positions in
 * name order, compared with CompareTextAscii. Those index vectors must be ordered by that same
 * comparison, or lookups miss names that exist.
 */
#include "l10n/reader/translation_set.h"

#include "base/ascii.h"

#include <algorithm>

namespace {

// The item of that name through the index of the items sorted by name.
template <typename Item, typename Char, typename NameOf>
const Item* FindByName(const std::vector<Item>& items, const std::vector<std::uint32_t>& byName,
                       std::basic_string_view<Char> name, NameOf nameOf)
{
    // lower_bound returns the first index whose item's name is not less than the sought one. The
    // comparator takes the index first and the name second, as lower_bound requires.
    const auto found = std::lower_bound(byName.begin(), byName.end(), name,
                                        [&](std::uint32_t i, std::basic_string_view<Char> n) {
                                            return CompareTextAscii(nameOf(items[i]), n) < 0;
                                        });
    // Either running off the end or landing on a different name means no match. For example,
    // seeking "B" among "A" and "C" stops at "C" and returns nullptr.
    if (found == byName.end() || CompareTextAscii(nameOf(items[*found]), name) != 0)
        return nullptr;
    return &items[*found];
}

} // namespace

std::optional<std::u16string_view> TranslationSection::FindEntry(std::int32_t number) const
{
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), number,
                         [](const Entry& e, std::int32_t n) { return e.Number < n; });
    if (found == entries_.end() || found->Number != number)
        return std::nullopt;
    return found->Text;
}

std::optional<std::u16string_view> TranslationSet::FindConstant(std::u16string_view name) const
{
    const auto* found =
        FindByName(constants_, constantsByName_, name, [](const Constant& c) { return c.Name; });
    return found ? std::optional(found->Text) : std::nullopt;
}

std::optional<std::u16string_view> TranslationSet::FindConstant(std::string_view name) const
{
    const auto* found =
        FindByName(constants_, constantsByName_, name, [](const Constant& c) { return c.Name; });
    return found ? std::optional(found->Text) : std::nullopt;
}

const TranslationSection* TranslationSet::FindSection(std::u16string_view name) const
{
    return FindByName(sections_, sectionsByName_, name,
                      [](const TranslationSection& s) { return s.Name(); });
}
