/*
 * Reads a version record made of nested blocks. Each block holds three little-endian 16-bit words
 * (total length, value length, type), a zero-terminated UTF-16 key, then its value and its
 * children, each aligned to 4 bytes from the record's start. FindVersionValue parses the root,
 * requires its key to be VS_VERSION_INFO, and follows a backslash-separated path through
 * FindChild, comparing keys with SameTextAscii. ReadFixedVersionPart asks for the root's own value
 * and copies it into FixedVersionPart.
 */
#include "platform/version_info.h"

#include "base/ascii.h"
#include "platform/byte_order.h"

#include <array>
#include <cstring>
#include <string>

namespace {

std::uint16_t Word(std::span<const std::byte> bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(ReadUnsigned(bytes, offset, 2, false));
}

std::size_t AlignTo32Bits(std::size_t offset)
{
    // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
    return (offset + 3) & ~std::size_t{3};
}

// One block of a record, its parts as spans of the record buffer. Offsets are counted from the
// record's start, since its alignment is relative to that.
struct Block
{
    std::u16string key;
    std::span<const std::byte> value;
    std::size_t childrenBegin;
    std::size_t end;
};

std::optional<Block> ParseBlock(std::span<const std::byte> record, std::size_t begin,
                                std::size_t limit)
{
    // limit is the parent's end, so a child can never reach past its parent, let alone past the
    // record.
    if (begin > limit || limit - begin < 6) {
        return std::nullopt;
    }
    const std::size_t length = Word(record, begin);
    const std::size_t valueLength = Word(record, begin + 2);
    const std::uint16_t type = Word(record, begin + 4);
    // Type 1 counts the value in 16-bit units and type 0 in bytes; any other type is refused.
    if (length < 6 || length > limit - begin || type > 1) {
        return std::nullopt;
    }
    const std::size_t end = begin + length;
    Block block;
    std::size_t position = begin + 6;
    for (;; position += 2) {
        if (end - position < 2) {
            return std::nullopt; // the key has no terminating zero inside the block
        }
        const char16_t unit = Word(record, position);
        if (unit == 0) {
            break;
        }
        block.key.push_back(unit);
    }
    const std::size_t valueBegin = AlignTo32Bits(position + 2);
    // Type 1 with a value length of 5 gives 10 bytes.
    const std::size_t valueBytes = type == 1 ? valueLength * 2 : valueLength;
    if (valueBytes != 0 && (valueBegin > end || valueBytes > end - valueBegin)) {
        return std::nullopt;
    }
    block.value =
        valueBytes == 0 ? std::span<const std::byte>{} : record.subspan(valueBegin, valueBytes);
    // A block without a value has its children start right after its aligned key.
    block.childrenBegin = valueBytes == 0 ? valueBegin : AlignTo32Bits(valueBegin + valueBytes);
    block.end = end;
    return block;
}

std::optional<Block> FindChild(std::span<const std::byte> record, const Block& parent,
                               std::string_view key)
{
    // A child that fails to parse ends the search instead of being skipped, because its length is
    // what leads to the next sibling.
    for (std::size_t position = AlignTo32Bits(parent.childrenBegin); position < parent.end;) {
        const auto child = ParseBlock(record, position, parent.end);
        if (!child) {
            return std::nullopt;
        }
        if (SameTextAscii(child->key, key)) {
            return child;
        }
        position = AlignTo32Bits(child->end);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::span<const std::byte>> FindVersionValue(std::span<const std::byte> record,
                                                           std::string_view path)
{
    auto current = ParseBlock(record, 0, record.size());
    if (!current || !SameTextAscii(current->key, "VS_VERSION_INFO")) {
        return std::nullopt;
    }
    bool atRoot = true;
    while (!path.empty()) {
        // Empty segments are skipped, so "\\" leaves atRoot true and asks for the root's own
        // value.
        const std::size_t separator = path.find('\\');
        const std::string_view key = path.substr(0, separator);
        path =
            separator == std::string_view::npos ? std::string_view{} : path.substr(separator + 1);
        if (key.empty()) {
            continue;
        }
        current = FindChild(record, *current, key);
        if (!current) {
            return std::nullopt;
        }
        atRoot = false;
    }
    // Only the root's value is checked against the size and the signature; any other path returns
    // its value as it is.
    if (atRoot) {
        if (current->value.size() != sizeof(FixedVersionPart) ||
            ReadUnsigned(current->value, 0, 4, false) != FixedVersionSignature) {
            return std::nullopt;
        }
    }
    return current->value;
}

std::optional<FixedVersionPart> ReadFixedVersionPart(std::span<const std::byte> record)
{
    const auto value = FindVersionValue(record, "\\");
    if (!value) {
        return std::nullopt;
    }
    // Each field is read as a little-endian 32-bit word and copied in host order, so the host's
    // byte order does not matter.
    std::array<std::uint32_t, sizeof(FixedVersionPart) / 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fields[i] = static_cast<std::uint32_t>(ReadUnsigned(*value, i * 4, 4, false));
    }
    FixedVersionPart info;
    std::memcpy(&info, fields.data(), sizeof info);
    return info;
}
