#include "platform/codepage_system.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

constexpr char16_t NotAPair = 0;

// What the system decodes a single byte to; Windows maps every byte of its single-byte code pages
// (some into the private use area), with flags 0 as the system itself reads 8-bit text.
char16_t DecodeSingleByte(CodePage codePage, unsigned char byte)
{
    const char in = char(byte);
    wchar_t out[2];
    const int length = ::MultiByteToWideChar(codePage, 0, &in, 1, out, 2);
    const bool ascii = byte < 0x80;
    const bool mapped = length == 1 && (out[0] < 0x80) == ascii;
    return ascii ? char16_t(byte) : mapped ? char16_t(out[0]) : u'\uFFFD';
}

// The decoding of a multi-byte code page, asked of the system once for every byte and pair.
struct MultiByteTable
{
    std::array<bool, 256> lead{};
    std::array<char16_t, 256> single{};
    // By lead * 256 + second: the pair's character, NotAPair where the system reads the two
    // bytes as two characters.
    std::array<char16_t, 65536> pair{};
};

std::unique_ptr<MultiByteTable> BuildMultiByteTable(CodePage codePage)
{
    auto table = std::make_unique<MultiByteTable>();
    CPINFO info{};
    if (!::GetCPInfo(codePage, &info))
        throw std::runtime_error("the system has no code page " + std::to_string(codePage));
    for (int range = 0; range + 1 < MAX_LEADBYTES && info.LeadByte[range] != 0; range += 2)
        for (int byte = info.LeadByte[range]; byte <= info.LeadByte[range + 1]; ++byte)
            table->lead[std::size_t(byte)] = true;
    for (int byte = 0; byte < 256; ++byte) {
        // A lead byte that cannot take the next one into a pair stands for no character.
        table->single[std::size_t(byte)] =
            table->lead[std::size_t(byte)] ? u'\uFFFD' : DecodeSingleByte(codePage, byte);
        if (!table->lead[std::size_t(byte)])
            continue;
        // A byte below 0x40 (line breaks, blanks, "=", ";") is never taken into a pair, whatever
        // the system would do with it: the reader finds them in the bytes.
        for (int second = 0x40; second < 256; ++second) {
            const char in[2] = {char(byte), char(second)};
            wchar_t out[2];
            if (::MultiByteToWideChar(codePage, 0, in, 2, out, 2) != 1)
                continue;
            // Flags 0 give a default character for a pair the code page leaves undefined, one that
            // may also be a real character; the strict reading tells the two apart.
            const bool defined =
                ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, in, 2, nullptr, 0) == 1;
            table->pair[std::size_t(byte * 256 + second)] =
                defined && out[0] >= 0x80 ? char16_t(out[0]) : u'\uFFFD';
        }
    }
    return table;
}

constexpr CodePage MultiByteCodePages[] = {932, 936, 949, 950};

const MultiByteTable& MultiByteTableOf(CodePage codePage)
{
    constexpr std::size_t count = std::size(MultiByteCodePages);
    static std::unique_ptr<MultiByteTable> tables[count];
    static std::once_flag built[count];
    std::size_t i = 0;
    while (MultiByteCodePages[i] != codePage)
        ++i;
    std::call_once(built[i], [i] { tables[i] = BuildMultiByteTable(MultiByteCodePages[i]); });
    return *tables[i];
}

} // namespace

std::u16string DecodeMultiByte(std::string_view bytes, CodePage codePage)
{
    const MultiByteTable& table = MultiByteTableOf(codePage);
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (table.lead[byte] && i + 1 < bytes.size()) {
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            if (const char16_t unit = table.pair[std::size_t(byte * 256 + second)];
                unit != NotAPair) {
                text.push_back(unit);
                ++i;
                continue;
            }
        }
        text.push_back(table.single[byte]);
    }
    return text;
}

std::array<char16_t, 256> BuildSingleByteTable(CodePage codePage)
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[std::size_t(byte)] = DecodeSingleByte(codePage, static_cast<unsigned char>(byte));
    return table;
}
