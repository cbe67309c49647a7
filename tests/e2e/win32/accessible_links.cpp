// Reads the links of a window from another process through MSAA, as a screen reader does: for
// every child window that is a link, one line "link ACTION NAME" in UTF-8, and for the others
// "other ROLE NAME".
// Usage: accessible_links TITLE

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    if (text == nullptr)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(std::size_t(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(child, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))))
        return TRUE;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    BSTR name = nullptr;
    accessible->get_accRole(self, &role);
    accessible->get_accName(self, &name);
    if (role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_LINK) {
        BSTR action = nullptr;
        accessible->get_accDefaultAction(self, &action);
        std::printf("link %s %s\n", Utf8(action).c_str(), Utf8(name).c_str());
        SysFreeString(action);
    } else {
        std::printf("other %ld %s\n", role.vt == VT_I4 ? role.lVal : -1L, Utf8(name).c_str());
    }
    SysFreeString(name);
    accessible->Release();
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: accessible_links TITLE\n", stderr);
        return 2;
    }
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) {
        std::fputs("no such window\n", stderr);
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    EnumChildWindows(window, &PrintChild, 0);
    CoUninitialize();
    return 0;
}
