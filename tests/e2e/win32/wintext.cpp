// Reads another program's windows the way Windows tools do, for the end-to-end scripts: finds
// top-level windows by title (and class), and prints each with its children and its menu bar,
// one line per window or item, texts through WM_GETTEXT in UTF-8. Run it in the same Wine
// prefix (and so the same wineserver) as the program it reads.
//
//   wintext list                          every visible top-level window
//   wintext dump TITLE [CLASS]            the matching windows, their children and menu bars
//   wintext wait TITLE [CLASS] [SECONDS]  exit 0 once a matching window is visible, 1 if not
//   wintext gone TITLE [CLASS] [SECONDS]  exit 0 once none is visible, 1 if one still is
//
// Lines (fields separated by one blank; the text last, with \, line breaks and tabs escaped):
//   top HWND pid=N class=C owner=HWND visible=0|1 enabled=0|1 appwindow=0|1 ownervisible=0|1
//       rect=X,Y,WxH text=T
//   child HWND parent=HWND class=C id=N visible=0|1 enabled=0|1 tabstop=0|1 [button=KIND
//       checked=0|1|2] rect=X,Y,WxH text=T
// (rect in screen coordinates, the window's frame included).
//   menu HWND items=N | menu HWND none | menu HWND unreadable error=N
//   menuitem HWND position=N[.N] type=string|separator|other rightjustify=0|1 checked=0|1
//       grayed=0|1 popup=0|1 text=T
// A title of "*" matches every title, a class of "*" every class.

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// One line each, whatever the text holds.
std::string Escaped(const std::wstring& text)
{
    std::string out;
    for (const char c : Utf8(text)) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Raw bytes: the scripts read UTF-8, not text the console would translate.
void Print(const std::string& line)
{
    const std::string withEnd = line + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), withEnd.data(), static_cast<DWORD>(withEnd.size()),
              &written, nullptr);
}

std::string Handle(HWND window)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%08llx",
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return buffer;
}

// WM_GETTEXT, not GetWindowTextW: across processes the latter gives only a window's caption,
// never an edit box's or a label's text. A hung program gives an empty text, not a hung tool.
std::wstring WindowText(HWND window)
{
    constexpr UINT timeoutMs = 2000;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, timeoutMs, &copied))
        return {};
    text.resize(copied);
    return text;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

const char* ButtonKind(LONG_PTR style)
{
    switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
        return "push";
    case BS_DEFPUSHBUTTON:
        return "defpush";
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return "checkbox";
    case BS_3STATE:
    case BS_AUTO3STATE:
        return "3state";
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return "radio";
    case BS_GROUPBOX:
        return "groupbox";
    default:
        return "other";
    }
}

// Screen coordinates, for the mouse: x,y,WIDTHxHEIGHT.
std::string Rect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return " rect=" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top);
}

std::string Flag(const char* name, bool value)
{
    return std::string(" ") + name + (value ? "=1" : "=0");
}

// A submenu's items follow their item, at positions "BAR.ITEM".
void PrintMenuItems(HWND window, HMENU menu, const std::string& prefix)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        wchar_t text[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = text;
        item.cch = 255;
        const std::string where = prefix + std::to_string(position);
        std::string line = "menuitem " + Handle(window) + " position=" + where;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) {
            Print(line + " unreadable error=" + std::to_string(GetLastError()));
            continue;
        }
        const char* type = (item.fType & MFT_SEPARATOR)                  ? "separator"
                           : (item.fType & (MFT_BITMAP | MFT_OWNERDRAW)) ? "other"
                                                                         : "string";
        line += std::string(" type=") + type;
        line += Flag("rightjustify", item.fType & MFT_RIGHTJUSTIFY);
        line += Flag("checked", item.fState & MFS_CHECKED);
        line += Flag("grayed", item.fState & MFS_GRAYED);
        line += Flag("popup", item.hSubMenu != nullptr);
        Print(line + " text=" + Escaped(text));
        if (item.hSubMenu != nullptr)
            PrintMenuItems(window, item.hSubMenu, where + ".");
    }
}

void PrintMenu(HWND window)
{
    const HMENU menu = GetMenu(window);
    if (menu == nullptr) {
        Print("menu " + Handle(window) + " none");
        return;
    }
    const int count = GetMenuItemCount(menu);
    if (count < 0) {
        Print("menu " + Handle(window) + " unreadable error=" + std::to_string(GetLastError()));
        return;
    }
    Print("menu " + Handle(window) + " items=" + std::to_string(count));
    PrintMenuItems(window, menu, "");
}

BOOL CALLBACK PrintChild(HWND child, LPARAM)
{
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    const std::wstring className = ClassName(child);
    std::string line = "child " + Handle(child) + " parent=" + Handle(GetParent(child)) +
                       " class=" + Escaped(className) +
                       " id=" + std::to_string(GetDlgCtrlID(child));
    line += Flag("visible", IsWindowVisible(child));
    line += Flag("enabled", IsWindowEnabled(child));
    line += Flag("tabstop", style & WS_TABSTOP);
    if (_wcsicmp(className.c_str(), L"Button") == 0) {
        DWORD_PTR checked = 0;
        SendMessageTimeoutW(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
        line += std::string(" button=") + ButtonKind(style) + " checked=" + std::to_string(checked);
    }
    Print(line + Rect(child) + " text=" + Escaped(WindowText(child)));
    return TRUE;
}

void PrintTop(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    std::string line = "top " + Handle(window) + " pid=" + std::to_string(pid) +
                       " class=" + Escaped(ClassName(window)) +
                       " owner=" + Handle(GetWindow(window, GW_OWNER));
    line += Flag("visible", IsWindowVisible(window));
    line += Flag("enabled", IsWindowEnabled(window));
    // What decides a task-bar button: an unowned window has one, an owned one only by this
    // style.
    line += Flag("appwindow", GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    const HWND owner = GetWindow(window, GW_OWNER);
    line += Flag("ownervisible", owner && IsWindowVisible(owner));
    Print(line + Rect(window) + " text=" + Escaped(WindowText(window)));
}

struct Selector
{
    std::wstring title;
    std::wstring className;
    std::vector<HWND> found;
};

bool Matches(const std::wstring& pattern, const std::wstring& value)
{
    return pattern == L"*" || pattern == value;
}

BOOL CALLBACK CollectTop(HWND window, LPARAM parameter)
{
    auto& selector = *reinterpret_cast<Selector*>(parameter);
    if (IsWindowVisible(window) && Matches(selector.title, WindowText(window)) &&
        Matches(selector.className, ClassName(window)))
        selector.found.push_back(window);
    return TRUE;
}

std::vector<HWND> Find(const std::wstring& title, const std::wstring& className)
{
    Selector selector{title, className, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&selector));
    return selector.found;
}

// Polls until the visible matching windows' presence is what is wanted, or the time is up.
bool WaitFor(const std::wstring& title, const std::wstring& className, bool present, double seconds)
{
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if (Find(title, className).empty() != present)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(50);
    }
}

int Usage()
{
    std::fputs("usage: wintext list | dump TITLE [CLASS] | wait TITLE [CLASS] [SECONDS] |"
               " gone TITLE [CLASS] [SECONDS]\n",
               stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Usage();
    const std::wstring command = argv[1];
    if (command == L"list") {
        for (const HWND window : Find(L"*", L"*"))
            PrintTop(window);
        return 0;
    }
    if (argc < 3)
        return Usage();
    const std::wstring title = argv[2];
    const std::wstring className = argc > 3 ? argv[3] : L"*";
    if (command == L"dump") {
        const std::vector<HWND> windows = Find(title, className);
        for (const HWND window : windows) {
            PrintTop(window);
            EnumChildWindows(window, PrintChild, 0);
            PrintMenu(window);
        }
        return windows.empty() ? 1 : 0;
    }
    const double seconds = argc > 4 ? _wtof(argv[4]) : 10.0;
    if (command == L"wait")
        return WaitFor(title, className, true, seconds) ? 0 : 1;
    if (command == L"gone")
        return WaitFor(title, className, false, seconds) ? 0 : 1;
    return Usage();
}
