/*
 * Keeps a tree of owned components. Constructing a component appends it to its owner's list.
 * Destroying one first frees its own components, the last created first, and then it leaves its
 * owner's list. The file also holds the base kind's empty description and property defaults, and
 * converts between line lists and CR LF text.
 */
#include "forms/classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // Children go first, so none of them outlives this component while still naming it as owner.
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Leaving the list first keeps the owner consistent while the component is freed.
        components_.pop_back();
        // With its owner cleared, the child's destructor skips erasing itself from this list,
        // which has already dropped it.
        last->owner_ = nullptr;
        delete last;
    }
}

void TComponent::SetName(std::string_view name)
{
    name_ = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    // Only direct components are searched; when names repeat, the earliest created wins.
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](TComponent* c) { return SameTextAscii(c->Name(), name); });
    return found == components_.end() ? nullptr : *found;
}

// The base kind reads no settings and has no text properties; overriding kinds fall back to these
// for names they don't know.
void TComponent::ReadDescription(const TComponentRow&, TForm&) {}

std::optional<std::u16string> TComponent::GetTextProperty(std::string_view) const
{
    return std::nullopt;
}

bool TComponent::SetTextProperty(std::string_view, std::u16string_view)
{
    return false;
}

std::u16string LinesToText(const std::vector<std::u16string>& lines)
{
    std::u16string text;
    for (const std::u16string& line : lines)
        text += line + u"\r\n";
    return text;
}

std::vector<std::u16string> TextToLines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    std::u16string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(line);
            line.clear();
            // CR LF counts as one break: "a\r\nb" gives {"a", "b"}, while "a\n\nb" gives {"a", "",
            // "b"}.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Text after the last break is a line of its own; a final break leaves the line empty, so
    // "a\r\n" gives just {"a"}.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
