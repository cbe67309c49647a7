#include "platform/executable_path.h"

#include <filesystem>
#include <system_error>

std::filesystem::path ExecutablePath()
{
    // The kernel's own link to the running image: right even when started through a symlink
    // or from another working directory, unlike argv[0].
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::system_error(error, "Cannot read the executable's path");
    return path;
}
