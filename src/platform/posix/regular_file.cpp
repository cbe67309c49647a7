#include "platform/regular_file.h"

#include "base/exception.h"
#include "base/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr std::intptr_t Closed = -1;

[[noreturn]] void Raise(const std::filesystem::path& path, int error)
{
    std::error_code noCurrentFolder;
    const std::filesystem::path full = std::filesystem::absolute(path, noCurrentFolder);
    const char* description = ::strerrordesc_np(error);
    throw EFOpenError(
        u"Cannot open file \"" + Utf8ToText((noCurrentFolder ? path : full).native()) + u"\". " +
        (description ? Utf8ToText(description)
                     : u"Unspecified error (" + IntToText(error) + u") from system."));
}

} // namespace

RegularFile::Opened RegularFile::Open(const std::filesystem::path& path, int& error)
{
    // Not blocking, so that a FIFO is seen for what it is instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return {Closed, 0};
    }
    struct stat status;
    error = ::fstat(fd, &status) != 0  ? errno
            : S_ISDIR(status.st_mode)  ? EISDIR
            : !S_ISREG(status.st_mode) ? EINVAL
                                       : 0;
    if (error != 0) {
        ::close(fd);
        return {Closed, 0};
    }
    return {fd, static_cast<std::uint64_t>(status.st_size)};
}

RegularFile::RegularFile(const std::filesystem::path& path, Opened opened)
    : path_(path), handle_(opened.handle), size_(opened.size)
{}

RegularFile::RegularFile(const std::filesystem::path& path) : path_(path), handle_(Closed), size_(0)
{
    int error = 0;
    const Opened opened = Open(path, error);
    if (error != 0)
        Raise(path, error);
    handle_ = opened.handle;
    size_ = opened.size;
}

std::optional<RegularFile> RegularFile::TryOpen(const std::filesystem::path& path)
{
    int error = 0;
    const Opened opened = Open(path, error);
    if (error != 0)
        return std::nullopt;
    return RegularFile(path, opened);
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, Closed)),
      size_(other.size_)
{}

RegularFile::~RegularFile()
{
    if (handle_ != Closed)
        ::close(int(handle_));
}

std::size_t RegularFile::Read(char* buffer, std::size_t capacity)
{
    for (;;) {
        const ssize_t got = ::read(int(handle_), buffer, capacity);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            Raise(path_, errno);
    }
}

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

bool RegularFile::ReadAt(std::uint64_t offset, std::span<std::byte> out) const
{
    if (!Contains(offset, out.size()))
        return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(int(handle_), out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}
