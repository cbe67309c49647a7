// Linked into each shipped program. A DLL loaded by name, by us or by the system on our behalf,
// comes from the system folder only: Windows would otherwise look in the program's own folder
// first, where a web page may have dropped one beside an unzipped program. The DLLs the program
// imports are all protected already (KnownDLLs, and common controls through the manifest).

#include <windows.h>

namespace {

// Before every other static constructor (101 is the earliest priority a program may take), so
// before anything of ours runs.
[[gnu::constructor(101)]] void LoadDllsFromTheSystemFolderOnly()
{
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

} // namespace
