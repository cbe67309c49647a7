/*
 * Makes a path absolute with GetFullPathNameW, or returns it unchanged when the call fails.
 */
#include "platform/win32/full_path.h"

#include <windows.h>

SystemPath FullPath(const SystemPath& path)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(path.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            return path;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        // A short buffer gets back the needed size, terminating zero included, so the next call
        // fits.
        full.resize(length);
    }
}
