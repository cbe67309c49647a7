#include "platform/resources.h"

#include <windows.h>

#include <string>

std::optional<std::string_view> FindProgramResource(std::string_view name)
{
    // The resource compiler stores names in upper case and FindResourceW ignores case; since
    // names compare exactly, only one of upper-case letters, digits and "_" can be ours.
    std::wstring wideName;
    for (const char c : name) {
        if (!(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9') && c != '_')
            return std::nullopt;
        wideName.push_back(wchar_t(c));
    }
    if (wideName.empty())
        return std::nullopt;
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, wideName.c_str(), RT_RCDATA);
    HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return std::nullopt;
    // The resource stays mapped with the module for as long as the program runs.
    return std::string_view(static_cast<const char*>(bytes), ::SizeofResource(module, found));
}
