#include "l10n/language_controller.h"

#include "forms/forms.h"
#include "l10n/language_manager.h"
#include "l10n/reader/translation_set.h"

#include <algorithm>

namespace {

// A list from a language file keeps at most this many lines. The class list has three, the only
// classes the calculation knows, and its frame has room for about as many rows; sixteen leaves
// room for a translator's slip (a class name broken over two lines) and stays far below what a
// window system can make: every line is a native control, and Windows allows a process 10,000
// windows.
constexpr std::size_t MaxListLines = 16;

// A translated text keeps at most this many UTF-16 units. The longest real caption, a long
// German label, has some sixty; a text of thousands is a slip or a hostile file, and every
// layout and paint of it costs its length.
constexpr std::size_t MaxTextLength = 1024;

// The text cut to MaxTextLength, never inside a surrogate pair.
std::u16string_view CutToMaxLength(std::u16string_view text)
{
    if (text.size() <= MaxTextLength)
        return text;
    const bool pairCut = text[MaxTextLength - 1] >= 0xD800 && text[MaxTextLength - 1] <= 0xDBFF;
    return text.substr(0, pairCut ? MaxTextLength - 1 : MaxTextLength);
}

// The text up to the end of its count-th line.
std::u16string_view FirstLines(std::u16string_view text, std::size_t count)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (--count == 0)
            return text.substr(0, i + 1);
    }
    return text;
}

} // namespace

bool HoldsLetter(std::u16string_view text)
{
    return std::ranges::any_of(text, [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 161;
    });
}

TDKLangData LangDataOf(const TFormDescription& description)
{
    TDKLangData data{.sectionName = description.Name, .entries = {}};
    // In order of entry number, as a language file lists them.
    const auto add = [&](std::int32_t id, std::string_view component, std::string_view property,
                         std::u16string designedText) {
        const auto at = std::ranges::upper_bound(data.entries, id, {}, &TDKLangEntry::id);
        data.entries.insert(at, {id, component, property, std::move(designedText)});
    };
    if (description.LangEntry != 0)
        add(description.LangEntry, "", "Caption", std::u16string(description.Caption));
    for (const TComponentRow& row : description.Components) {
        if (row.LangEntry != 0)
            add(row.LangEntry, row.Name, "Caption", std::u16string(row.Text));
        if (row.ItemsLangEntry != 0)
            add(row.ItemsLangEntry, row.Name, "Items",
                LinesToText({row.Items.begin(), row.Items.end()}));
    }
    return data;
}

TDKLanguageController::TDKLanguageController(TComponent* owner, const TDKLangData& langData)
    : TComponent(owner), langData_(langData)
{
    LangManager().AddWindow(*this);
}

TDKLanguageController::~TDKLanguageController()
{
    if (TDKLanguageManager* manager = LangManagerIfCreated())
        manager->RemoveWindow(*this);
}

std::u16string TDKLanguageController::SectionName() const
{
    return std::u16string(langData_.sectionName.begin(), langData_.sectionName.end());
}

void TDKLanguageController::Loaded()
{
    TComponent* window = Owner();
    entries_.clear();
    for (const TDKLangEntry& entry : langData_.entries) {
        TComponent* component =
            entry.component.empty() ? window : window->FindComponent(entry.component);
        if (component == nullptr)
            continue;
        const std::optional<std::u16string> text = component->GetTextProperty(entry.property);
        if (!text)
            continue;
        entries_.push_back({&entry, component, HoldsLetter(*text) ? *text : std::u16string()});
    }
    LangManager().TranslateNewWindow(*this);
}

void TDKLanguageController::Translate(const TranslationSection* section)
{
    for (const BoundEntry& bound : entries_) {
        const std::optional<std::u16string_view> text =
            section ? section->FindEntry(bound.entry->id) : std::nullopt;
        if (!text) {
            bound.component->SetTextProperty(bound.entry->property, bound.designedText);
            continue;
        }
        const bool list = bound.entry->property == "Items";
        bound.component->SetTextProperty(
            bound.entry->property, CutToMaxLength(list ? FirstLines(*text, MaxListLines) : *text));
    }
}

void TDKLanguageController::LanguageChanged()
{
    // A failing handler is reported and leaves the other windows' handlers to run.
    if (OnLanguageChanged)
        Dispatch([this] { OnLanguageChanged(this); });
}
