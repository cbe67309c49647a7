#include "forms/win32/win32_peers.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Runs one deferred call; posted once per call.
constexpr UINT RunDeferredCall = WM_APP + 1;
constexpr wchar_t DeferredWindowClass[] = L"KvintorDeferredCalls";
constexpr wchar_t HiddenOwnerClass[] = L"KvintorHiddenOwner";

using ShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);

// SHELL32 is loaded when the first link is opened, not at start, where loading it and the DLLs it
// pulls in is a good part of the start-up's time; only from the system folder.
ShellExecuteFunction ShellExecuteOnFirstUse()
{
    static const ShellExecuteFunction function = [] {
        const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        const FARPROC found = shell ? GetProcAddress(shell, "ShellExecuteW") : nullptr;
        return reinterpret_cast<ShellExecuteFunction>(reinterpret_cast<void (*)()>(found));
    }();
    return function;
}

} // namespace

std::u16string WindowText(HWND window)
{
    std::u16string text(std::size_t(GetWindowTextLengthW(window)), u'\0');
    if (!text.empty()) {
        const int copied =
            GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), int(text.size()) + 1);
        text.resize(std::size_t(std::max(copied, 0)));
    }
    return text;
}

void ShowWindowText(HWND window, std::u16string_view text)
{
    SetWindowTextW(window, Wide(std::u16string(text)));
}

FARPROC User32Function(const char* name)
{
    return GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
}

int DpiOf(HWND window)
{
    // Windows 10's per-window resolution where the system has it; else the system's.
    static const auto getDpiForWindow = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window); dpi > 0)
            return int(dpi);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

Win32Font::Win32Font(const TFontDesc& font, int dpi) : name_(font.Name), font_(font)
{
    font_.Name = name_;
    handle_ = Make(dpi);
}

Win32Font::Win32Font(Win32Font&& other) noexcept
{
    *this = std::move(other);
}

Win32Font& Win32Font::operator=(Win32Font&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            DeleteObject(handle_);
        name_ = std::move(other.name_);
        font_ = other.font_;
        font_.Name = name_;
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

HFONT Win32Font::Make(int dpi) const
{
    return CreateFontW(-ScaleToDpi(std::abs(font_.Height), dpi), 0, 0, 0,
                       font_.Style == TFontStyle::Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Wide(name_));
}

void Win32Font::Rescale(int dpi)
{
    if (handle_ == nullptr)
        return;
    const HFONT previous = handle_;
    handle_ = Make(dpi);
    DeleteObject(previous);
}

Win32Font::~Win32Font()
{
    if (handle_)
        DeleteObject(handle_);
}

Win32Backend::Win32Backend() : instance_(GetModuleHandleW(nullptr))
{
    // The manifest's common controls 6 are those of comctl32, loaded here.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    Win32FormPeer::RegisterWindowClass(instance_);
    measuringContext_ = CreateCompatibleDC(nullptr);
}

Win32Backend::~Win32Backend()
{
    if (deferredWindow_)
        DestroyWindow(deferredWindow_);
    if (hiddenOwner_)
        DestroyWindow(hiddenOwner_);
    DeleteDC(measuringContext_);
}

std::optional<TDesktop> Win32Backend::Desktop() const
{
    const TBounds screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT work{};
    const bool workKnown = SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) != 0;
    return TDesktop{
        screen, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        workKnown ? TBounds{work.left, work.top, work.right - work.left, work.bottom - work.top}
                  : screen};
}

void Win32Backend::ShowMessageBox(const TMessageBoxRequest& request)
{
    // Owned by the active window of ours, which gets the focus back when the box closes; the
    // program's other windows are disabled meanwhile, so that the box is modal to all of them.
    const HWND active = GetActiveWindow();
    const HWND owner = FormOf(active) ? active : nullptr;
    std::vector<HWND> disabled;
    for (const Win32FormPeer* form : forms_) {
        const HWND window = form->Window();
        if (window != owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled.push_back(window);
        }
    }
    UINT style = MB_OK | (owner ? MB_APPLMODAL : MB_TASKMODAL);
    if (request.Icon == TMessageBoxIcon::Error)
        style |= MB_ICONERROR;
    MessageBoxW(owner, Wide(request.Text), Wide(request.Caption), style);
    for (const HWND window : disabled)
        EnableWindow(window, TRUE);
}

bool Win32Backend::OpenUrl(std::u16string_view address)
{
    const std::u16string url(address);
    const HWND active = GetActiveWindow();
    const ShellExecuteFunction shellExecute = ShellExecuteOnFirstUse();
    if (shellExecute == nullptr)
        return false;
    const auto result = reinterpret_cast<INT_PTR>(shellExecute(
        FormOf(active) ? active : nullptr, L"open", Wide(url), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

void Win32Backend::Run()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The dialog manager gives our windows Tab, the arrows, Enter and the access keys; it
        // translates and dispatches what it does not use itself, so the edit box's characters
        // still reach its key filter.
        const HWND active = GetActiveWindow();
        if (FormOf(active) && IsDialogMessageW(active, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32Backend::Quit()
{
    PostQuitMessage(0);
}

void Win32Backend::Defer(std::function<void()> call)
{
    // The calls come through a window of their own, which modal loops dispatch to as well.
    // Made on first use: it costs the start-up as much as a form's window.
    if (deferredWindow_ == nullptr) {
        WNDCLASSEXW deferredClass{};
        deferredClass.cbSize = sizeof deferredClass;
        deferredClass.lpfnWndProc = &Win32Backend::DeferredProcedure;
        deferredClass.hInstance = instance_;
        deferredClass.lpszClassName = DeferredWindowClass;
        RegisterClassExW(&deferredClass);
        deferredWindow_ = CreateWindowExW(0, DeferredWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                          nullptr, instance_, nullptr);
        SetWindowLongPtrW(deferredWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    deferred_.push_back(std::move(call));
    PostMessageW(deferredWindow_, RunDeferredCall, 0, 0);
}

HWND Win32Backend::HiddenOwner()
{
    // A top-level window, as an owner must be (a message-only one is not). Made when the first
    // window beside the main one is shown, not at start.
    if (hiddenOwner_ == nullptr) {
        WNDCLASSEXW ownerClass{};
        ownerClass.cbSize = sizeof ownerClass;
        ownerClass.lpfnWndProc = &DefWindowProcW;
        ownerClass.hInstance = instance_;
        ownerClass.lpszClassName = HiddenOwnerClass;
        RegisterClassExW(&ownerClass);
        hiddenOwner_ = CreateWindowExW(WS_EX_TOOLWINDOW, HiddenOwnerClass, L"", WS_POPUP, 0, 0, 0,
                                       0, nullptr, nullptr, instance_, nullptr);
    }
    return hiddenOwner_;
}

LRESULT CALLBACK Win32Backend::DeferredProcedure(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam)
{
    auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == RunDeferredCall && backend && !backend->deferred_.empty()) {
        std::function<void()> call = std::move(backend->deferred_.front());
        backend->deferred_.pop_front();
        call();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32Backend::RemoveForm(Win32FormPeer& form)
{
    std::erase(forms_, &form);
}

Win32FormPeer* Win32Backend::FormOf(HWND window) const
{
    if (window == nullptr)
        return nullptr;
    const auto found = std::find_if(forms_.begin(), forms_.end(),
                                    [&](Win32FormPeer* form) { return form->Window() == window; });
    return found == forms_.end() ? nullptr : *found;
}

UINT Win32Backend::AddCommand(Win32MenuItemPeer& item)
{
    // Commands stay below 0x10000, the width of WM_COMMAND's identifier; freed ones are not
    // reused, and a program makes a few dozen.
    const UINT command = nextCommand_++;
    commands_[command] = &item;
    return command;
}

void Win32Backend::RemoveCommand(UINT command)
{
    commands_.erase(command);
}

void Win32Backend::MenuCommand(UINT command) const
{
    if (const auto found = commands_.find(command); found != commands_.end())
        found->second->Events().Clicked();
}

void Win32Backend::SubmenuOpening(HMENU submenu) const
{
    if (const auto found = submenus_.find(submenu); found != submenus_.end())
        found->second->Events().SubmenuOpening();
}

std::unique_ptr<TBackend> CreateWin32Backend()
{
    return std::make_unique<Win32Backend>();
}
