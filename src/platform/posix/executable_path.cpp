#include "platform/executable_path.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

SystemPath ExecutablePath()
{
    // The kernel's own link to the running image: right even when started through a symlink
    // or from another working directory, unlike argv[0]. A buffer it filled completely may have
    // cut the path, so it grows until the path fits with room to spare.
    SystemPath path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            throw std::system_error(errno, std::generic_category(),
                                    "Cannot read the executable's path");
        if (std::size_t(length) < path.size()) {
            path.resize(std::size_t(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}
