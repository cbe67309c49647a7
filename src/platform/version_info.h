#pragma once

// The executable's version record, read the way a Windows program reads its version resource.
// The record has the binary layout of a Windows version resource (VS_VERSIONINFO): little-endian
// 16-bit lengths, UTF-16LE keys, every item on a 32-bit boundary; VerQueryValue reads it alike
// everywhere. Where a file keeps it is the system's: on POSIX systems (posix/version_info_file.cpp)
// the section ".kvintor.version" of an ELF file. The path may name any file: whatever it holds,
// these functions answer "no record" rather than fail, and never block on a FIFO or a device.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

inline constexpr std::string_view VersionRecordSection = ".kvintor.version";
inline constexpr std::uint32_t VsFixedFileInfoSignature = 0xFEEF04BD;

// The fixed part at the record's root, field for field as Windows defines it.
struct VS_FIXEDFILEINFO
{
    std::uint32_t dwSignature;
    std::uint32_t dwStrucVersion;
    std::uint32_t dwFileVersionMS;
    std::uint32_t dwFileVersionLS;
    std::uint32_t dwProductVersionMS;
    std::uint32_t dwProductVersionLS;
    std::uint32_t dwFileFlagsMask;
    std::uint32_t dwFileFlags;
    std::uint32_t dwFileOS;
    std::uint32_t dwFileType;
    std::uint32_t dwFileSubtype;
    std::uint32_t dwFileDateMS;
    std::uint32_t dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

// The size in bytes of the file's version record (the record's own wLength); 0 when the file
// cannot be read, is not a regular file, is not ELF (32 or 64 bits, either byte order), has no
// version section, or its headers or the record's length do not fit the file.
std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& fileName);

// Copies the file's version record into data, as much of it as fits (pass the size that
// GetFileVersionInfoSize gave). False when the file has no record.
bool GetFileVersionInfo(const std::filesystem::path& fileName, std::span<std::byte> data);

// The value of a block of a record read by GetFileVersionInfo. subBlock is a path of block keys
// separated by "\" and compared ignoring ASCII case, such as "\StringFileInfo\040504E2\FileVersion"
// or "\VarFileInfo\Translation"; its value comes back as stored (text in UTF-16LE with its
// terminating zero). "\" names the root, whose value is the fixed part: it is given only when the
// root is a "VS_VERSION_INFO" block whose value is exactly a VS_FIXEDFILEINFO with the right
// signature. Nothing when a block is missing or any length on the way does not fit its parent.
std::optional<std::span<const std::byte>> VerQueryValue(std::span<const std::byte> block,
                                                        std::string_view subBlock);

// VerQueryValue of "\", copied into the structure.
std::optional<VS_FIXEDFILEINFO> VerQueryFixedFileInfo(std::span<const std::byte> block);
