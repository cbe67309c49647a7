#pragma once

// The syntax of a language file's lines, read by one scanner (TakeLines) that every reading
// drives: the whole reading, the header reading as its bytes come, and the search for the first
// LANGID line that chooses the code page. Each works on 8-bit text (char) or on UTF-16 units.

#include "base/ascii.h"
#include "base/integer.h"
#include "l10n/reader/text_scanners.h"
#include "platform/langid.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace line_syntax {

template <typename Char> using View = std::basic_string_view<Char>;

template <typename Char> constexpr unsigned Code(Char c)
{
    return static_cast<std::make_unsigned_t<Char>>(c);
}

template <typename Char> constexpr bool IsTrimmed(Char c)
{
    return Code(c) <= 32;
}

template <typename Char> View<Char> Trim(View<Char> text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsTrimmed(text[begin]))
        ++begin;
    while (end > begin && IsTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

enum class LineKind { Ignored, Head, InvalidHead, Entry };

// A trimmed line's kind; for an entry line, its name and value, trimmed.
template <typename Char> LineKind Classify(View<Char> line, View<Char>& name, View<Char>& value)
{
    if (line.empty() || line.front() == Char(';'))
        return LineKind::Ignored;
    if (line.front() == Char('[')) {
        if (line.size() < 3 || line.back() != Char(']'))
            return LineKind::InvalidHead;
        name = Trim(line.substr(1, line.size() - 2));
        return LineKind::Head;
    }
    // Names are short: an inline scan costs less than a call to a library search.
    const std::size_t equals =
        std::size_t(std::find(line.begin(), line.end(), Char('=')) - line.begin());
    if (equals == line.size())
        return LineKind::Ignored;
    name = Trim(line.substr(0, equals));
    if (name.empty())
        return LineKind::Ignored;
    value = Trim(line.substr(equals + 1));
    return LineKind::Entry;
}

// Where a pass over the lines stands.
struct LinePosition
{
    std::size_t start = 0; // where the next line begins
    std::size_t index = 0; // its index, counted from 0
    bool finished = false; // the last line was taken, or a handler stopped at the line at start
};

// The one scanner of the line syntax. Takes the whole lines of text from at.start on, trimmed and
// classified, and calls onLine(kind, name, value, index) for each; it returns false to stop. A
// line is whole once a break ends it (CR LF, CR or LF), or once the text ends when complete says
// that no more will come; a CR that ends text still to come waits for its possible LF. Text fed
// in pieces thus gives the same lines as all of it at once.
template <typename Char, typename OnLine>
LinePosition TakeLines(View<Char> text, LinePosition at, bool complete, OnLine onLine)
{
    const Char* const begin = text.data();
    const Char* const end = begin + text.size();
    while (!at.finished) {
        const Char* const lineStart = begin + at.start;
        const Char* p = FindLineBreak(lineStart, end);
        if (!complete && (p == end || (*p == Char('\r') && p + 1 == end)))
            break;
        View<Char> name, value;
        const LineKind kind =
            Classify(Trim(View<Char>(lineStart, std::size_t(p - lineStart))), name, value);
        if (!onLine(kind, name, value, at.index)) {
            at.finished = true;
            break;
        }
        if (p == end) {
            at.start = text.size();
            at.finished = true;
            break;
        }
        ++p;
        if (p[-1] == Char('\r') && p != end && *p == Char('\n'))
            ++p;
        at.start = std::size_t(p - begin);
        ++at.index;
    }
    return at;
}

// All lines of a whole text.
template <typename Char, typename OnLine> void ForEachLine(View<Char> text, OnLine onLine)
{
    TakeLines(text, LinePosition{}, true, onLine);
}

template <typename Char> std::optional<std::int32_t> ReadInteger(View<Char> text)
{
    if constexpr (std::is_same_v<Char, char16_t>) {
        return TryStrToInt(text);
    } else {
        // Bytes at or above 0x80 widen to characters that are no digits, as in any code page.
        const std::u16string wide(text.begin(), text.end());
        return TryStrToInt(wide);
    }
}

inline std::optional<LANGID> LanguageOfValue(std::optional<std::u16string_view> value)
{
    if (!value)
        return std::nullopt;
    const auto integer = TryStrToInt(*value);
    if (!integer || (*integer & 0xFFFF) == 0)
        return std::nullopt;
    return LANGID(*integer & 0xFFFF);
}

template <typename Char> LANGID LanguageOfFirstLangIdLineIn(View<Char> text)
{
    std::optional<std::int32_t> value;
    ForEachLine(text, [&](LineKind kind, View<Char> name, View<Char> entryValue, std::size_t) {
        if (kind != LineKind::Entry || !SameTextAscii(name, std::string_view("LANGID")))
            return true;
        value = ReadInteger(entryValue);
        return false;
    });
    return value ? LANGID(*value & 0xFFFF) : LangEnglish;
}

// The escapes of a value: "\\" a backslash, "\n" CR LF, "\t" a tab, "\NN" the code NN in
// decimal; a lone backslash stands for itself and what follows it is read normally. Reads
// [read, end) and writes the text from write on; copyPlain(from, to, write) writes the text
// between escapes and returns where it ended. No escape is shorter than what it stands for, so
// the writing never overtakes the reading and may overwrite the read text itself.
template <typename Char, typename CopyPlain>
char16_t* Unescape(const Char* read, const Char* const end, char16_t* write, CopyPlain copyPlain)
{
    const auto isDigit = [](Char c) { return c >= Char('0') && c <= Char('9'); };
    for (;;) {
        const Char* const backslash = FindChar(read, end, Char('\\'));
        write = copyPlain(read, backslash, write);
        read = backslash;
        if (read == end)
            return write;
        const std::size_t left = std::size_t(end - read);
        const Char next = left > 1 ? read[1] : Char('\0');
        if (left > 1 && next == Char('\\')) {
            *write++ = u'\\';
            read += 2;
        } else if (left > 1 && next == Char('n')) {
            *write++ = u'\r';
            *write++ = u'\n';
            read += 2;
        } else if (left > 1 && next == Char('t')) {
            *write++ = u'\t';
            read += 2;
        } else if (left > 2 && isDigit(next) && isDigit(read[2])) {
            *write++ = char16_t((next - Char('0')) * 10 + (read[2] - Char('0')));
            read += 3;
        } else {
            *write++ = u'\\';
            ++read;
        }
    }
}

} // namespace line_syntax
