#pragma once

// Comparing names without regard to the case of ASCII letters, and only of those: identifiers,
// section and key names read the same under every locale (a Turkish one included).

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

// The code of c with an ASCII capital turned small; 8-bit units count as Latin-1.
template <typename Char> constexpr unsigned AsciiLowerCode(Char c)
{
    const unsigned code = static_cast<std::make_unsigned_t<Char>>(c);
    return code >= 'A' && code <= 'Z' ? code + ('a' - 'A') : code;
}

template <typename A, typename B>
constexpr int CompareTextAscii(std::basic_string_view<A> a, std::basic_string_view<B> b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned x = AsciiLowerCode(a[i]);
        const unsigned y = AsciiLowerCode(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename A, typename B>
constexpr bool SameTextAscii(std::basic_string_view<A> a, std::basic_string_view<B> b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](A x, B y) {
               return AsciiLowerCode(x) == AsciiLowerCode(y);
           });
}

// The plain overloads take std::string, literals and views alike.
constexpr bool SameTextAscii(std::string_view a, std::string_view b)
{
    return SameTextAscii<char, char>(a, b);
}
constexpr bool SameTextAscii(std::u16string_view a, std::string_view b)
{
    return SameTextAscii<char16_t, char>(a, b);
}
constexpr bool SameTextAscii(std::string_view a, std::u16string_view b)
{
    return SameTextAscii<char, char16_t>(a, b);
}
constexpr bool SameTextAscii(std::u16string_view a, std::u16string_view b)
{
    return SameTextAscii<char16_t, char16_t>(a, b);
}

// The text with its ASCII capitals turned small, as a key for maps of names.
inline std::u16string FoldAsciiCase(std::u16string_view text)
{
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = char16_t(AsciiLowerCode(c));
    return folded;
}

// An identifier: an ASCII letter or "_", then ASCII letters, digits and "_".
template <typename Char> constexpr bool IsAsciiIdentifier(std::basic_string_view<Char> name)
{
    const auto isLetter = [](Char c) {
        return (c >= Char('A') && c <= Char('Z')) || (c >= Char('a') && c <= Char('z')) ||
               c == Char('_');
    };
    if (name.empty() || !isLetter(name.front()))
        return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](Char c) { return isLetter(c) || (c >= Char('0') && c <= Char('9')); });
}
