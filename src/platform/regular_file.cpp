// What reading a regular file does the same on every system; posix/ and win32/ open, read and
// describe errors.

#include "platform/regular_file.h"

#include <utility>

RegularFile::RegularFile(const SystemPath& path, Opened opened)
    : path_(path), handle_(opened.handle), size_(opened.size)
{}

RegularFile::RegularFile(const SystemPath& path) : path_(path)
{
    int error = 0;
    const Opened opened = Open(path, error);
    if (error != 0)
        Raise(path, error);
    handle_ = opened.handle;
    size_ = opened.size;
}

std::optional<RegularFile> RegularFile::TryOpen(const SystemPath& path)
{
    int error = 0;
    const Opened opened = Open(path, error);
    if (error != 0)
        return std::nullopt;
    return RegularFile(path, opened);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, ClosedHandle)),
      size_(other.size_)
{}

std::string RegularFile::ReadAll()
{
    // The size is a hint: the file may grow or shrink while it is read.
    std::string bytes(std::size_t(size_) + 1, '\0');
    std::size_t length = 0;
    while (const std::size_t got = Read(bytes.data() + length, bytes.size() - length)) {
        length += got;
        if (length == bytes.size())
            bytes.resize(bytes.size() * 2);
    }
    bytes.resize(length);
    return bytes;
}
