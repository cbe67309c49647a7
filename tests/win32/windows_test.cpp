// The program's windows on the Win32 backend, driven with the messages the system sends them
// and read back the way Windows tools read windows (WM_GETTEXT, styles, the menu's records).

#include "../l10n/temporary_folder.h"
#include "../ui/program_rules.h"
#include "base/text.h"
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

namespace {

std::u16string TextOf(HWND window)
{
    wchar_t buffer[256] = {};
    SendMessageW(window, WM_GETTEXT, WPARAM(std::size(buffer)), reinterpret_cast<LPARAM>(buffer));
    return reinterpret_cast<const char16_t*>(buffer);
}

// Runs what is posted: deferred calls, and what the system posts to the windows.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void PutOnClipboard(std::u16string_view text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    auto* chars = static_cast<char16_t*>(GlobalLock(memory));
    std::copy(text.begin(), text.end(), chars);
    chars[text.size()] = u'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

LONG_PTR StyleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

MENUITEMINFOW EntryOf(HMENU menu, int position, std::wstring& text)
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

std::u16string EntryText(HMENU menu, int position)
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
    // As the message loop hands a key to the dialog manager: pressed, and with up, released.
    void Press(UINT key, bool up = false) const
    {
        MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
        EXPECT_TRUE(IsDialogMessageW(MainWindow(), &message));
        if (up) {
            message = {GetFocus(), WM_KEYUP, key, LPARAM(0xC0000001), 0, {}};
            IsDialogMessageW(MainWindow(), &message);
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

TEST_F(ProgramWindowsTest, StartsWithTheNumberSelectedAndFocusedAndNoClass)
{
    EXPECT_EQ(GetFocus(), Edit());
    EXPECT_EQ(TextOf(Edit()), u"0");
    EXPECT_EQ(SendMessageW(Edit(), EM_GETSEL, 0, 0), MAKELRESULT(0, 1));
    EXPECT_EQ(TextOf(MainWindow()), u"Kvintor Calculator");
    EXPECT_EQ(Results(), Range(u"0", u"0"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SendMessageW(Class(i), BM_GETCHECK, 0, 0), BST_UNCHECKED) << i;
    // A window of its own class, with the program's icon and no maximizing or resizing.
    EXPECT_NE(GetClassLongPtrW(MainWindow(), GCLP_HICON), 0);
    EXPECT_TRUE(StyleOf(MainWindow()) & WS_MINIMIZEBOX);
    EXPECT_FALSE(StyleOf(MainWindow()) & (WS_MAXIMIZEBOX | WS_THICKFRAME));
}

class Win32ProgramDriver final : public TProgramDriver
{
public:
    explicit Win32ProgramDriver(ProgramWindowsTest& test) : test_(test) {}

    void Pick(int classIndex) override { SendMessageW(test_.Class(classIndex), BM_CLICK, 0, 0); }
    void Type(char16_t key) override { test_.Type(std::u16string_view(&key, 1)); }
    // The system's box ignores character 8 while Ctrl is held; Ctrl+H must delete all the same.
    void TypeCtrlH() override
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        const BYTE control = keys[VK_CONTROL];
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        test_.Type(u"\b");
        keys[VK_CONTROL] = control;
        SetKeyboardState(keys);
    }
    void Select(int start, int end) override
    {
        SendMessageW(test_.Edit(), EM_SETSEL, WPARAM(start), LPARAM(end));
    }
    void PutOnClipboard(std::u16string_view text) override { ::PutOnClipboard(text); }
    // What Shift+Insert and the context menu's Paste do.
    void PasteOverAll() override
    {
        SendMessageW(test_.Edit(), EM_SETSEL, 0, -1);
        SendMessageW(test_.Edit(), WM_PASTE, 0, 0);
    }
    std::u16string ShownNumber() override { return TextOf(test_.Edit()); }
    int Caret() override
    {
        DWORD start = 0;
        SendMessageW(test_.Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        return int(start);
    }
    ShownResults ShownRange() override { return test_.Results(); }

private:
    ProgramWindowsTest& test_;
};

class ProgramWindowsRules : public ProgramWindowsTest,
                            public ::testing::WithParamInterface<ProgramRule>
{
};

TEST_P(ProgramWindowsRules, GiveTheNumberResultsAndErrorBoxes)
{
    Win32ProgramDriver driver(*this);
    CheckProgramRule(driver, GetParam(), boxes);
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramWindowsRules, ::testing::ValuesIn(ProgramRules()),
                         ProgramRuleName);

TEST_F(ProgramWindowsTest, AClassPickShowsTheRunAndMakesItsButtonTheGroupsTabStop)
{
    const auto tabStops = [this] {
        std::vector<bool> stops;
        for (int i = 0; i < 3; ++i)
            stops.push_back(StyleOf(Class(i)) & WS_TABSTOP);
        return stops;
    };
    // While nothing is selected, Tab reaches the group at its first button.
    EXPECT_EQ(tabStops(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(GetNextDlgTabItem(MainWindow(), Edit(), FALSE), Class(0));

    SendMessageW(Class(2), BM_CLICK, 0, 0);
    EXPECT_EQ(main->RTyp->ItemIndex(), 2);
    EXPECT_EQ(Results(), Range(u"-35000", u"-34826"));
    EXPECT_EQ(tabStops(), std::vector<bool>({false, false, true}));
    EXPECT_EQ(GetNextDlgTabItem(MainWindow(), Edit(), FALSE), Class(2));
    EXPECT_EQ(GetNextDlgTabItem(MainWindow(), Class(2), FALSE), Edit());

    // The arrows move through the group, wrapping, as the dialog manager does it: only the
    // buttons of the group, the first one starting it.
    EXPECT_EQ(GetNextDlgGroupItem(MainWindow(), Class(2), FALSE), Class(0));
    EXPECT_EQ(GetNextDlgGroupItem(MainWindow(), Class(0), TRUE), Class(2));

    SendMessageW(Class(0), BM_CLICK, 0, 0);
    EXPECT_EQ(Results(), Range(u"0", u"109"));
    EXPECT_EQ(SendMessageW(Class(2), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(tabStops(), std::vector<bool>({true, false, false}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProgramWindowsTest, TabAndTheArrowsGoThroughTheDialogManager)
{
    SendMessageW(Class(1), BM_CLICK, 0, 0);
    SetFocus(Edit());
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Class(1));
    // An arrow moves and selects, wrapping around, and the results follow.
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), Class(0));
    EXPECT_EQ(main->RTyp->ItemIndex(), 0);
    EXPECT_EQ(Results(), Range(u"0", u"109"));
    EXPECT_EQ(SendMessageW(Class(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Edit());
}

TEST_F(ProgramWindowsTest, TheKeyboardAlonePicksAClass)
{
    Type(u"7");
    // Tab only focuses the first class; Space picks it.
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Class(0));
    EXPECT_EQ(main->RTyp->ItemIndex(), -1);
    EXPECT_EQ(SendMessageW(Class(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(Results(), Range(u"0", u"0"));
    Press(VK_SPACE, true);
    EXPECT_EQ(main->RTyp->ItemIndex(), 0);
    EXPECT_EQ(Results(), Range(u"770", u"879"));
    // Back and forth: the pick stays, and the group is entered at it.
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Edit());
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Class(0));
    EXPECT_EQ(main->RTyp->ItemIndex(), 0);
    EXPECT_TRUE(boxes.empty());
}

// The system tells an unchecked radio button's focus as a click: that picks nothing.
TEST_F(ProgramWindowsTest, AClickNotificationOfAnUncheckedClassPicksNothing)
{
    SendMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Class(0)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(Class(0)));
    EXPECT_EQ(main->RTyp->ItemIndex(), -1);
    EXPECT_EQ(Results(), Range(u"0", u"0"));
}

TEST_F(ProgramWindowsTest, UnpickedAnArrowKeyPicksFromTheFirstClass)
{
    Press(VK_TAB);
    Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), Class(1));
    EXPECT_EQ(main->RTyp->ItemIndex(), 1);
    EXPECT_EQ(Results(), Range(u"9000", u"9064"));
}

TEST_F(ProgramWindowsTest, TheNumbersLabelStandsBeforeItAndShowsItsAccessKey)
{
    // The dialog manager gives a label's access key to the control after it in z-order, and
    // assistive technology names an edit box by the label before it.
    const HWND label = Win32HandleOf(*main->TCislo);
    EXPECT_EQ(GetWindow(Edit(), GW_HWNDPREV), label);
    EXPECT_FALSE(StyleOf(label) & SS_NOPREFIX);
    // A caption with a mark (a language file may give one): its key focuses the edit box.
    main->TCislo->SetCaption(u"Číslo &animace :");
    SendMessageW(Class(0), BM_CLICK, 0, 0);
    ASSERT_EQ(GetFocus(), Class(0));
    MSG altA{Class(0), WM_SYSCHAR, u'a', 1 << 29, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(MainWindow(), &altA));
    EXPECT_EQ(GetFocus(), Edit());
    // A label that names no control that takes the focus shows its caption as plain text.
    EXPECT_TRUE(StyleOf(Win32HandleOf(*main->TPrvni)) & SS_NOPREFIX);
    EXPECT_EQ(GetWindow(Win32HandleOf(*main->TPrvniPozice), GW_HWNDPREV),
              Win32HandleOf(*main->TPrvni));
    // The results are read-only text the mouse can select, never Tab stops.
    const HWND result = Win32HandleOf(*main->TPrvniPozice);
    EXPECT_TRUE(StyleOf(result) & ES_READONLY);
    EXPECT_FALSE(StyleOf(result) & WS_TABSTOP);
}

TEST_F(ProgramWindowsTest, TheMenuBarIsTheSystemsWithInfoAtTheRightEnd)
{
    const HMENU bar = GetMenu(MainWindow());
    ASSERT_EQ(bar, Win32MenuOf(*main->HlavniMenu));
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    std::wstring text;
    EXPECT_FALSE(EntryOf(bar, 0, text).fType & MFT_RIGHTJUSTIFY);
    EXPECT_EQ(EntryText(bar, 0), u"&Soubor");
    EXPECT_EQ(EntryText(bar, 1), u"&Jazyk");
    EXPECT_TRUE(EntryOf(bar, 2, text).fType & MFT_RIGHTJUSTIFY);
    EXPECT_EQ(EntryText(bar, 2), u"&Info");

    // A submenu gets its access keys as it opens; Czech carries the check mark.
    OpenSubmenu(main->Jazyk1);
    const HMENU languages = GetSubMenu(bar, 1);
    EXPECT_EQ(EntryText(languages, 0), u"Č&eština");
    EXPECT_EQ(EntryText(languages, 1), u"E&nglish");
    EXPECT_TRUE(EntryOf(languages, 0, text).fState & MFS_CHECKED);
    EXPECT_FALSE(EntryOf(languages, 1, text).fState & MFS_CHECKED);
}

TEST_F(ProgramWindowsTest, EnglishChangesTheTextsAndKeepsTheNumberAndInfoOnTheRight)
{
    const TemporaryFolder folder;
    std::filesystem::copy_file(KVINTOR_SHIPPED_LANG "/English.lng", folder.Path() / "English.lng");
    LangManager().FindLanguageFiles(folder.Path(), u"*.lng", false);
    Type(u"12");
    SendMessageW(Class(0), BM_CLICK, 0, 0);

    Choose(main->LangENG);
    EXPECT_EQ(TextOf(Win32HandleOf(*main->TCislo)), u"Animation number :");
    EXPECT_EQ(TextOf(Win32HandleOf(*main->RTyp)), u" Animation type : ");
    EXPECT_EQ(TextOf(Edit()), u"12");
    EXPECT_EQ(Results(), Range(u"1320", u"1429"));
    const HMENU bar = GetMenu(MainWindow());
    EXPECT_EQ(EntryText(bar, 0), u"&File");
    std::wstring text;
    EXPECT_TRUE(EntryOf(bar, 2, text).fType & MFT_RIGHTJUSTIFY);
    const HMENU languages = GetSubMenu(bar, 1);
    EXPECT_FALSE(EntryOf(languages, 0, text).fState & MFS_CHECKED);
    EXPECT_TRUE(EntryOf(languages, 1, text).fState & MFS_CHECKED);
}

// The right end is the system's own flag on the bar entry: new captions rebuild the bar, of that
// entry too, and the flag stays; an item of a submenu takes none.
TEST_F(ProgramWindowsTest, TheRightEndFlagStaysThroughNewCaptionsAndTakesNoSubmenuItem)
{
    const HMENU bar = GetMenu(MainWindow());
    std::wstring text;
    main->MInfo->SetCaption(u"Nápověda");
    main->MSoubor->SetCaption(u"Data");
    EXPECT_EQ(EntryText(bar, 0), u"&Data");
    EXPECT_EQ(EntryText(bar, 2), u"&Nápověda");
    EXPECT_TRUE(EntryOf(bar, 2, text).fType & MFT_RIGHTJUSTIFY);
    EXPECT_FALSE(EntryOf(bar, 0, text).fType & MFT_RIGHTJUSTIFY);

    main->LangENG->PlaceAtRightEnd();
    const HMENU languages = GetSubMenu(bar, 1);
    EXPECT_FALSE(EntryOf(languages, 1, text).fType & MFT_RIGHTJUSTIFY);
    EXPECT_FALSE(EntryOf(bar, 1, text).fType & MFT_RIGHTJUSTIFY);
}

// Captions too long for one row wrap the system's bar into two: the client area keeps its size,
// the window grows around it, and shrinks again when the bar takes one row once more.
TEST_F(ProgramWindowsTest, AMenuBarOfTwoRowsTakesNothingFromTheClientArea)
{
    const TemporaryFolder folder;
    std::ofstream(folder.Path() / "Long.lng")
        << "LANGID=1033\r\n\r\n[KvintorForm]\r\n7=A menu of files with a long name\r\n"
           "10=Languages of the whole program\r\n";
    LangManager().FindLanguageFiles(folder.Path(), u"*.lng", false);
    const auto client = [&] {
        RECT area;
        GetClientRect(MainWindow(), &area);
        return std::pair(area.right, area.bottom);
    };
    const auto frameHeight = [&] {
        RECT frame;
        GetWindowRect(MainWindow(), &frame);
        return frame.bottom - frame.top;
    };
    const auto rows = [&] {
        const HMENU bar = GetMenu(MainWindow());
        RECT first, last;
        GetMenuItemRect(MainWindow(), bar, 0, &first);
        GetMenuItemRect(MainWindow(), bar, UINT(GetMenuItemCount(bar) - 1), &last);
        return first.top == last.top ? 1 : 2;
    };
    const auto designedClient = client();
    const LONG designedHeight = frameHeight();
    ASSERT_EQ(rows(), 1);

    Choose(main->LangENG);
    ASSERT_EQ(rows(), 2);
    EXPECT_EQ(client(), designedClient);
    EXPECT_GT(frameHeight(), designedHeight);

    Choose(main->LangCZ);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(client(), designedClient);
    EXPECT_EQ(frameHeight(), designedHeight);
}

TEST_F(ProgramWindowsTest, APasteAtTheCaretInsertsItsFirstLine)
{
    Type(u"12");
    SendMessageW(Edit(), EM_SETSEL, 1, 1);
    PutOnClipboard(u"3\r\n4");
    SendMessageW(Edit(), WM_PASTE, 0, 0);
    EXPECT_EQ(TextOf(Edit()), u"132");

    // Shift+Insert, which the system's box pastes with on its own.
    PutOnClipboard(u"56\r7");
    SendMessageW(Edit(), EM_SETSEL, 0, -1);
    BYTE keys[256];
    GetKeyboardState(keys);
    const BYTE shift = keys[VK_SHIFT];
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(Edit(), WM_KEYDOWN, VK_INSERT, 1);
    keys[VK_SHIFT] = shift;
    SetKeyboardState(keys);
    EXPECT_EQ(TextOf(Edit()), u"56");
}

// Captions from a language file reach the system as written, and it shows the access-key marks
// as the model reads them.
TEST_F(ProgramWindowsTest, CaptionsShowAsWritten)
{
    main->SetCaption(u"Kvintor [*] Calculator");
    EXPECT_EQ(TextOf(MainWindow()), u"Kvintor [*] Calculator");

    Choose(main->MInfo);
    auto* about = static_cast<TInfoForm*>(AboutWindows()[0]);
    const HWND ok = Win32HandleOf(*about->TlacitkoOK);
    const HDC context = CreateCompatibleDC(nullptr);
    SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(ok, WM_GETFONT, 0, 0)));
    const auto width = [context](std::u16string_view text, UINT format) {
        RECT box{0, 0, 0, 0};
        DrawTextW(context, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &box,
                  DT_CALCRECT | DT_SINGLELINE | format);
        return box.right;
    };
    for (const std::u16string_view caption : {u"&&Ok&", u"Ends in &", u"Fish && Chips", u"&Ok"}) {
        SCOPED_TRACE(TextToUtf8(caption));
        about->TlacitkoOK->SetCaption(caption);
        EXPECT_EQ(TextOf(ok), caption);
        EXPECT_EQ(width(caption, 0), width(ShownCaption(caption, true), DT_NOPREFIX));
    }
    EXPECT_EQ(ShownCaption(u"&&Ok&", true), u"&Ok&");
    DeleteDC(context);
}

// What a screen reader reads through MSAA: the links are links, with a default action that
// clicks them, and still no Tab stops.
TEST_F(ProgramWindowsTest, TheAboutLinksReadAsLinksWithADefaultAction)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    Choose(main->MInfo);
    auto* about = static_cast<TInfoForm*>(AboutWindows()[0]);
    int clicks = 0;
    about->OTormelin->OnClick = [&clicks](TObject*) { ++clicks; };
    const auto object = [](const TControl& control) {
        IAccessible* accessible = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(Win32HandleOf(control), DWORD(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        return accessible;
    };
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const TLabel* link : {about->OTormelin, about->OBrasko}) {
        SCOPED_TRACE(link->Name());
        IAccessible* accessible = object(*link);
        ASSERT_NE(accessible, nullptr);
        VARIANT role{};
        ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
        EXPECT_EQ(role.vt, VT_I4);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_LINK);
        VARIANT state{};
        ASSERT_EQ(accessible->get_accState(self, &state), S_OK);
        EXPECT_TRUE(state.lVal & STATE_SYSTEM_LINKED);
        BSTR action = nullptr;
        ASSERT_EQ(accessible->get_accDefaultAction(self, &action), S_OK);
        EXPECT_EQ(std::wstring(action), L"Jump");
        SysFreeString(action);
        BSTR name = nullptr;
        ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)), link->Caption());
        SysFreeString(name);
        EXPECT_FALSE(StyleOf(Win32HandleOf(*link)) & WS_TABSTOP);
        if (link == about->OTormelin) {
            EXPECT_EQ(accessible->accDoDefaultAction(self), S_OK);
            Pump();
            EXPECT_EQ(clicks, 1);
        }
        accessible->Release();
    }
    // The other labels keep the system's own reading; Ok is the window's only Tab stop.
    IAccessible* version = object(*about->VypisVerze);
    ASSERT_NE(version, nullptr);
    VARIANT role{};
    EXPECT_EQ(version->get_accRole(self, &role), S_OK);
    EXPECT_NE(role.lVal, ROLE_SYSTEM_LINK);
    version->Release();
    const HWND ok = Win32HandleOf(*about->TlacitkoOK);
    EXPECT_EQ(GetNextDlgTabItem(Win32WindowOf(*about), ok, FALSE), ok);
    CoUninitialize();
}

// The names and labels of the main window as a screen reader reads them through MSAA: the model's
// names, with no blanks, colons or access-key marks, and the labels found both ways (the
// relations readers ask accNavigate for).
TEST_F(ProgramWindowsTest, TheControlsReadWithTheirNamesAndLabels)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    constexpr LONG labelFor = 0x1002;
    constexpr LONG labelledBy = 0x1003;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const auto nameOf = [&self](IAccessible* accessible) {
        BSTR name = nullptr;
        EXPECT_EQ(accessible->get_accName(self, &name), S_OK);
        std::u16string text = name ? reinterpret_cast<const char16_t*>(name) : u"";
        SysFreeString(name);
        return text;
    };
    // The name of the control's object, or of the one it navigates to by relation.
    const auto read = [&](const TControl& control, LONG relation = 0) {
        IAccessible* accessible = nullptr;
        EXPECT_EQ(AccessibleObjectFromWindow(Win32HandleOf(control), DWORD(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&accessible)),
                  S_OK);
        if (accessible == nullptr)
            return std::u16string(u"(no object)");
        if (relation != 0) {
            VARIANT end{};
            const HRESULT found = accessible->accNavigate(relation, self, &end);
            accessible->Release();
            accessible = nullptr;
            if (found != S_OK || end.vt != VT_DISPATCH)
                return std::u16string(u"(none)");
            end.pdispVal->QueryInterface(__uuidof(IAccessible),
                                         reinterpret_cast<void**>(&accessible));
            end.pdispVal->Release();
            if (accessible == nullptr)
                return std::u16string(u"(no object)");
        }
        std::u16string name = nameOf(accessible);
        accessible->Release();
        return name;
    };
    main->TCislo->SetCaption(u" &Číslo animace : ");
    EXPECT_EQ(read(*main->CisloAnimace), u"Číslo animace");
    EXPECT_EQ(read(*main->RTyp), u"Typ animace");
    EXPECT_EQ(read(*main->CisloAnimace, labelledBy), read(*main->TCislo));
    EXPECT_EQ(read(*main->TCislo, labelFor), u"Číslo animace");
    // A label named by another keeps its own name and finds the other.
    main->TPrvniPozice->SetCaption(u"17");
    EXPECT_EQ(read(*main->TPrvniPozice), u"17");
    EXPECT_EQ(read(*main->TPrvniPozice, labelledBy), read(*main->TPrvni));
    EXPECT_EQ(read(*main->TPrvni, labelFor), u"17");
    EXPECT_EQ(read(*main->TPrvni, labelledBy), u"(none)");
    CoUninitialize();
}

TEST_F(ProgramWindowsTest, ExitEndsTheProgram)
{
    Choose(main->MKonec);
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(IsWindowVisible(MainWindow()));
}

// A form's window and its controls' windows are made when it is first shown: one closed before
// that has none, and is still asked and freed as its handler says.
TEST_F(ProgramWindowsTest, AFormClosedBeforeItWasShownHasNoWindowAndIsFreed)
{
    auto* about = TForm::Create<TInfoForm>(nullptr);
    ASSERT_EQ(AboutWindows().size(), 1u);
    EXPECT_EQ(Win32WindowOf(*about), nullptr);
    EXPECT_EQ(Win32HandleOf(*about->VypisVerze), nullptr);
    about->Close();
    Pump();
    EXPECT_TRUE(AboutWindows().empty());
}

// Whether upper comes before lower in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower)
{
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window;
         window = GetWindow(window, GW_HWNDNEXT))
        if (window == lower)
            return true;
    return false;
}

// Owned by a hidden window of the program, as the designed platform's application window owns
// them: no task-bar button, and the main window can come in front of them.
TEST_F(ProgramWindowsTest, AboutWindowsAreOwnedByAHiddenWindowAndFreedWhenClosed)
{
    Choose(main->MInfo);
    Choose(main->MInfo);
    ASSERT_EQ(AboutWindows().size(), 2u);
    const HWND first = Win32WindowOf(*AboutWindows()[0]);
    const HWND second = Win32WindowOf(*AboutWindows()[1]);
    const HWND owner = GetWindow(first, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_NE(owner, MainWindow());
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_EQ(GetWindow(MainWindow(), GW_OWNER), nullptr);
    for (const HWND about : {first, second}) {
        EXPECT_EQ(GetWindow(about, GW_OWNER), owner);
        EXPECT_FALSE(GetWindowLongPtrW(about, GWL_EXSTYLE) & WS_EX_APPWINDOW);
        EXPECT_TRUE(IsWindowVisible(about));
        EXPECT_TRUE(GetWindowLongPtrW(about, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
        EXPECT_FALSE(StyleOf(about) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
        EXPECT_EQ(TextOf(about), u"Informace o programu");
    }
    auto* about = static_cast<TInfoForm*>(AboutWindows()[0]);
    EXPECT_EQ(TextOf(Win32HandleOf(*about->VypisVerze)), u"Verze : 1.0.1");
    // Centred over the main window, both on the same spot.
    RECT firstFrame, secondFrame, mainFrame;
    GetWindowRect(first, &firstFrame);
    GetWindowRect(second, &secondFrame);
    GetWindowRect(MainWindow(), &mainFrame);
    EXPECT_TRUE(EqualRect(&firstFrame, &secondFrame));
    EXPECT_EQ(firstFrame.left - mainFrame.left,
              ((mainFrame.right - mainFrame.left) - (firstFrame.right - firstFrame.left)) / 2);

    EXPECT_EQ(GetFocus(), Win32HandleOf(*static_cast<TInfoForm*>(AboutWindows()[1])->TlacitkoOK));
    // A click on the main window brings it to the top (here without a window manager, which
    // does it under X); an owned window would stay above its owner still.
    EXPECT_TRUE(Above(second, MainWindow()));
    SetWindowPos(MainWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(Above(MainWindow(), first));
    EXPECT_TRUE(Above(MainWindow(), second));

    // The Ok button, and the close box, free their window; the other one stays.
    SendMessageW(Win32HandleOf(*about->TlacitkoOK), BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(first));
    ASSERT_EQ(AboutWindows().size(), 1u);
    SendMessageW(second, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(AboutWindows().empty());
}

TEST_F(ProgramWindowsTest, EnterOnTheFocusedOkButtonClicksItAndEscapeDoesNothing)
{
    Choose(main->MInfo);
    const HWND about = Win32WindowOf(*AboutWindows()[0]);
    // The dialog manager's commands for the two keys.
    SendMessageW(about, WM_COMMAND, IDCANCEL, 0);
    Pump();
    EXPECT_TRUE(IsWindowVisible(about));
    SendMessageW(about, WM_COMMAND, IDOK, 0);
    Pump();
    EXPECT_FALSE(IsWindow(about));
}

TEST_F(ProgramWindowsTest, MinimizingTheMainWindowTakesTheAboutWindowsAlong)
{
    Choose(main->MInfo);
    const HWND about = Win32WindowOf(*AboutWindows()[0]);
    ShowWindow(MainWindow(), SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(IsWindowVisible(about));
    ShowWindow(MainWindow(), SW_RESTORE);
    Pump();
    EXPECT_TRUE(IsWindowVisible(about));
}

TEST_F(ProgramWindowsTest, ANewResolutionScalesTheLayoutAndTheFonts)
{
    const auto size = [](HWND window) {
        RECT box;
        GetWindowRect(window, &box);
        return std::pair(box.right - box.left, box.bottom - box.top);
    };
    const auto fontHeight = [](HWND window) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font.lfHeight;
    };
    const HWND result = Win32HandleOf(*main->TPrvniPozice);
    const auto [editWidth, editHeight] = size(Edit());
    const LONG editFont = fontHeight(Edit());
    const LONG resultFont = fontHeight(result);
    RECT client;
    GetClientRect(MainWindow(), &client);

    RECT proposed{100, 50, 500, 450};
    SendMessageW(MainWindow(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(size(Edit()), std::pair(2 * editWidth, 2 * editHeight));
    EXPECT_EQ(fontHeight(Edit()), 2 * editFont);
    EXPECT_EQ(fontHeight(result), 2 * resultFont);
    RECT scaled;
    GetClientRect(MainWindow(), &scaled);
    EXPECT_EQ(scaled.right, 2 * client.right);
    RECT frame;
    GetWindowRect(MainWindow(), &frame);
    EXPECT_EQ(std::pair(frame.left, frame.top), std::pair(100L, 50L));
}

// Resources of a static library reach an executable only when it links their object: the
// program itself must carry every one of them.
TEST(ProgramResourcesTest, TheProgramCarriesItsRecordIconConstantsAndManifest)
{
    const HMODULE program = LoadLibraryExW(
        L"" KVINTOR_PROGRAM, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(1), RT_VERSION), nullptr);
    EXPECT_NE(FindResourceW(program, L"MAINICON", RT_GROUP_ICON), nullptr);
    EXPECT_NE(FindResourceW(program, L"DKLANG_CONSTS", RT_RCDATA), nullptr);
    EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST), nullptr);
    FreeLibrary(program);
}

// The text of a message box: its static control that is not the icon.
std::u16string MessageBoxText(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, int(std::size(className)));
        if (_wcsicmp(className, L"Static") == 0 && !TextOf(child).empty())
            return TextOf(child);
    }
    return {};
}

// What a box of start-up found when it showed; a timer's procedure gets no context.
struct StartUpBox
{
    HWND main = nullptr;
    bool mainShown = false;
    bool czechChecked = false;
    HWND owner = nullptr;
    std::u16string text;
};
std::vector<StartUpBox> startUpBoxes;

// Start-up's report is a real box once the main window shows, owned by it (over it and modal to
// it), not one that holds up the window's creation.
TEST(StartUpReportTest, AnUnreadableLanguageFileIsReportedOverTheShownMainWindow)
{
    const std::filesystem::path lang = LanguageFolder();
    std::filesystem::remove_all(lang); // left by a run that was ended
    ASSERT_TRUE(std::filesystem::create_directory(lang)) << lang;
    struct RemovedFolder
    {
        std::filesystem::path path;
        ~RemovedFolder() { std::filesystem::remove_all(path); }
    } removed{lang};
    std::ofstream file(lang / "huge.lng", std::ios::binary);
    file << "LANGID=1031\r\n";
    for (int i = 0; i < 40'000; ++i)
        file << "; a comment line in a header that never ends\r\n";
    file.close();

    struct FreedLanguageManager
    {
        ~FreedLanguageManager() { FreeLangManager(); }
    } freedLanguageManager;
    TApplication application{CreateWin32Backend()};
    application.SetTitle(u"Kvintor Calculator");
    startUpBoxes.clear();
    // Set before the main window is made, so that a box shown while it is made is closed too.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        const HWND box = FindWindowW(L"#32770", L"Kvintor Calculator");
        if (box == nullptr || KvintorForm == nullptr)
            return;
        const HWND main = Win32WindowOf(*KvintorForm);
        startUpBoxes.push_back({main, IsWindowVisible(main) != FALSE,
                                KvintorForm->LangCZ->Checked(), GetWindow(box, GW_OWNER),
                                MessageBoxText(box)});
        SendMessageW(box, WM_COMMAND, IDOK, 0);
        // Ended here: a call deferred before Run would run inside the box's loop and end it.
        Application->Terminate();
    });
    application.CreateForm(KvintorForm);
    ASSERT_NE(KvintorForm, nullptr);
    application.Run();
    KillTimer(nullptr, timer);
    KvintorForm = nullptr;

    ASSERT_EQ(startUpBoxes.size(), 1u);
    const StartUpBox& box = startUpBoxes[0];
    EXPECT_TRUE(box.mainShown);
    EXPECT_TRUE(box.czechChecked);
    EXPECT_EQ(box.owner, box.main);
    EXPECT_TRUE(box.text.starts_with(u"Cannot read the language file")) << TextToUtf8(box.text);
}

// The folder search matches whole names as the Linux side does, ASCII case ignored, never a
// short 8.3 alias ("a.lngx" is "A~1.LNG" there), and of two files for one language the later
// name in byte order wins.
TEST(LanguageFolderTest, MatchesWholeNamesWithoutCaseAndTakesTheLaterName)
{
    const TemporaryFolder folder;
    const auto write = [&](const char* name, const char* langid) {
        std::ofstream(folder.Path() / name) << "LANGID=" << langid << "\r\n";
    };
    write("b.lng", "1031");
    write("A.LNG", "1031");
    write("a.lngx", "1036");
    write("notes.txt", "1045");
    TDKLanguageManager manager;
    EXPECT_EQ(manager.FindLanguageFiles(folder.Path(), u"*.lng", false).Count, 2);
    EXPECT_EQ(manager.RegisteredLanguages(), std::vector<LANGID>({1031}));
    EXPECT_EQ(std::filesystem::path(manager.RegisteredFile(1031)).filename(), "b.lng");
}

} // namespace
