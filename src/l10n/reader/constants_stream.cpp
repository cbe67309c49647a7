/*
 * Reads the table of localized constants from raw bytes through a cursor that consumes
 * little-endian fields front to back and raises "Stream read error" as soon as a field would run
 * past the end. DesignedConstants feeds it the program's resource.
 */
#include "l10n/reader/constants_stream.h"

#include "base/text.h"
#include "l10n/reader/dklang_error.h"
#include "platform/resources.h"

namespace {

class StreamReader
{
public:
    explicit StreamReader(std::string_view bytes) : bytes_(bytes) {}

    // Builds the value from the field's last byte to its first, so the bytes 0x34 0x12 give
    // 0x1234; a size above 4 would shift bytes out of the 32-bit result.
    std::uint32_t ReadUnsigned(int size)
    {
        const std::string_view field = Take(std::size_t(size));
        std::uint32_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(field[std::size_t(i)]);
        return value;
    }

    std::string_view Take(std::size_t count)
    {
        if (count > bytes_.size())
            throw EDKLangError(u"Stream read error");
        const std::string_view taken = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return taken;
    }

private:
    std::string_view bytes_;
};

} // namespace

TDKConstantsTable ReadConstantsStream(std::string_view bytes)
{
    StreamReader reader(bytes);
    // Only a newer version is refused; any version up to ConstantsStreamVersion is read with this
    // same layout.
    const auto version = reader.ReadUnsigned(1);
    if (version > ConstantsStreamVersion)
        throw EDKLangError(u"Stream version (" + IntToText(version) +
                           u") is greater than the current one (" +
                           IntToText(ConstantsStreamVersion) + u")");

    TDKConstantsTable table;
    table.flags = static_cast<std::uint8_t>(reader.ReadUnsigned(1));
    // The count comes from the stream: no reserve, so a damaged count cannot allocate much.
    for (std::uint32_t remaining = reader.ReadUnsigned(4); remaining > 0; --remaining) {
        TDKConstant constant;
        constant.name = std::string(reader.Take(reader.ReadUnsigned(2)));
        // The length field counts UTF-16 units, so a count of 3 takes 6 bytes.
        const std::string_view text = reader.Take(std::size_t(reader.ReadUnsigned(2)) * 2);
        constant.text.reserve(text.size() / 2);
        // Each pair is low byte first: 0x41 0x00 becomes u'A'.
        for (std::size_t i = 0; i < text.size(); i += 2)
            constant.text.push_back(char16_t(static_cast<unsigned char>(text[i]) |
                                             static_cast<unsigned char>(text[i + 1]) << 8));
        table.constants.push_back(std::move(constant));
    }
    return table;
}

TDKConstantsTable DesignedConstants()
{
    const auto stream = FindProgramResource("DKLANG_CONSTS");
    // An absent resource gives an empty table, but a present, damaged one still throws.
    return stream ? ReadConstantsStream(*stream) : TDKConstantsTable{};
}
