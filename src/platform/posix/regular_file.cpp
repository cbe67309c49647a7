/*
 * The POSIX half of RegularFile. Open opens without blocking and uses fstat to refuse anything
 * that is not a regular file, returning an errno code. Raise turns such a code into EFOpenError,
 * with the absolute path and the system's description. Read reads sequentially and retries
 * interrupted calls. ReadAt uses pread, so it leaves the sequential position alone. The destructor
 * closes the descriptor unless a move has left ClosedHandle behind.
 */
#include "platform/regular_file.h"

#include "base/exception.h"
#include "base/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The path made absolute against the current folder, or as given if that cannot be read.
SystemPath FullPath(const SystemPath& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    SystemPath folder(256, '\0');
    // getcwd fails with ERANGE while the buffer is too small, so the buffer grows 256, 512, 1024
    // and so on; any other failure keeps the path as given.
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return path;
        folder.resize(folder.size() * 2);
    }
    // The buffer is cut at the terminator getcwd wrote.
    folder.resize(folder.find('\0'));
    return JoinPath(folder, path);
}

} // namespace

void RegularFile::Raise(const SystemPath& path, int error)
{
    // strerrordesc_np gives null for a code it does not know, hence the fallback text carrying the
    // number.
    const char* description = ::strerrordesc_np(error);
    throw EFOpenError(u"Cannot open file \"" + Utf8ToText(FullPath(path)) + u"\". " +
                      (description
                           ? Utf8ToText(description)
                           : u"Unspecified error (" + IntToText(error) + u") from system."));
}

RegularFile::Opened RegularFile::Open(const SystemPath& path, int& error)
{
    // Not blocking, so that a FIFO is seen for what it is instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return {ClosedHandle, 0};
    }
    struct stat status;
    // A folder gives EISDIR and any other non-regular kind, such as a FIFO or a device, gives
    // EINVAL.
    error = ::fstat(fd, &status) != 0  ? errno
            : S_ISDIR(status.st_mode)  ? EISDIR
            : !S_ISREG(status.st_mode) ? EINVAL
                                       : 0;
    if (error != 0) {
        ::close(fd);
        return {ClosedHandle, 0};
    }
    return {fd, static_cast<std::uint64_t>(status.st_size)};
}

RegularFile::~RegularFile()
{
    if (handle_ != ClosedHandle)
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

bool RegularFile::ReadAt(std::uint64_t offset, std::span<std::byte> out) const
{
    if (!Contains(offset, out.size()))
        return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(int(handle_), out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset + done));
        // An interrupted read is retried. A return of 0 means the file ended before the size
        // recorded at open, and that counts as failure.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}
