#include "platform/win32/full_path.h"

#include <windows.h>

std::wstring FullPath(const std::filesystem::path& path)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            return path.native();
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}
