// Linked with the shipped programs' start-up object and nothing else of ours, started with a
// marker WINMM.DLL planted beside it: loads WINMM by name, as a program or a system DLL on its
// behalf would, and says whence it came. Exit 0 when it came from the system folder, 1 when it
// is the planted one (or any other copy), 2 when it did not load at all.

#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

// The folder part of a module's path, without the last backslash.
bool FolderOf(const wchar_t* path, wchar_t* folder, std::size_t size)
{
    const wchar_t* end = std::wcsrchr(path, L'\\');
    if (!end || std::size_t(end - path) >= size)
        return false;
    std::wmemcpy(folder, path, std::size_t(end - path));
    folder[end - path] = L'\0';
    return true;
}

} // namespace

int wmain()
{
    const HMODULE module = ::LoadLibraryW(L"winmm.dll");
    if (!module) {
        std::fwprintf(stderr, L"WINMM.DLL did not load: error %lu\n", ::GetLastError());
        return 2;
    }
    wchar_t path[MAX_PATH];
    wchar_t folder[MAX_PATH];
    wchar_t system[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    const UINT systemLength = ::GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || systemLength == 0 || systemLength >= MAX_PATH ||
        !FolderOf(path, folder, MAX_PATH)) {
        std::fwprintf(stderr, L"the loaded WINMM.DLL's path or the system folder is unknown\n");
        return 2;
    }
    if (::CompareStringOrdinal(folder, -1, system, -1, TRUE) != CSTR_EQUAL) {
        std::fwprintf(stderr, L"WINMM.DLL came from %ls, not from the system folder %ls\n", path,
                      system);
        return 1;
    }
    std::wprintf(L"WINMM.DLL came from the system folder: %ls\n", path);
    return 0;
}
