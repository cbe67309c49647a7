#pragma once

// The one interpreter of a language file's lines, behind both readings: the header reading,
// which takes the header alone and may be fed the text as it comes, and the whole reading, which
// hands every line from the first section head on to the reader of the sections. The rules of
// the header are written here and nowhere else.

#include "base/ascii.h"
#include "l10n/reader/line_syntax.h"
#include "platform/langid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace line_syntax {

enum class Reading { HeaderOnly, Whole };

// The header's keys in the order they were first set, each with its value. Text holds a name or
// value: a view into the reading's own text.
class HeaderKeys
{
public:
    using Text = std::u16string_view;
    static constexpr bool KeepsNames = true;

    // Sets the value of the key of that name (ASCII case ignored), added at the end if it is not
    // there.
    void Assign(Text name, Text value)
    {
        const auto [found, added] = index_.try_emplace(FoldAsciiCase(name), slots_.size());
        if (added)
            slots_.push_back({name, value});
        else
            slots_[found->second].value = value;
    }

    void Remove(Text name)
    {
        if (const auto found = index_.find(FoldAsciiCase(name)); found != index_.end()) {
            slots_[found->second].removed = true;
            index_.erase(found);
        }
    }

    std::optional<Text> Value(std::u16string_view name) const
    {
        const auto found = index_.find(FoldAsciiCase(name));
        return found == index_.end() ? std::nullopt : std::optional(slots_[found->second].value);
    }

    // visit(name, value) for each key in the order it was first set.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (const Slot& slot : slots_)
            if (!slot.removed)
                visit(slot.name, slot.value);
    }

private:
    struct Slot
    {
        Text name;
        Text value;
        bool removed = false;
    };
    std::vector<Slot> slots_;
    std::unordered_map<std::u16string, std::size_t> index_;
};

// What a header reading keeps: the value of the one key it is asked for, LANGID, copied out, as
// the text it reads moves while it grows.
class LanguageKey
{
public:
    using Text = std::u16string;
    static constexpr bool KeepsNames = false;

    void Assign(Text value) { value_ = std::move(value); }
    void Remove() { value_.reset(); }
    std::optional<std::u16string_view> Value(std::u16string_view) const { return value_; }

private:
    std::optional<std::u16string> value_;
};

// Source gives the header's names and values as Keys::Text (its Literal). In a whole reading,
// Body(kind, name, value, index) takes every line from the first section head on and returns
// false to stop; a header reading keeps only the LANGID key, the one that it is asked for.
template <typename Source, typename Keys, typename Body> class FileInterpreter
{
public:
    FileInterpreter(Reading reading, Source& source, Body body)
        : reading_(reading), source_(source), body_(std::move(body))
    {}

    // Takes the whole lines of text from where the last call stopped; text holds all that has
    // come so far, and complete says that no more will. False once the reading has ended.
    template <typename Char> bool Take(View<Char> text, bool complete)
    {
        if (inHeader_) {
            at_ = TakeLines(text, at_, complete,
                            [this](LineKind kind, View<Char> name, View<Char> value, std::size_t) {
                                return TakeHeaderLine(kind, name, value);
                            });
            // The first valid head begins the sections: the body goes on from that line.
            if (atSections_) {
                inHeader_ = false;
                at_.finished = false;
            }
        }
        if (!inHeader_)
            at_ = TakeLines(text, at_, complete, body_);
        return !at_.finished;
    }

    const Keys& Header() const { return keys_; }

    // The header's last LANGID value cut to its lower 16 bits; none when there is none, when it
    // does not read as an integer, or when the lower 16 bits are 0.
    std::optional<LANGID> Language() const { return LanguageOfValue(keys_.Value(u"langid")); }

private:
    template <typename Char> bool TakeHeaderLine(LineKind kind, View<Char> name, View<Char> value)
    {
        switch (kind) {
        case LineKind::Ignored:
            return true;
        case LineKind::InvalidHead:
            // A header reading stops at any line that begins with "["; in a whole reading the
            // header lasts until the first valid head.
            return reading_ == Reading::Whole;
        case LineKind::Head:
            atSections_ = reading_ == Reading::Whole;
            return false;
        case LineKind::Entry:
            if (reading_ == Reading::HeaderOnly && !SameTextAscii(name, std::string_view("LANGID")))
                return true;
            // A later key of the same name replaces the value, and an empty value removes the key.
            if constexpr (Keys::KeepsNames) {
                // The name first: a source may store its texts in the order they are taken.
                const auto key = source_.Literal(name);
                const auto text = source_.Literal(value);
                if (value.empty())
                    keys_.Remove(key);
                else
                    keys_.Assign(key, text);
            } else if (value.empty()) {
                keys_.Remove();
            } else {
                keys_.Assign(source_.Literal(value));
            }
            return true;
        }
        return true;
    }

    const Reading reading_;
    Source& source_;
    Body body_;
    Keys keys_;
    LinePosition at_;
    bool inHeader_ = true;
    bool atSections_ = false;
};

// A header reading's source where the text moves as it grows: names and values copied out.
struct OwnedHeaderText
{
    template <typename Char> std::u16string Literal(View<Char> text)
    {
        return std::u16string(text.begin(), text.end());
    }
};

// The header reading, of text that comes as it is read or of all of it at once.
class HeaderReading
{
public:
    HeaderReading() = default;
    HeaderReading(const HeaderReading&) = delete;
    HeaderReading& operator=(const HeaderReading&) = delete;

    // Takes the lines of text read so far; false once the header has ended.
    template <typename Char> bool Take(View<Char> text, bool complete)
    {
        return interpreter_.Take(text, complete);
    }

    std::optional<LANGID> Language() const { return interpreter_.Language(); }

private:
    struct NoBody
    {
        template <typename Char> bool operator()(LineKind, View<Char>, View<Char>, std::size_t)
        {
            return false;
        }
    };
    OwnedHeaderText text_;
    FileInterpreter<OwnedHeaderText, LanguageKey, NoBody> interpreter_{Reading::HeaderOnly, text_,
                                                                       NoBody{}};
};

} // namespace line_syntax
