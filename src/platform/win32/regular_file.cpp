#include "platform/regular_file.h"

#include "base/exception.h"
#include "base/text.h"
#include "platform/win32/full_path.h"

#include <windows.h>

namespace {

HANDLE Handle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// ReadFile takes at most 4 GiB less one byte a call.
DWORD ReadableCount(std::size_t count)
{
    return count > MAXDWORD ? MAXDWORD : DWORD(count);
}

// The system's own description of the error, as it words it, closing line break included.
std::u16string SystemErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::u16string description;
    if (length != 0 && text)
        description.assign(text, text + length);
    ::LocalFree(text);
    if (description.empty())
        return u"Unspecified error (" + IntToText(error) + u") from system.";
    return description;
}

} // namespace

void RegularFile::Raise(const SystemPath& path, int error)
{
    const SystemPath shown = FullPath(path);
    throw EFOpenError(u"Cannot open file \"" + std::u16string(shown.begin(), shown.end()) +
                      u"\". " + SystemErrorText(DWORD(error)));
}

RegularFile::Opened RegularFile::Open(const SystemPath& path, int& error)
{
    // Others may read the file meanwhile, but not write, rename or delete it.
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = int(::GetLastError());
        return {ClosedHandle, 0};
    }
    // CreateFileW refuses a folder itself; a pipe, console or other device opens and is refused
    // here, before anything waits on it. The standard record only: the full one asks the
    // volume for its serial number too, which costs more than all the rest.
    FILE_STANDARD_INFO information{};
    if (::GetFileType(handle) != FILE_TYPE_DISK)
        error = ERROR_INVALID_PARAMETER;
    else if (!::GetFileInformationByHandleEx(handle, FileStandardInfo, &information,
                                             sizeof information))
        error = int(::GetLastError());
    else if (information.Directory)
        error = ERROR_ACCESS_DENIED;
    else
        error = 0;
    if (error != 0) {
        ::CloseHandle(handle);
        return {ClosedHandle, 0};
    }
    return {reinterpret_cast<std::intptr_t>(handle), std::uint64_t(information.EndOfFile.QuadPart)};
}

RegularFile::~RegularFile()
{
    if (handle_ != ClosedHandle)
        ::CloseHandle(Handle(handle_));
}

std::size_t RegularFile::Read(char* buffer, std::size_t capacity)
{
    DWORD got = 0;
    if (!::ReadFile(Handle(handle_), buffer, ReadableCount(capacity), &got, nullptr))
        Raise(path_, int(::GetLastError()));
    return got;
}

bool RegularFile::ReadAt(std::uint64_t offset, std::span<std::byte> out) const
{
    if (!Contains(offset, out.size()))
        return false;
    // A read at an offset moves the file pointer of a synchronous handle: the sequential
    // position is put back afterwards.
    LARGE_INTEGER sequential{};
    if (!::SetFilePointerEx(Handle(handle_), LARGE_INTEGER{}, &sequential, FILE_CURRENT))
        return false;
    std::size_t done = 0;
    bool complete = true;
    while (complete && done < out.size()) {
        const std::uint64_t position = offset + done;
        OVERLAPPED at{};
        at.Offset = DWORD(position);
        at.OffsetHigh = DWORD(position >> 32);
        DWORD got = 0;
        complete = ::ReadFile(Handle(handle_), out.data() + done, ReadableCount(out.size() - done),
                              &got, &at) &&
                   got != 0;
        done += got;
    }
    return ::SetFilePointerEx(Handle(handle_), sequential, nullptr, FILE_BEGIN) && complete;
}
