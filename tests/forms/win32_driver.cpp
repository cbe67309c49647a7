// The backend contract on the Win32 backend, its windows driven with the messages the system
// sends them.

#include "../win32/clipboard.h"
#include "backend_contract.h"

#include "forms/win32/win32_backend.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Declared early so that BoxReading can point at the driver.
class Win32Driver;

// The box being read, for the timer that reads it.
struct BoxReading
{
    // The timer callback is a plain function with no context of its own, so what it needs is kept
    // here.
    Win32Driver* driver = nullptr;
    const std::vector<TForm*>* windows = nullptr;
    // Null when there is nothing to read, or once the box has been read.
    TShownBox* shown = nullptr;
};
BoxReading reading_;

class Win32Driver final : public TBackendDriver, public TKeyboardDriver
{
public:
    std::unique_ptr<TBackend> CreateBackend() override { return CreateWin32Backend(); }
    void Type(const TEdit& edit, char16_t key) override
    {
        // Sent rather than posted, so the box has handled the character before Type returns; an
        // lParam of 1 is a repeat count of one.
        SendMessageW(Win32HandleOf(edit), WM_CHAR, WPARAM(key), 1);
    }
    void PlaceCaret(const TEdit& edit, int position) override
    {
        // An equal start and end leave nothing selected and put the caret at that position.
        SendMessageW(Win32HandleOf(edit), EM_SETSEL, WPARAM(position), LPARAM(position));
    }
    int Caret(const TEdit& edit) override
    {
        DWORD start = 0;
        // EM_GETSEL writes the selection's start, which is the caret only when nothing is
        // selected.
        SendMessageW(Win32HandleOf(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return int(start);
    }
    std::u16string ShownText(const TEdit& edit) override { return TextOf(Win32HandleOf(edit)); }
    // The close box's command, which the system's window procedure turns into WM_CLOSE.
    void PressCloseBox(const TForm& form) override
    {
        SendMessageW(Win32WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    bool Shown(const TForm& form) override { return IsWindowVisible(Win32WindowOf(form)); }
    bool TakesInput(const TForm& form) override { return IsWindowEnabled(Win32WindowOf(form)); }
    // Read from a timer that the box's own message loop runs.
    std::optional<TShownBox> ShowBox(TBackend& backend, const TMessageBoxRequest& request,
                                     const std::vector<TForm*>& windows) override
    {
        TShownBox shown;
        reading_ = {this, &windows, &shown};
        // A timer with no window belongs to the thread, so the box's modal message loop dispatches
        // it. ShowMessageBox blocks until ReadBox closes the box.
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &ReadBox);
        backend.ShowMessageBox(request);
        KillTimer(nullptr, timer);
        // Cleared so that no later tick touches the local shown after this call returns.
        reading_ = BoxReading{};
        return shown;
    }
    void Pump() override
    {
        MSG message;
        // Handles everything already queued and returns without waiting for more.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    TDesktop Screens() override
    {
        MONITORINFO primary{};
        primary.cbSize = sizeof primary;
        // The primary screen is the one holding point (0, 0). The virtual screen's corner is where
        // the desktop starts, and it is negative when a screen lies left of or above the primary
        // one.
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
        return {BoundsOf(primary.rcMonitor), GetSystemMetrics(SM_XVIRTUALSCREEN),
                GetSystemMetrics(SM_YVIRTUALSCREEN), BoundsOf(primary.rcWork)};
    }
    TBounds ShownFrame(const TForm& form) override
    {
        RECT frame;
        // Screen coordinates of the whole window, frame included.
        GetWindowRect(Win32WindowOf(form), &frame);
        return BoundsOf(frame);
    }
    // The client area, below the menu bar, which the system draws with the frame.
    TBounds ShownWindow(const TForm& form) override
    {
        const HWND window = Win32WindowOf(form);
        RECT client;
        GetClientRect(window, &client);
        // The client rectangle starts at (0, 0); mapping its two corners as two points gives
        // screen coordinates.
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
        return BoundsOf(client);
    }
    void DragFrameTo(const TForm& form, int left, int top) override
    {
        // Moves the window without resizing it, so the window is told of the move through its own
        // position messages.
        SetWindowPos(Win32WindowOf(form), nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Select(const TEdit& edit, int start, int end) override
    {
        SendMessageW(Win32HandleOf(edit), EM_SETSEL, WPARAM(start), LPARAM(end));
    }
    void Paste(const TEdit& edit, std::u16string_view clipboard, TPasteWay way) override
    {
        const HWND box = Win32HandleOf(edit);
        // The box is passed along with the text to PutOnClipboard.
        PutOnClipboard(clipboard, box);
        switch (way) {
        case TPasteWay::CtrlV:
            // 0x16 is the character Ctrl+V types, and the box pastes when it receives it.
            Type(edit, u'\x16');
            break;
        // The system's box pastes on Shift+Insert by itself, without a WM_PASTE.
        case TPasteWay::ShiftInsert: {
            BYTE keys[256];
            GetKeyboardState(keys);
            const BYTE shift = keys[VK_SHIFT];
            // Shift is marked down only in this thread's key state and only for the one
            // WM_KEYDOWN, then put back.
            keys[VK_SHIFT] = 0x80;
            SetKeyboardState(keys);
            SendMessageW(box, WM_KEYDOWN, VK_INSERT, 1);
            keys[VK_SHIFT] = shift;
            SetKeyboardState(keys);
            break;
        }
        // What the context menu's Paste sends.
        case TPasteWay::ContextMenu:
            SendMessageW(box, WM_PASTE, 0, 0);
            break;
        }
    }
    TKeyboardDriver* Keyboard() override { return this; }

    // As the message loop hands a key to the dialog manager, pressed and released; Ctrl is held
    // down for the character the key then types.
    void Press(const TForm& form, TKey key) override
    {
        // Indexed by TKey's value, so this order must follow TKey's enumerators, with CtrlC
        // mapping to the C key.
        static constexpr UINT keys[] = {VK_TAB, VK_DOWN, VK_UP, VK_SPACE, VK_RETURN, 'C'};
        const UINT virtualKey = keys[int(key)];
        const HWND window = Win32WindowOf(form);
        // Brings the form forward first, so that GetFocus names a control of this form.
        if (GetForegroundWindow() != window)
            SetForegroundWindow(window);
        BYTE state[256];
        GetKeyboardState(state);
        const BYTE control = state[VK_CONTROL];
        if (key == TKey::CtrlC) {
            // With Ctrl held in the key state, TranslateMessage turns the C key into the Ctrl+C
            // character.
            state[VK_CONTROL] = 0x80;
            SetKeyboardState(state);
        }
        MSG message{GetFocus(), WM_KEYDOWN, virtualKey, 1, 0, {}};
        // IsDialogMessageW takes Tab, the arrows and Enter as dialog navigation; any other key
        // goes through translation and dispatch, as a normal loop would do.
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Handles what the key down queued, such as the translated character, before the key is
        // released.
        Pump();
        // The high bits mark a release of a key that was down.
        message = {GetFocus(), WM_KEYUP, virtualKey, LPARAM(0xC0000001), 0, {}};
        // A release is not translated, since it types nothing.
        if (!IsDialogMessageW(window, &message))
            DispatchMessageW(&message);
        Pump();
        state[VK_CONTROL] = control;
        SetKeyboardState(state);
    }
    void PressAccessKey(const TForm& form, char16_t letter) override
    {
        // Bit 29 marks Alt as held, so the dialog manager takes the letter as an access key.
        MSG message{GetFocus(), WM_SYSCHAR, WPARAM(letter), 1 << 29, 0, {}};
        IsDialogMessageW(Win32WindowOf(form), &message);
        Pump();
    }
    void Focus(const TControl& control) override { SetFocus(Win32HandleOf(control)); }
    bool Focused(const TControl& control, int item) override
    {
        // An item of -1 means the control itself; otherwise it picks one of the group's radio
        // buttons.
        return GetFocus() == WindowOf(control, item);
    }
    void Click(const TRadioGroup& group, int item) override
    {
        SendMessageW(WindowOf(group, item), BM_CLICK, 0, 0);
    }
    // The system draws a caption's marks in buttons and group boxes, and in a static control
    // without SS_NOPREFIX; a selectable label's edit box shows its text as it is.
    TShownCaption DrawnCaption(const TControl& control, int item) override
    {
        const HWND window = WindowOf(control, item);
        const std::u16string given = TextOf(window);
        wchar_t name[16] = {};
        GetClassNameW(window, name, int(std::size(name)));
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        // Only buttons and static controls without SS_NOPREFIX draw access-key marks; any other
        // window shows its text as given.
        const bool marks = _wcsicmp(name, L"Button") == 0 ||
                           (_wcsicmp(name, L"Static") == 0 && !(style & SS_NOPREFIX));
        if (!marks)
            return {given};
        TShownCaption shown{::ShownCaption(given, true)};
        // The first & followed by another character gives the access key, while && is skipped as a
        // literal; in "A&&B &Cd" the key is C. A final & is never read.
        for (std::size_t i = 0; i + 1 < given.size(); ++i)
            if (given[i] == u'&' && given[++i] != u'&') {
                shown.AccessKey = given[i];
                break;
            }
        return shown;
    }
    const TControl* FocusedControl(const TForm& form) override
    {
        const HWND focus = GetFocus();
        for (const TComponent* component : form.Components())
            if (const auto* control = dynamic_cast<const TControl*>(component))
                if (focus && Win32HandleOf(*control) == focus)
                    return control;
        return nullptr;
    }
    std::u16string ClipboardText() override { return ::ClipboardText(); }

private:
    static HWND WindowOf(const TControl& control, int item)
    {
        if (item < 0)
            return Win32HandleOf(control);
        return Win32ButtonsOf(static_cast<const TRadioGroup&>(control))[std::size_t(item)];
    }
    static TBounds BoundsOf(const RECT& area)
    {
        // RECT's right and bottom lie past the area, so width is right minus left.
        return {int(area.left), int(area.top), int(area.right - area.left),
                int(area.bottom - area.top)};
    }
    static HWND ShownBox()
    {
        HWND found = nullptr;
        // Looks only at this thread's top-level windows. The lambda captures nothing, so it
        // converts to the callback type, and it returns FALSE to stop at the first visible window
        // of that class.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM result) {
                wchar_t name[16] = {};
                GetClassNameW(window, name, int(std::size(name)));
                if (std::wstring_view(name) != L"#32770" || !IsWindowVisible(window))
                    return TRUE;
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    static void CALLBACK ReadBox(HWND, UINT, UINT_PTR, DWORD)
    {
        const HWND box = ShownBox();
        // The timer can fire before the box appears or after it has been read; in both cases the
        // tick returns and the next one tries again.
        if (box == nullptr || reading_.shown == nullptr)
            return;
        TShownBox& shown = *reading_.shown;
        shown.Caption = TextOf(box);
        // The system's box shows its text in a static control, and its icon in another.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = {};
            GetClassNameW(child, name, int(std::size(name)));
            if (_wcsicmp(name, L"Static") != 0)
                continue;
            // SS_TYPEMASK picks out the static's type. The icon handle is compared with the shared
            // system error icon that LoadIconW returns.
            if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                shown.ErrorIcon =
                    HICON(SendMessageW(child, STM_GETICON, 0, 0)) == LoadIconW(nullptr, IDI_ERROR);
            else if (const std::u16string text = TextOf(child); !text.empty())
                shown.Text = text;
        }
        // The system's box knows no markup.
        shown.PlainText = true;
        // Records whether any of the given forms still takes input while the box is up.
        shown.WindowsTakeInput = std::ranges::any_of(*reading_.windows, [](const TForm* form) {
            return reading_.driver->TakesInput(*form);
        });
        // Cleared before the box is closed, so that a later tick cannot read it a second time.
        reading_.shown = nullptr;
        // Acts as a click on OK, which closes the box and lets ShowMessageBox return.
        SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }

    static std::u16string TextOf(HWND window)
    {
        wchar_t text[256] = {};
        // Text longer than 255 characters is cut. The cast below works because both wchar_t and
        // char16_t are 16 bits on Windows.
        GetWindowTextW(window, text, int(std::size(text)));
        return reinterpret_cast<const char16_t*>(text);
    }
};

std::unique_ptr<TBackendDriver> MakeWin32Driver()
{
    return std::make_unique<Win32Driver>();
}

} // namespace

// Runs the shared backend contract suite against the Win32 backend through this driver.
INSTANTIATE_TEST_SUITE_P(Win32, BackendContract, ::testing::Values(&MakeWin32Driver));
