#pragma once

// The program's windows on the Win32 backend, as the test programs of this folder drive them:
// with the messages the system sends them, read back the way Windows tools read windows
// (WM_GETTEXT, styles, the menu's records).

#include "../l10n/temporary_folder.h"
#include "../ui/program_rules.h"
#include "base/text.h"
#include "clipboard.h"
#include "forms/controls.h"
#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "forms/win32/win32_backend.h"
#include "l10n/language_manager.h"
#include "ui/info.h"
#include "ui/kvintor_calculator.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

inline std::u16string TextOf(HWND window)
{
    wchar_t buffer[256] = {};
    SendMessageW(window, WM_GETTEXT, WPARAM(std::size(buffer)), reinterpret_cast<LPARAM>(buffer));
    return reinterpret_cast<const char16_t*>(buffer);
}

// Runs what is posted: deferred calls, and what the system posts to the windows.
inline void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Runs act with the key held down, as the keyboard state tells the system's controls.
template <class Act> void WithKeyDown(BYTE key, Act act)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE before = keys[key];
    keys[key] = 0x80;
    SetKeyboardState(keys);
    act();
    keys[key] = before;
    SetKeyboardState(keys);
}

inline LONG_PTR StyleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

inline MENUITEMINFOW EntryOf(HMENU menu, int position, std::wstring& text)
{
    text.assign(80, L'\0');
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING | MIIM_STATE;
    info.dwTypeData = text.data();
    info.cch = UINT(text.size());
    EXPECT_TRUE(GetMenuItemInfoW(menu, UINT(position), TRUE, &info));
    text.resize(info.cch);
    return info;
}

inline std::u16string EntryText(HMENU menu, int position)
{
    std::wstring text;
    EntryOf(menu, position, text);
    return {text.begin(), text.end()};
}

class ProgramWindowsTest : public ::testing::Test
{
public:
    ProgramWindowsTest()
    {
        application.SetTitle(u"Kvintor Calculator");
        application.SetMessageBoxSink(
            [this](const TMessageBoxRequest& request) { boxes.push_back(request); });
        application.CreateForm(KvintorForm);
        main = KvintorForm;
        main->Show();
        Pump();
    }
    ~ProgramWindowsTest() override { KvintorForm = nullptr; }

    HWND MainWindow() const { return Win32WindowOf(*main); }
    HWND Edit() const { return Win32HandleOf(*main->CisloAnimace); }
    HWND Class(int index) const { return Win32ButtonsOf(*main->RTyp)[std::size_t(index)]; }
    std::pair<std::u16string, std::u16string> Results() const
    {
        return {TextOf(Win32HandleOf(*main->TPrvniPozice)),
                TextOf(Win32HandleOf(*main->TPosledniPozice))};
    }
    void Type(std::u16string_view keys) const
    {
        for (const char16_t key : keys)
            SendMessageW(Edit(), WM_CHAR, WPARAM(key), 1);
    }
    // As the message loop hands a key to the dialog manager of the window (the main one if
    // none): pressed, and with up, released.
    void Press(UINT key, bool up = false, HWND window = nullptr) const
    {
        window = window ? window : MainWindow();
        MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(window, &message));
        if (up) {
            message = {GetFocus(), WM_KEYUP, key, LPARAM(0xC0000001), 0, {}};
            IsDialogMessageW(window, &message);
        }
        Pump();
    }
    void Choose(const TMenuItem* item) const
    {
        SendMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(Win32CommandOf(*item), 0), 0);
        Pump();
    }
    void OpenSubmenu(const TMenuItem* item) const
    {
        const HMENU submenu = GetSubMenu(GetMenu(MainWindow()), item->MenuIndex());
        SendMessageW(MainWindow(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(submenu),
                     MAKELPARAM(item->MenuIndex(), FALSE));
    }
    std::vector<TForm*> AboutWindows() const
    {
        return {application.Forms().begin() + 1, application.Forms().end()};
    }

    // Freed after the application, whose windows unregister from it.
    struct FreedLanguageManager
    {
        ~FreedLanguageManager() { FreeLangManager(); }
    } freedLanguageManager_;
    TApplication application{CreateWin32Backend()};
    std::vector<TMessageBoxRequest> boxes;
    TKvintorForm* main = nullptr;
};

using Range = std::pair<std::u16string, std::u16string>;
