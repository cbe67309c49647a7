#include "platform/executable_path.h"

#include <windows.h>

#include <string>
#include <system_error>

SystemPath ExecutablePath()
{
    // The module's path may be longer than MAX_PATH; a buffer it filled completely may have cut
    // it, so it grows until the path fits with room to spare.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            throw std::system_error(int(::GetLastError()), std::system_category(),
                                    "Cannot read the executable's path");
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
