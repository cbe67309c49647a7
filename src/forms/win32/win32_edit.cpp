#include "forms/win32/win32_control.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

namespace {

class Win32EditPeer final : public Win32ControlPeer<TEditPeer>
{
public:
    Win32EditPeer(Win32FormPeer& form, TEditEvents& events)
        : Win32ControlPeer(form), events_(events)
    {}
    ~Win32EditPeer() override
    {
        if (window_)
            RemoveWindowSubclass(window_, &EditProcedure, 0);
    }

    void MakeWindows() override
    {
        MakeMainWindow(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE,
                       text_, bounds_);
        // Composed input would insert its result past the key filter: every character must
        // come as WM_CHAR.
        ImmAssociateContext(window_, nullptr);
        SetWindowSubclass(window_, &EditProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
        ApplyMaxLength();
    }
    std::vector<HWND> TabStops() const override { return Windows(); }

    void Command(HWND, WORD code) override
    {
        if (code == EN_CHANGE && !settingText_)
            events_.TextChanged(WindowText(window_));
    }

    void SetText(std::u16string_view text) override
    {
        // The limit holds for typing and pasting only; a text set is cut here.
        if (maxLength_ > 0 && text.size() > std::size_t(maxLength_))
            text = text.substr(0, std::size_t(maxLength_));
        if (!window_) {
            text_ = text;
            events_.TextChanged(text_);
            return;
        }
        settingText_ = true;
        ShowWindowText(window_, text);
        settingText_ = false;
        SendMessageW(window_, EM_SETSEL, 0, 0);
        events_.TextChanged(WindowText(window_));
    }
    void SetMaxLength(int maxLength) override
    {
        maxLength_ = maxLength;
        if (window_)
            ApplyMaxLength();
    }

private:
    // 0 is the system's own "no limit".
    void ApplyMaxLength()
    {
        SendMessageW(window_, EM_LIMITTEXT, WPARAM(std::max(maxLength_, 0)), 0);
    }

    // Every character the box would get passes the key filter first, the control characters
    // of its clipboard and undo keys too (Ctrl+V is character 22); Shift+Insert and the
    // context menu paste without typing a character.
    static LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data)
    {
        // The system's box pastes on Shift+Insert without a WM_PASTE.
        const bool shiftInsert = message == WM_KEYDOWN && wParam == VK_INSERT &&
                                 GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_MENU) >= 0;
        if (message == WM_PASTE || shiftInsert) {
            PasteFirstLine(window);
            return 0;
        }
        if (message != WM_CHAR)
            return DefSubclassProc(window, message, wParam, lParam);
        auto* peer = reinterpret_cast<Win32EditPeer*>(data);
        const auto typed = char16_t(wParam);
        const std::optional<char16_t> key = peer->events_.KeyTyped(typed);
        if (!key)
            return 0;
        // The system's box ignores character 8 while Ctrl is held (Ctrl+H).
        if (*key == u'\b' && GetKeyState(VK_CONTROL) < 0) {
            DeleteAsBackspace(window);
            return 0;
        }
        if (*key == typed || *key == u'\b' || *key >= 0x20)
            return DefSubclassProc(window, WM_CHAR, WPARAM(*key), lParam);
        return 0;
    }

    // A single-line box never holds a line break: the clipboard's text up to its first CR or LF
    // replaces the selection, as an undoable change within the length limit. The system's own
    // paste stops at an LF only.
    static void PasteFirstLine(HWND window)
    {
        if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window))
            return;
        std::u16string line;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
            if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
                // Another program wrote it: the block's size bounds it, not a terminator.
                const std::u16string_view whole(text, GlobalSize(data) / sizeof(char16_t));
                line = whole.substr(0, whole.find_first_of(std::u16string_view(u"\0\r\n", 3)));
                GlobalUnlock(data);
            }
        CloseClipboard();
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(line)));
    }

    // The selection, or else the character before the caret, as an undoable change.
    static void DeleteAsBackspace(HWND window)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        if (start == end) {
            if (start == 0)
                return;
            SendMessageW(window, EM_SETSEL, start - 1, start);
        }
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    }

    TEditEvents& events_;
    // The text the window is made with.
    std::u16string text_;
    int maxLength_ = 0;
    bool settingText_ = false;
};

} // namespace

std::unique_ptr<TEditPeer> Win32Backend::CreateEdit(TFormPeer& form, TEditEvents& events)
{
    return NewControl<Win32EditPeer>(form, events);
}
