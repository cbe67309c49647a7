// A DLL planted beside a program under test, built once per name it stands in for. It exports
// nothing and does nothing but record that it was loaded: each process that loads it adds a line
// with the path of its executable to a file beside the DLL, the DLL's own name with ".loaded"
// added.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t marker[MAX_PATH + 16];
    const DWORD length = ::GetModuleFileNameW(instance, marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    ::lstrcpyW(marker + length, L".loaded");
    char program[MAX_PATH * 3 + 2];
    wchar_t wideProgram[MAX_PATH];
    const DWORD programLength = ::GetModuleFileNameW(nullptr, wideProgram, MAX_PATH);
    int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wideProgram, int(programLength), program,
                                      sizeof program - 2, nullptr, nullptr);
    program[bytes++] = '\n';
    const HANDLE file = ::CreateFileW(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        ::WriteFile(file, program, DWORD(bytes), &written, nullptr);
        ::CloseHandle(file);
    }
    return TRUE;
}
