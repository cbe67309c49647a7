// A window with what wintext must read: a menu bar with a right-justified command and a checked
// submenu item, an edit box, a group of radio buttons with one checked, a label with non-ASCII
// text, and a second window owned by the first. It ends when either window is closed.

#include <windows.h>

namespace {

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HMENU MenuBar()
{
    const HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING | MF_CHECKED, 11, L"&Checked");
    const HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    AppendMenuW(bar, MF_STRING | MF_RIGHTJUSTIFY, 12, L"&Info");
    return bar;
}

void Child(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int id, int y)
{
    CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 8, y, 200, 20, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"WintextFixture";
    RegisterClassW(&windowClass);

    const HWND main = CreateWindowExW(0, L"WintextFixture", L"Fixture Main", WS_OVERLAPPEDWINDOW,
                                      100, 100, 320, 240, nullptr, MenuBar(), instance, nullptr);
    Child(main, L"EDIT", L"42", WS_TABSTOP | WS_BORDER, 1, 0);
    Child(main, L"BUTTON", L"Classes", BS_GROUPBOX, 2, 24);
    Child(main, L"BUTTON", L"First", BS_AUTORADIOBUTTON | WS_GROUP, 3, 44);
    Child(main, L"BUTTON", L"Second", BS_AUTORADIOBUTTON, 4, 64);
    Child(main, L"STATIC", L"Číslo\tdva", 0, 5, 90);
    SendDlgItemMessageW(main, 4, BM_SETCHECK, BST_CHECKED, 0);
    ShowWindow(main, SW_SHOW);

    const HWND owned =
        CreateWindowExW(0, L"WintextFixture", L"Fixture Owned", WS_POPUPWINDOW | WS_CAPTION, 150,
                        150, 200, 100, main, nullptr, instance, nullptr);
    ShowWindow(owned, SW_SHOW);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
