#include "app/program_backend.h"

#include "forms/win32/win32_backend.h"

// The program's name and icon come from the executable itself (its resources).
std::unique_ptr<TBackend> CreateProgramBackend(const char*)
{
    return CreateWin32Backend();
}
