// The main window on the Win32 backend: its start, the program's rules, the classes and the
// keyboard, pastes and captions, resources, the start-up report and the language folder.

#include "program_windows.h"

#include <cwchar>

namespace {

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
        WithKeyDown(VK_CONTROL, [this] { test_.Type(u"\b"); });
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
    void PressTab() override { test_.Press(VK_TAB); }
    // Held down, Ctrl makes the key type its control character, as the system's box copies on.
    void PressCtrlC() override
    {
        WithKeyDown(VK_CONTROL, [this] { test_.Press('C', true); });
    }
    const TControl* Focused() override
    {
        const HWND focus = GetFocus();
        for (const TComponent* component : test_.main->Components()) {
            const auto* control = dynamic_cast<const TControl*>(component);
            if (control && focus && Win32HandleOf(*control) == focus)
                return control;
        }
        for (int i = 0; i < 3; ++i)
            if (focus == test_.Class(i))
                return test_.main->RTyp;
        return nullptr;
    }
    std::u16string ClipboardText() override { return ::ClipboardText(); }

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

TEST_F(ProgramWindowsTest, TabGoesRoundTheNumberTheClassesAndTheResults)
{
    Win32ProgramDriver driver(*this);
    CheckTabChain(driver);
    // Entered by Tab, a result shows itself selected whole, as the system's box does.
    const HWND first = Win32HandleOf(*main->TPrvniPozice);
    Press(VK_TAB);
    ASSERT_EQ(GetFocus(), first);
    EXPECT_EQ(SendMessageW(first, EM_GETSEL, 0, 0), MAKELRESULT(0, 6));
    EXPECT_TRUE(boxes.empty());
}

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
    // From the number again, the group is entered at the pick, which stays.
    SetFocus(Edit());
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
    // A result's label stands before it too; the result is read-only text.
    EXPECT_EQ(GetWindow(Win32HandleOf(*main->TPrvniPozice), GW_HWNDPREV),
              Win32HandleOf(*main->TPrvni));
    EXPECT_TRUE(StyleOf(Win32HandleOf(*main->TPrvniPozice)) & ES_READONLY);
}

// A label that a translation makes run under the number box and the first result is cut away
// there, for drawing and for the mouse; the controls stay whole on the screen.
TEST_F(ProgramWindowsTest, ALabelGrownUnderTheControlsIsCutAwayThere)
{
    Type(u"42");
    SendMessageW(Class(0), BM_CLICK, 0, 0);
    main->TCislo->SetCaption(u"Nummer der Animation im Animationsverzeichnis des Spiels :");
    main->TPrvni->SetCaption(u"Erste Position der Animation im Verzeichnis des Spiels :");
    for (const auto& [label, control] :
         {std::pair(main->TCislo, Edit()),
          std::pair(main->TPrvni, Win32HandleOf(*main->TPrvniPozice))}) {
        SCOPED_TRACE(label->Name());
        const HWND window = Win32HandleOf(*label);
        RECT covered;
        GetWindowRect(control, &covered);
        RECT labelRect;
        GetWindowRect(window, &labelRect);
        ASSERT_GT(labelRect.right, covered.right) << "the label runs under the control";
        const POINT middle{(covered.left + covered.right) / 2, (covered.top + covered.bottom) / 2};
        EXPECT_EQ(WindowFromPoint(middle), control);
        const HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(window, region), ERROR);
        EXPECT_FALSE(PtInRegion(region, middle.x - labelRect.left, middle.y - labelRect.top));
        EXPECT_TRUE(PtInRegion(region, 2, 2)) << "the label's own part stays";
        DeleteObject(region);
    }
    // Back to the designed texts, the labels are whole again.
    main->TCislo->SetCaption(u"Číslo animace :");
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(Win32HandleOf(*main->TCislo), region), ERROR);
    DeleteObject(region);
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
// A caption of 500,000 characters: cut, and the window that grows for it stays within the work
// area, as the system reports its frame.
TEST_F(ProgramWindowsTest, AVeryLongCaptionKeepsTheWindowWithinTheWorkArea)
{
    const TemporaryFolder folder;
    {
        std::ofstream file(folder.Path() / "e.lng", std::ios::binary);
        file << "LANGID=1033\r\n[KvintorForm]\r\n2=" << std::string(500'000, 'W') << "\r\n";
    }
    LangManager().FindLanguageFiles(folder.Path(), u"*.lng", false);
    RECT designed{};
    GetWindowRect(MainWindow(), &designed);

    Choose(main->LangENG);
    EXPECT_EQ(GetWindowTextLengthW(Win32HandleOf(*main->TCislo)), 1024);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT frame{};
    GetWindowRect(MainWindow(), &frame);
    EXPECT_GT(frame.right - frame.left, designed.right - designed.left);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right) << frame.left << " " << frame.right - frame.left;
    EXPECT_LE(frame.bottom, work.bottom);
    // The bar's right end, "Info", is on the screen.
    RECT info{};
    ASSERT_TRUE(GetMenuItemRect(MainWindow(), GetMenu(MainWindow()), 2, &info));
    EXPECT_LE(info.right, work.right);
    EXPECT_TRUE(boxes.empty());
}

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

// The common controls that came are the manifest's version 6 from the side-by-side store, which
// draws the controls with the visual styles, not the system folder's version 5. The number box
// is subclassed through them, so its window procedure lies in the DLL that came. (Wine's
// version 6 reports 5 from DllGetVersion: the path tells.)
TEST_F(ProgramWindowsTest, TheCommonControlsThatCameAreVersion6)
{
    HMODULE controls = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(Edit(), GWLP_WNDPROC)), &controls));
    wchar_t path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(controls, path, MAX_PATH), 0u);
    CharLowerW(path);
    EXPECT_NE(
        std::wcsstr(path, L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6."),
        nullptr)
        << TextToUtf8(std::u16string(reinterpret_cast<const char16_t*>(path)));
}

// The text of a message box: its static control that is not the icon.
std::u16string MessageBoxText(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, int(std::size(className)));
        if (_wcsicmp(className, L"Static") != 0)
            continue;
        // Read whole: a report of several files runs past TextOf's buffer.
        std::u16string text(std::size_t(GetWindowTextLengthW(child)) + 1, u'\0');
        text.resize(std::size_t(
            GetWindowTextW(child, reinterpret_cast<wchar_t*>(text.data()), int(text.size()))));
        if (!text.empty())
            return text;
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

// Start-up's report is one real box once the main window shows, owned by it (over it and modal
// to it), not one that holds up the window's creation; however many files fail, it lists the
// first and counts the others.
TEST(StartUpReportTest, UnreadableLanguageFilesAreReportedInOneBoxOverTheShownMainWindow)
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
    // Held open with no sharing, these cannot be opened by the search.
    std::vector<HANDLE> locked;
    struct ClosedHandles
    {
        std::vector<HANDLE>& handles;
        ~ClosedHandles()
        {
            for (HANDLE handle : handles)
                CloseHandle(handle);
        }
    } closed{locked};
    for (int i = 0; i < 200; ++i) {
        const std::filesystem::path name = lang / ("locked" + std::to_string(100 + i) + ".lng");
        locked.push_back(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(locked.back(), INVALID_HANDLE_VALUE) << name;
    }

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
    EXPECT_NE(box.text.find(u"locked103.lng"), std::u16string::npos) << TextToUtf8(box.text);
    EXPECT_EQ(box.text.find(u"locked104.lng"), std::u16string::npos) << TextToUtf8(box.text);
    EXPECT_TRUE(box.text.ends_with(u"\n\n196 more language files could not be used."))
        << TextToUtf8(box.text);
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
