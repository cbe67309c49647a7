#pragma once

// Checks that the fuzz targets run on every input, and that the corpus replay test runs on every
// corpus file. Each returns what went wrong, or nothing.

#include "l10n/reader/language_file.h"
#include "l10n/reader/language_file_internal.h"
#include "platform/codepage.h"
#include "platform/locale.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fuzzing {

using Failure = std::optional<std::string>;

inline std::u16string UpToNul(std::u16string text)
{
    text.resize(std::min(text.size(), text.find(u'\0')));
    return text;
}

inline std::u16string Utf16(std::string_view bytes, bool bigEndian)
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text += char16_t(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

inline std::u16string Utf8(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), int32_t(text.size()), &length,
                         bytes.data(), int32_t(bytes.size()), 0xFFFD, nullptr, &status);
    text.resize(std::size_t(length));
    return text;
}

// The encoding rules done literally: a real first decoding of the whole file, in UTF-16BE, UTF-8
// or the system's code page, then the whole file decoded in the code page it names.
inline std::u16string LiteralDecoding(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return UpToNul(Utf16(bytes.substr(2), false));
    std::u16string first;
    if (bytes.starts_with("\xFE\xFF"))
        first = Utf16(bytes.substr(2), true);
    else if (bytes.starts_with("\xEF\xBB\xBF"))
        first = Utf8(bytes.substr(3));
    else
        first = DecodeAnsiText(bytes, SystemAnsiCodePage());
    const LANGID language = LanguageOfFirstLangIdLine(UpToNul(first));
    return UpToNul(DecodeAnsiText(bytes, AnsiCodePageOfLanguage(language)));
}

// A whole reading as one string: every text with its line, or the error message.
inline std::u16string Transcript(const std::function<TranslationSet()>& read)
{
    std::u16string out;
    const auto add = [&out](std::u16string_view text) {
        out += text;
        out += u'\0';
    };
    const auto number = [](auto value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    };
    try {
        const TranslationSet set = read();
        add(set.Language() ? number(*set.Language()) : u"none");
        for (const auto& key : set.HeaderKeys()) {
            add(key.Name);
            add(key.Value);
        }
        for (const auto& constant : set.Constants()) {
            add(constant.Name);
            add(constant.Text);
            add(number(constant.Line));
        }
        for (const auto& section : set.Sections()) {
            add(section.Name());
            for (const auto& entry : section.Entries()) {
                add(number(entry.Number));
                add(entry.Text);
                add(number(entry.Line));
            }
        }
    } catch (const EDKLangError& error) {
        add(u"error");
        add(error.Message());
    }
    return out;
}

// Both readings of arbitrary bytes, and what a successful whole reading promises.
inline Failure CheckBothReadings(std::string_view bytes)
{
    (void)ParseLanguageFileHeader(bytes);
    // Reading the bytes must give what parsing their decoded text gives.
    if (Transcript([&] { return ParseLanguageFile(bytes); }) !=
        Transcript([&] { return ParseLanguageText(DecodeLanguageFile(bytes)); }))
        return "the reading of the bytes differs from that of their decoded text";
    std::optional<TranslationSet> set;
    try {
        set = ParseLanguageFile(bytes);
    } catch (const EDKLangError&) {
        return std::nullopt;
    }
    for (const auto& section : set->Sections()) {
        if (set->FindSection(section.Name()) != &section)
            return "a section is not found by its name";
        const auto entries = section.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].Number <= 0 || (i > 0 && entries[i - 1].Number >= entries[i].Number))
                return "entries not ascending, unique and positive";
            if (section.FindEntry(entries[i].Number) != entries[i].Text)
                return "an entry is not found by its number";
        }
    }
    for (const auto& constant : set->Constants())
        if (!set->FindConstant(constant.Name))
            return "a constant is not found by its name";
    return std::nullopt;
}

// The system locales the comparison runs under: single-byte, double-byte and none.
inline const char* SystemLocale(std::uint8_t selector)
{
    constexpr const char* locales[] = {"C",           "cs_CZ.UTF-8", "ja_JP.UTF-8", "zh_CN.UTF-8",
                                       "ko_KR.UTF-8", "zh_TW.UTF-8", "th_TH.UTF-8", "vi_VN.UTF-8"};
    return locales[selector % std::size(locales)];
}

// The header reading, fed in pieces of the given size, against the header reading of the
// literally decoded whole file; and the reader's own decoding against the literal one.
inline Failure CheckHeaderReadingAgainstWholeFile(std::string_view bytes,
                                                  std::uint8_t localeSelector,
                                                  std::size_t pieceSize)
{
    ::setenv("LC_ALL", SystemLocale(localeSelector), 1);
    const std::u16string literal = LiteralDecoding(bytes);
    if (DecodeLanguageFile(bytes) != literal)
        return std::string("the decoding differs from the literal one under ") +
               SystemLocale(localeSelector);

    std::string_view rest = bytes;
    const auto fast = ReadLanguageFileHeader([&](char* buffer, std::size_t capacity) {
        const std::size_t count = std::min({capacity, pieceSize, rest.size()});
        std::copy_n(rest.data(), count, buffer);
        rest.remove_prefix(count);
        return count;
    });
    if (fast != ParseLanguageTextHeader(literal))
        return "the header reading differs from the whole file's";
    return std::nullopt;
}

// The comparing target's input: a locale selector, a piece size, then the file.
inline Failure CheckHeaderReadingInput(std::string_view input)
{
    if (input.size() < 2)
        return std::nullopt;
    const auto locale = static_cast<std::uint8_t>(input[0]);
    const std::size_t pieceSize = 1 + static_cast<unsigned char>(input[1]) % 64;
    return CheckHeaderReadingAgainstWholeFile(input.substr(2), locale, pieceSize);
}

} // namespace fuzzing
