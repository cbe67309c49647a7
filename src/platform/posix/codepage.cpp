#include "platform/codepage.h"

#include <unicode/ucnv.h>

#include <memory>
#include <mutex>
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

bool IsMultiByte(CodePage codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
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
    KeepAsciiAsWindowsDoes(text, bytes, offsets);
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
    }
    return table;
}

constexpr CodePage SingleByteCodePages[] = {874,  1250, 1251, 1252, 1253,
                                            1254, 1255, 1256, 1257, 1258};

} // namespace

bool IsAnsiCodePage(CodePage codePage)
{
    return IsMultiByte(codePage) || (codePage >= 1250 && codePage <= 1258) || codePage == 874;
}

const std::array<char16_t, 256>* SingleByteTable(CodePage codePage)
{
    constexpr std::size_t count = std::size(SingleByteCodePages);
    static std::array<std::array<char16_t, 256>, count> tables;
    static std::once_flag built[count];
    for (std::size_t i = 0; i < count; ++i) {
        if (SingleByteCodePages[i] != codePage)
            continue;
        std::call_once(built[i], [i] { tables[i] = BuildSingleByteTable(SingleByteCodePages[i]); });
        return &tables[i];
    }
    return nullptr;
}

std::u16string DecodeAnsiText(std::string_view bytes, CodePage codePage)
{
    if (const auto* table = SingleByteTable(codePage)) {
        std::u16string text(bytes.size(), u'\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            text[i] = (*table)[static_cast<unsigned char>(bytes[i])];
        return text;
    }
    if (IsMultiByte(codePage))
        return DecodeMultiByte(bytes, codePage);
    throw std::invalid_argument("not an ANSI code page: " + std::to_string(codePage));
}
