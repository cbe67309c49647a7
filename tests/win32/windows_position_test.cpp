// The index position window on the Win32 backend: opened from "Soubor", one for the run, beside
// the main window like the About windows, translated with it.

#include "program_windows.h"
#include "ui/index_position.h"

namespace {

using Shown = std::vector<std::u16string>;

// Each helper reaches the window through the global PositionForm, which is set only once
// main->MPozice has been chosen, so call them only after that.
class PositionWindowTest : public ProgramWindowsTest
{
public:
    HWND Window() const { return Win32WindowOf(*PositionForm); }
    HWND Box() const { return Win32HandleOf(*PositionForm->PoziceVIndexu); }
    // The five result labels in a fixed order (animation number, type, entry in the animation,
    // first position, last position), matching the order of the Shown lists the tests compare
    // against.
    static Shown ShownResults()
    {
        Shown shown;
        for (const TLabel* result :
             {PositionForm->TCisloAnimace, PositionForm->TTypAnimace, PositionForm->TZaznamVAnimaci,
              PositionForm->TPrvniPozice, PositionForm->TPosledniPozice})
            shown.push_back(TextOf(Win32HandleOf(*result)));
        return shown;
    }
    // Each character goes straight to the box as WM_CHAR, with no key-down, so the dialog manager
    // never sees it.
    void TypeIntoBox(std::u16string_view keys) const
    {
        for (const char16_t key : keys)
            SendMessageW(Box(), WM_CHAR, WPARAM(key), 1);
    }
};

TEST_F(PositionWindowTest, SouborOpensOneWindowBesideTheMainOneThatComesBackWithWhatItHeld)
{
    OpenSubmenu(main->MSoubor);
    const HMENU soubor = GetSubMenu(GetMenu(MainWindow()), main->MSoubor->MenuIndex());
    EXPECT_EQ(EntryText(soubor, 0), u"&Pozice v indexu…");
    EXPECT_EQ(EntryText(soubor, 1), u"&Konec");

    Choose(main->MPozice);
    ASSERT_NE(PositionForm, nullptr);
    const HWND window = Window();
    EXPECT_EQ(TextOf(window), u"Pozice v indexu");
    EXPECT_TRUE(IsWindowVisible(window));
    const HWND owner = GetWindow(window, GW_OWNER);
    EXPECT_NE(owner, MainWindow());
    EXPECT_FALSE(owner && IsWindowVisible(owner));
    EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(GetFocus(), Box());
    EXPECT_EQ(ShownResults(), (Shown{u"0", u"High Detail", u"1", u"0", u"109"}));
    EXPECT_EQ(TextOf(Win32HandleOf(*PositionForm->TZaznam)), u"Záznam v animaci :");

    // The main window's keys: digits and Backspace only, seven characters.
    TypeIntoBox(u"2a3-456\b6");
    EXPECT_EQ(TextOf(Box()), u"23456");
    EXPECT_EQ(ShownResults(), (Shown{u"222", u"Low Detail", u"27", u"23430", u"23494"}));

    // A second click on the item: the same window, its box focused.
    SetFocus(Edit());
    Choose(main->MPozice);
    EXPECT_EQ(Window(), window);
    EXPECT_EQ(GetFocus(), Box());

    // Closed it is only hidden, and comes back with its text.
    SendMessageW(window, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    Choose(main->MPozice);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(TextOf(Box()), u"23456");
    EXPECT_EQ(GetFocus(), Box());

    ShowWindow(MainWindow(), SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(IsWindowVisible(window));
    ShowWindow(MainWindow(), SW_RESTORE);
    Pump();
    EXPECT_TRUE(IsWindowVisible(window));
    // No message box came up through all of the typing, reopening and minimizing.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PositionWindowTest, TurnsEnglishWithTheMainWindowAndPastesFailAsThere)
{
    const TemporaryFolder folder;
    // English.lng is copied to a temporary folder and registered there, so LangENG has a file to
    // load.
    std::filesystem::copy_file(KVINTOR_SHIPPED_LANG "/English.lng", folder.Path() / "English.lng");
    LangManager().FindLanguageFiles(folder.Path(), u"*.lng", false);
    Choose(main->MPozice);
    TypeIntoBox(u"35000");

    Choose(main->LangENG);
    EXPECT_EQ(TextOf(Window()), u"Index position");
    EXPECT_EQ(TextOf(Win32HandleOf(*PositionForm->TPozice)), u"Index position :");
    EXPECT_EQ(TextOf(Win32HandleOf(*PositionForm->TZaznam)), u"Entry in animation :");
    EXPECT_EQ(ShownResults(), (Shown{u"400", u"Human and Equipment", u"1", u"35000", u"35174"}));
    OpenSubmenu(main->MSoubor);
    EXPECT_EQ(EntryText(GetSubMenu(GetMenu(MainWindow()), 0), 0), u"&Index position…");

    // The pasted text lands in the box unfiltered, but the results keep showing 35000 and exactly
    // one box reports the bad value.
    PutOnClipboard(u"12a");
    SendMessageW(Box(), EM_SETSEL, 0, -1);
    SendMessageW(Box(), WM_PASTE, 0, 0);
    Pump();
    EXPECT_EQ(TextOf(Box()), u"12a");
    EXPECT_EQ(ShownResults(), (Shown{u"400", u"Human and Equipment", u"1", u"35000", u"35174"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, u"'12a' is not a valid integer value.");
    // After a paste of "-1" every result is blank, checked without a Pump, so the clearing has
    // already happened when the paste message returns.
    PutOnClipboard(u"-1");
    SendMessageW(Box(), EM_SETSEL, 0, -1);
    SendMessageW(Box(), WM_PASTE, 0, 0);
    EXPECT_EQ(ShownResults(), (Shown{u"", u"", u"", u"", u""}));
}

} // namespace
