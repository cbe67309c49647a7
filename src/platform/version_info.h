#pragma once

// The executable's version record, in the binary layout of a Windows version resource: little-
// endian 16-bit lengths, UTF-16LE keys, every item on a 32-bit boundary. Where a file keeps it is
// the system's: on POSIX systems the section ".kvintor.version" of an ELF file (posix/
// version_info_file.cpp), on Windows the executable's version resource (win32/
// version_info_file.cpp); the record itself is read by version_info.cpp on every system. The
// path may name any file: whatever it holds, these functions answer "no record" rather than
// fail, and never block on a FIFO or a device.

#include "platform/system_path.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

inline constexpr std::string_view VersionRecordSection = ".kvintor.version";
inline constexpr std::uint32_t FixedVersionSignature = 0xFEEF04BD;

// The fixed part at the record's root: thirteen 32-bit words, in this order. A version's four
// 16-bit numbers are the high and low halves of its High word, then of its Low word.
struct FixedVersionPart
{
    std::uint32_t signature;
    std::uint32_t structureVersion;
    std::uint32_t fileVersionHigh;
    std::uint32_t fileVersionLow;
    std::uint32_t productVersionHigh;
    std::uint32_t productVersionLow;
    std::uint32_t fileFlagsMask;
    std::uint32_t fileFlags;
    std::uint32_t fileOs;
    std::uint32_t fileType;
    std::uint32_t fileSubtype;
    std::uint32_t fileDateHigh;
    std::uint32_t fileDateLow;
};
static_assert(sizeof(FixedVersionPart) == 52);

// The file's whole version record, as long as its own length says; empty when the file cannot
// be read, is not a regular file, is not an executable of the system's format (ELF: 32 or 64
// bits, either byte order), has no record, or the record's length does not fit where it is kept.
std::vector<std::byte> ReadVersionRecord(const SystemPath& file);

// The value of a block of a record. path is a path of block keys separated by "\" and compared
// ignoring ASCII case, such as "\StringFileInfo\040504E2\FileVersion" or
// "\VarFileInfo\Translation"; its value comes back as stored (text in UTF-16LE with its terminating
// zero). "\" names the root, whose value is the fixed part: it is given only when the root is a
// "VS_VERSION_INFO" block whose value is exactly a FixedVersionPart with the right signature.
// Nothing when a block is missing or any length on the way does not fit its parent.
std::optional<std::span<const std::byte>> FindVersionValue(std::span<const std::byte> record,
                                                           std::string_view path);

// FindVersionValue of "\", copied into the structure.
std::optional<FixedVersionPart> ReadFixedVersionPart(std::span<const std::byte> record);
