#include "platform/codepage_system.h"

#include <unicode/ucnv.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(CodePage codePage)
{
    const std::string name = "windows-" + std::to_string(codePage);
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status))
        throw std::runtime_error("ICU has no converter " + name);
    return converter;
}

// Windows keeps bytes below 0x80 as ASCII in every ANSI code page; ICU's 932 swaps some control
// codes (0x1A, 0x1C, 0x7F) and substitutes U+001A for unassigned single bytes (0x80, 0xA0, 0xFD to
// 0xFF) and illegal sequences. The offsets say which byte began each unit: a unit begun by an ASCII
// byte is that byte, and one begun by any other byte is never ASCII.
void KeepAsciiAsWindowsDoes(std::u16string& text, std::string_view bytes,
                            const std::vector<int32_t>& offsets)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[std::size_t(offsets[i])]);
        if (first < 0x80)
            text[i] = char16_t(first);
        else if (text[i] < 0x80)
            text[i] = u'\uFFFD';
    }
}

// Single bytes that Windows decodes and ICU's converters leave unmapped or map elsewhere: what
// MultiByteToWideChar gives with flags 0, from Microsoft's own tables of the code pages, the
// "best fit" files bestfit874.txt, bestfit932.txt, bestfit936.txt, bestfit949.txt,
// bestfit950.txt, bestfit1253.txt, bestfit1255.txt and bestfit1257.txt published by the Unicode
// Consortium (https://www.unicode.org/Public/MAPPINGS/VENDORS/MICSFT/WindowsBestFit/), sections
// MBTABLE. Most are private-use characters that Windows keeps for round trips.
struct WindowsByte
{
    CodePage codePage;
    unsigned char byte;
    char16_t unit;
};
constexpr WindowsByte WindowsOnlyBytes[] = {
    {874, 0xDB, u'\uF8C1'},  {874, 0xDC, u'\uF8C2'},  {874, 0xDD, u'\uF8C3'},
    {874, 0xDE, u'\uF8C4'},  {874, 0xFC, u'\uF8C5'},  {874, 0xFD, u'\uF8C6'},
    {874, 0xFE, u'\uF8C7'},  {874, 0xFF, u'\uF8C8'},  {932, 0x80, u'\u0080'},
    {932, 0xA0, u'\uF8F0'},  {932, 0xFD, u'\uF8F1'},  {932, 0xFE, u'\uF8F2'},
    {932, 0xFF, u'\uF8F3'},  {936, 0x80, u'\u20AC'},  {936, 0xFF, u'\uF8F5'},
    {949, 0xFF, u'\uF8F7'},  {950, 0xFF, u'\uF8F8'},  {1253, 0xAA, u'\uF8F9'},
    {1253, 0xD2, u'\uF8FA'}, {1253, 0xFF, u'\uF8FB'}, {1255, 0xCA, u'\u05BA'},
    {1255, 0xD9, u'\uF88D'}, {1255, 0xDA, u'\uF88E'}, {1255, 0xDB, u'\uF88F'},
    {1255, 0xDC, u'\uF890'}, {1255, 0xDD, u'\uF891'}, {1255, 0xDE, u'\uF892'},
    {1255, 0xDF, u'\uF893'}, {1255, 0xFB, u'\uF894'}, {1255, 0xFC, u'\uF895'},
    {1255, 0xFF, u'\uF896'}, {1257, 0xA1, u'\uF8FC'}, {1257, 0xA5, u'\uF8FD'},
};

std::optional<char16_t> WindowsOnlyByte(CodePage codePage, unsigned char byte)
{
    for (const WindowsByte& known : WindowsOnlyBytes)
        if (known.codePage == codePage && known.byte == byte)
            return known.unit;
    return std::nullopt;
}

// The lead bytes of the multi-byte code pages (the LeadByte ranges of their CPINFO).
bool IsLeadByte(CodePage codePage, unsigned char byte)
{
    if (codePage == 932)
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

// How many bytes made unit i.
std::size_t UnitLength(const std::vector<int32_t>& offsets, std::size_t i, std::size_t byteCount)
{
    const std::size_t next = i + 1 < offsets.size() ? std::size_t(offsets[i + 1]) : byteCount;
    return next - std::size_t(offsets[i]);
}

// Windows takes a lead byte and any byte from 0x40 on as one character, undefined ones too;
// ICU leaves a byte it does not allow after the lead (0x7F, and 0xFD to 0xFF in 932, 0xFF in the
// others) to stand alone. Such a lead and its byte become the one U+FFFD of an undefined pair.
// Bytes below 0x40 stay apart on both systems: see DecodeAnsiText.
void TakePairsAsWindowsDoes(std::u16string& text, std::string_view bytes,
                            std::vector<int32_t>& offsets, CodePage codePage)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++kept) {
        const auto offset = std::size_t(offsets[i]);
        const bool leadAlone = IsLeadByte(codePage, static_cast<unsigned char>(bytes[offset])) &&
                               UnitLength(offsets, i, bytes.size()) == 1;
        text[kept] = text[i];
        offsets[kept] = offsets[i];
        if (leadAlone && i + 1 < text.size() &&
            static_cast<unsigned char>(bytes[offset + 1]) >= 0x40 &&
            UnitLength(offsets, i + 1, bytes.size()) == 1) {
            text[kept] = u'\uFFFD';
            ++i;
        }
    }
    text.resize(kept);
    offsets.resize(kept);
}

// Opening a converter costs more than decoding a small file; each thread keeps its own.
UConverter* CachedConverter(CodePage codePage)
{
    thread_local std::vector<std::pair<CodePage, Converter>> converters;
    for (auto& [cached, converter] : converters)
        if (cached == codePage) {
            ucnv_resetToUnicode(converter.get());
            return converter.get();
        }
    converters.emplace_back(codePage, OpenConverter(codePage));
    return converters.back().second.get();
}

} // namespace

std::u16string DecodeMultiByte(std::string_view bytes, CodePage codePage)
{
    UConverter* converter = CachedConverter(codePage);
    // One unit per byte at most: a pair gives one unit, as does every single byte.
    std::u16string text(bytes.size(), u'\0');
    std::vector<int32_t> offsets(bytes.size());
    const char* source = bytes.data();
    UChar* target = reinterpret_cast<UChar*>(text.data());
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &target, target + text.size(), &source, bytes.data() + bytes.size(),
                   offsets.data(), true, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU decoding failed: ") + u_errorName(status));
    text.resize(std::size_t(target - reinterpret_cast<UChar*>(text.data())));
    offsets.resize(text.size());
    KeepAsciiAsWindowsDoes(text, bytes, offsets);
    TakePairsAsWindowsDoes(text, bytes, offsets, codePage);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto offset = std::size_t(offsets[i]);
        if (UnitLength(offsets, i, bytes.size()) == 1)
            if (const auto unit =
                    WindowsOnlyByte(codePage, static_cast<unsigned char>(bytes[offset])))
                text[i] = *unit;
    }
    return text;
}

std::array<char16_t, 256> BuildSingleByteTable(CodePage codePage)
{
    Converter converter = OpenConverter(codePage);
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        const char in = char(byte);
        UChar out[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        const int32_t length = ucnv_toUChars(converter.get(), out, 4, &in, 1, &status);
        const bool ascii = byte < 0x80;
        const bool mapped = U_SUCCESS(status) && length == 1 && (out[0] < 0x80) == ascii;
        table[std::size_t(byte)] = ascii ? char16_t(byte) : mapped ? char16_t(out[0]) : u'\uFFFD';
        if (const auto unit = WindowsOnlyByte(codePage, static_cast<unsigned char>(byte)))
            table[std::size_t(byte)] = *unit;
    }
    return table;
}
