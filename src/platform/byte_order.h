#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// An unsigned integer of width bytes at offset, in either byte order; the caller keeps it inside.
inline std::uint64_t ReadUnsigned(std::span<const std::byte> bytes, std::size_t offset,
                                  std::size_t width, bool bigEndian)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t index = bigEndian ? offset + i : offset + width - 1 - i;
        value = value << 8 | std::to_integer<std::uint64_t>(bytes[index]);
    }
    return value;
}
