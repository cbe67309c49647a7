#pragma once

// A regular file opened for reading. A folder, FIFO or device is refused without ever being
// waited on. On Windows others may read the file while it is open but not write it; POSIX systems
// have no such share mode.

#include "platform/system_path.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class RegularFile
{
public:
    // Raises EFOpenError "Cannot open file "%s". %s" with the full path and the system's
    // description of the failure, when the file cannot be opened or is not a regular file.
    explicit RegularFile(const SystemPath& path);
    // The same without the error: nothing when the file cannot be opened as one.
    static std::optional<RegularFile> TryOpen(const SystemPath& path);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size when the file was opened.
    std::uint64_t Size() const { return size_; }

    // Reads on from where the last read ended: up to capacity bytes, 0 at the end of the file.
    // Raises EFOpenError as above when the system fails the read.
    std::size_t Read(char* buffer, std::size_t capacity);
    // Everything from where the last read ended; the file may have grown or shrunk since it was
    // opened.
    std::string ReadAll();

    // Reads exactly out.size() bytes at offset, not moving the sequential position; false when
    // they do not all lie within the size or the system fails the read.
    bool ReadAt(std::uint64_t offset, std::span<std::byte> out) const;
    bool Contains(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= size_ && count <= size_ - offset;
    }

private:
    struct Opened
    {
        std::intptr_t handle;
        std::uint64_t size;
    };
    RegularFile(const SystemPath& path, Opened opened);
    // The system's handle and size, or the system's error code.
    static Opened Open(const SystemPath& path, int& error);
    // Raises the EFOpenError of the system's error code.
    [[noreturn]] static void Raise(const SystemPath& path, int error);

    // No file on either system: an invalid descriptor, INVALID_HANDLE_VALUE.
    static constexpr std::intptr_t ClosedHandle = -1;

    SystemPath path_;
    std::intptr_t handle_ = ClosedHandle;
    std::uint64_t size_ = 0;
};
