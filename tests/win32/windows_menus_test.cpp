// The main window's menu bar on the Win32 backend: the system's own bar, its right end, its
// languages, and a bar of two rows.

#include "program_windows.h"

namespace {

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

} // namespace
