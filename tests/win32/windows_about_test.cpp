// The About windows on the Win32 backend: their owner, their closing and their minimizing with
// the main window.

#include "program_windows.h"

namespace {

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

// Ok has the first focus; Tab goes on to each link and round to Ok. Enter and Space open the
// focused link.
TEST_F(ProgramWindowsTest, TabReachesTheLinksAfterOkWhereEnterAndSpaceOpenThem)
{
    Choose(main->MInfo);
    auto* about = static_cast<TInfoForm*>(AboutWindows()[0]);
    const HWND window = Win32WindowOf(*about);
    std::vector<std::string> opened;
    for (TLabel* link : {about->OTormelin, about->OBrasko})
        link->OnClick = [&opened, link](TObject*) { opened.push_back(link->Name()); };
    const HWND ok = Win32HandleOf(*about->TlacitkoOK);
    EXPECT_EQ(GetFocus(), ok);
    Press(VK_TAB, true, window);
    EXPECT_EQ(GetFocus(), Win32HandleOf(*about->OTormelin));
    Press(VK_RETURN, true, window);
    Press(VK_TAB, true, window);
    EXPECT_EQ(GetFocus(), Win32HandleOf(*about->OBrasko));
    Press(VK_SPACE, true, window);
    Press(VK_TAB, true, window);
    EXPECT_EQ(GetFocus(), ok);
    EXPECT_EQ(opened, (std::vector<std::string>{"OTormelin", "OBrasko"}));
    EXPECT_TRUE(IsWindowVisible(window)) << "Enter on a link is not Ok";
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

} // namespace
