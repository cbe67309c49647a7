/*
 * Decodes 8-bit ANSI text to UTF-16. Single-byte code pages go through a 256-entry table per code
 * page, built lazily by the system-specific BuildSingleByteTable. Multi-byte code pages are handed
 * to DecodeMultiByte.
 */
#include "platform/codepage.h"

#include "platform/codepage_system.h"

#include <mutex>
#include <stdexcept>

namespace {

constexpr CodePage SingleByteCodePages[] = {874,  1250, 1251, 1252, 1253,
                                            1254, 1255, 1256, 1257, 1258};

} // namespace

bool IsMultiByteCodePage(CodePage codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool IsAnsiCodePage(CodePage codePage)
{
    return IsMultiByteCodePage(codePage) || (codePage >= 1250 && codePage <= 1258) ||
           codePage == 874;
}

const std::array<char16_t, 256>* SingleByteTable(CodePage codePage)
{
    constexpr std::size_t count = std::size(SingleByteCodePages);
    // Tables and once-flags are indexed in step with SingleByteCodePages. call_once builds each
    // table once even under concurrent first calls, and later calls return the same pointer.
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
        // One unit per byte, so the output is exactly as long as the input.
        std::u16string text(bytes.size(), u'\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            text[i] = (*table)[static_cast<unsigned char>(bytes[i])];
        return text;
    }
    if (IsMultiByteCodePage(codePage))
        return DecodeMultiByte(bytes, codePage);
    throw std::invalid_argument("not an ANSI code page: " + std::to_string(codePage));
}
