// The version record of a Windows executable: its VERSIONINFO resource, read by the system.

// windows.h declares a VS_FIXEDFILEINFO of the same layout and names the system's functions
// after ours (macros for the A and W forms): its own is renamed here and the macros dropped, so
// that this file can implement the portable declarations with the W functions.
#define VS_FIXEDFILEINFO Win32FixedFileInfo
#include <windows.h>
#undef VS_FIXEDFILEINFO
#undef GetFileVersionInfoSize
#undef GetFileVersionInfo
#undef VerQueryValue

#include "base/ascii.h"
#include "platform/version_info.h"

#include <cstring>
#include <string>

static_assert(sizeof(Win32FixedFileInfo) == sizeof(VS_FIXEDFILEINFO));

std::uint32_t GetFileVersionInfoSize(const std::filesystem::path& fileName)
{
    DWORD ignored = 0;
    return ::GetFileVersionInfoSizeW(fileName.c_str(), &ignored);
}

bool GetFileVersionInfo(const std::filesystem::path& fileName, std::span<std::byte> data)
{
    return !data.empty() &&
           ::GetFileVersionInfoW(fileName.c_str(), 0, DWORD(data.size()), data.data()) != FALSE;
}

std::optional<std::span<const std::byte>> VerQueryValue(std::span<const std::byte> block,
                                                        std::string_view subBlock)
{
    if (block.empty())
        return std::nullopt;
    const std::wstring wideSubBlock(subBlock.begin(), subBlock.end());
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), wideSubBlock.c_str(), &value, &length) || !value)
        return std::nullopt;
    // The system counts a text value in characters, without its terminating zero where the
    // resource compiler left it out of the count; the value is given as stored, zero included.
    const auto* begin = static_cast<const std::byte*>(value);
    const auto fits = [&](std::size_t bytes) {
        return begin >= block.data() && bytes <= std::size_t(block.data() + block.size() - begin);
    };
    std::size_t bytes = length;
    if (SameTextAscii(subBlock.substr(0, 16), "\\StringFileInfo\\")) {
        bytes = std::size_t(length) * 2;
        if (!fits(bytes))
            return std::nullopt;
        const auto* units = static_cast<const wchar_t*>(value);
        if (length == 0 || units[length - 1] != L'\0')
            bytes += 2;
    }
    if (!fits(bytes))
        return std::nullopt;
    return std::span<const std::byte>(begin, bytes);
}

std::optional<VS_FIXEDFILEINFO> VerQueryFixedFileInfo(std::span<const std::byte> block)
{
    const auto value = VerQueryValue(block, "\\");
    if (!value || value->size() != sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, value->data(), sizeof info);
    if (info.dwSignature != VsFixedFileInfoSignature)
        return std::nullopt;
    return info;
}
