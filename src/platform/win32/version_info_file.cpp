// The version record of a Windows executable: its version resource, found by the system in the
// file mapped as data and read by the portable reader, so that no system DLL beyond KERNEL32 is
// needed for it.

#include "platform/byte_order.h"
#include "platform/regular_file.h"
#include "platform/version_info.h"
#include "platform/win32/full_path.h"

#include <windows.h>
#include <winver.h>

std::vector<std::byte> ReadVersionRecord(const SystemPath& file)
{
    // Held open while it is mapped: a folder, pipe or device is refused before anything waits on
    // it, and nobody can write or replace the file meanwhile.
    const auto opened = RegularFile::TryOpen(file);
    if (!opened)
        return {};
    // As data: none of its code runs and none of its imports is loaded. The full path, since a
    // bare name would be searched for among the system's folders.
    const HMODULE module = ::LoadLibraryExW(
        FullPath(file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return {};
    std::vector<std::byte> record;
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const std::byte*>(::LockResource(loaded)) : nullptr;
    const std::span<const std::byte> resource(bytes, bytes ? ::SizeofResource(module, found) : 0);
    // The record as long as its own length says, as the ELF reader gives it.
    const std::size_t length = resource.size() >= 2 ? ReadUnsigned(resource, 0, 2, false) : 0;
    if (length >= 6 && length <= resource.size())
        record.assign(resource.begin(), resource.begin() + length);
    ::FreeLibrary(module);
    return record;
}
