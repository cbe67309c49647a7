// The index position window through the real main window, offscreen: opened from "Soubor", one
// for the run, its box under the main window's rules, its results in either language.

#include "ui/index_position.h"

#include "../forms/forms_test_support.h"
#include "l10n/language_manager.h"
#include "shown_main_window.h"
#include "ui/kvintor_calculator.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Results = std::vector<QString>;

class PositionFormTest : public FormsTest
{
protected:
    // temporary_ is declared before main, so it is built before this initializer uses it.
    PositionFormTest() : main(ShowMainWindowWithShippedEnglish(application, temporary_)) {}

    ~PositionFormTest() override
    {
        // PositionForm is a global; deleting a null pointer does nothing when the window was never
        // opened.
        delete PositionForm;
        KvintorForm = nullptr;
        FreeLangManager();
    }

    TPositionForm* Open()
    {
        // Opening goes through the main window's menu action, as a click would. The result is the
        // global window, so repeated opens can be compared.
        QtActionOf(main->MPozice)->trigger();
        return PositionForm;
    }
    QLineEdit* Box() const
    {
        return static_cast<QLineEdit*>(QtWidgetOf(PositionForm->PoziceVIndexu));
    }
    void Paste(const QString& text)
    {
        // Pastes through the clipboard and Shift+Insert over a full selection, so the text
        // replaces the whole box through the box's own paste path.
        QGuiApplication::clipboard()->setText(text);
        Box()->selectAll();
        QTest::keyClick(Box(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    // What the result labels show, from the number to the last position.
    static Results Shown()
    {
        Results shown;
        for (const TLabel* result :
             {PositionForm->TCisloAnimace, PositionForm->TTypAnimace, PositionForm->TZaznamVAnimaci,
              PositionForm->TPrvniPozice, PositionForm->TPosledniPozice})
            shown.push_back(static_cast<QLabel*>(QtWidgetOf(result))->text());
        return shown;
    }
    static Results Captions()
    {
        // The window caption first, then the six labels in order, matching the seven entries of
        // CzechCaptions.
        Results captions{ToQString(PositionForm->Caption())};
        for (const TLabel* label :
             {PositionForm->TPozice, PositionForm->TCislo, PositionForm->TTyp,
              PositionForm->TZaznam, PositionForm->TPrvni, PositionForm->TPosledni})
            captions.push_back(ToQString(label->Caption()));
        return captions;
    }
    // Registers a file of these texts for English instead of the shipped one.
    void UseEnglishFile(const std::string& text)
    {
        // create_directory does not fail when the folder already exists, so a second call just
        // rewrites English.lng.
        const fs::path folder = fs::path(temporary_.path().toStdString()) / "Other";
        fs::create_directory(folder);
        std::ofstream(folder / "English.lng", std::ios::binary) << text;
        LangManager().FindLanguageFiles(folder, u"*.lng", false);
    }

    QTemporaryDir temporary_;
    TKvintorForm* main = nullptr;
};

const Results CzechCaptions{
    "Pozice v indexu",    "Pozice v indexu :",      "Číslo animace :",          "Typ animace :",
    "Záznam v animaci :", "První pozice animace :", "Poslední pozice animace :"};

TEST_F(PositionFormTest, SouborOpensItBeforeKonecWithTheResultsOfZero)
{
    // Emits aboutToShow so whatever runs before the menu shows has run before its entries are
    // checked.
    Q_EMIT QtSubmenuOf(main->MSoubor)->aboutToShow();
    EXPECT_EQ(QtSubmenuOf(main->MSoubor)->actions().indexOf(QtActionOf(main->MPozice)), 0);
    EXPECT_EQ(main->MPozice->Caption(), u"&Pozice v indexu…");
    EXPECT_EQ(main->MKonec->Caption(), u"&Konec");

    TPositionForm* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Name(), "PositionForm");
    EXPECT_EQ(window->Owner(), nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Captions(), CzechCaptions);
    // Position 0 falls in animation 0, entry 1 of the range 0 to 109.
    EXPECT_EQ(Shown(), (Results{"0", "High Detail", "1", "0", "109"}));
    ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(window)));
    EXPECT_TRUE(Box()->hasFocus());
    // The box starts focused with its "0" selected.
    EXPECT_EQ(Box()->selectedText(), "0") << "the first digit typed replaces it";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PositionFormTest, ShowsTheOwnerOfThePositionAsItIsTyped)
{
    Open();
    // 23456 lies in 23430 to 23494, and 23456 - 23430 + 1 = 27 is the entry shown.
    QTest::keyClicks(Box(), "23456");
    EXPECT_EQ(Shown(), (Results{"222", "Low Detail", "27", "23430", "23494"}));
    struct Case
    {
        QString pasted;
        QString box;
        Results results;
    };
    for (const Case& c : {
             // Eight digits pasted, only the first seven kept: 9999999 - 9999850 + 1 = 150. $FF is
             // 255: 255 - 220 + 1 = 36.
             Case{"34999", "34999", {"399", "Low Detail", "65", "34935", "34999"}},
             Case{"35000", "35000", {"400", "Human and Equipment", "1", "35000", "35174"}},
             Case{"99999999",
                  "9999999",
                  {"57342", "Human and Equipment", "150", "9999850", "10000024"}},
             Case{"$FF", "$FF", {"2", "High Detail", "36", "220", "329"}},
             Case{"-5", "-5", {"", "", "", "", ""}},
         }) {
        SCOPED_TRACE(c.pasted.toStdString());
        Paste(c.pasted);
        EXPECT_EQ(Box()->text(), c.box);
        EXPECT_EQ(Shown(), c.results);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PositionFormTest, TakesTheMainWindowsKeysAndReportsWhatIsNoNumber)
{
    Open();
    // Letters, the space and the minus are refused as they are typed, so "1a -2" leaves "12".
    QTest::keyClicks(Box(), "1a -2");
    EXPECT_EQ(Box()->text(), "12");
    QTest::keyClick(Box(), Qt::Key_Backspace);
    QTest::keyClick(Box(), Qt::Key_Backspace);
    EXPECT_EQ(Box()->text(), "0") << "an emptied box shows 0";
    Paste("23456");
    // A paste that is no number stays in the box, raises one error box, and keeps the last valid
    // results.
    Paste("12a");
    EXPECT_EQ(Box()->text(), "12a");
    EXPECT_EQ(Shown(), (Results{"222", "Low Detail", "27", "23430", "23494"}))
        << "the results stay";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, u"'12a' is not a valid integer value.");
    EXPECT_EQ(boxes[0].Caption, u"Kvintor Calculator");
    EXPECT_EQ(boxes[0].Icon, TMessageBoxIcon::Error);
}

TEST_F(PositionFormTest, IsOneWindowThatComesBackWithWhatItHeld)
{
    TPositionForm* window = Open();
    QTest::keyClicks(Box(), "23456");
    // Focus elsewhere, then a second click: the same window, in front, its box focused.
    main->Show();
    ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(main)));
    EXPECT_EQ(Open(), window);
    ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(window)));
    EXPECT_TRUE(Box()->hasFocus());

    // Closing only hides the window; the same object comes back with its text and selection.
    window->Close();
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(Open(), window) << "closing only hid it";
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Box()->text(), "23456");
    EXPECT_EQ(Shown(), (Results{"222", "Low Detail", "27", "23430", "23494"}));
    ASSERT_TRUE(WaitUntilActiveWindow(QtWindowOf(window)));
    EXPECT_TRUE(Box()->hasFocus());
    EXPECT_EQ(Box()->selectedText(), "23456");

    // Minimizing the main window hides this one, and restoring it shows it again.
    QtWindowOf(main)->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(window->Visible()) << "it goes with the minimized main window";
    QtWindowOf(main)->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window->Visible());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PositionFormTest, FollowsTheLanguageWithTheMainWindowsClassNames)
{
    Open();
    QTest::keyClicks(Box(), "23456");
    QtActionOf(main->LangENG)->trigger();
    EXPECT_EQ(Captions(), (Results{"Index position",
                                   "Index position :", "Animation number :", "Animation type :",
                                   "Entry in animation :", "First position :", "Last position :"}));
    EXPECT_EQ(main->MPozice->Caption(), u"Index position…");
    EXPECT_EQ(Shown(), (Results{"222", "Low Detail", "27", "23430", "23494"}));

    // The class name is the current list's, also for a window made while the list is translated.
    UseEnglishFile("LANGID=1033\n[KvintorForm]\n6=Fine\\nCoarse\\nPeople\n");
    QtActionOf(main->LangCZ)->trigger();
    EXPECT_EQ(Captions(), CzechCaptions);
    QtActionOf(main->LangENG)->trigger();
    EXPECT_EQ(Shown(), (Results{"222", "Coarse", "27", "23430", "23494"}));
    EXPECT_EQ(Captions(), CzechCaptions) << "a file without the section shows the Czech texts";
    EXPECT_EQ(main->MPozice->Caption(), u"Pozice v indexu…") << "and without the menu entry";
    // Deleted and reopened so this window is made while English is current, and the third class,
    // People, shows for 35000.
    delete PositionForm;
    Open();
    Paste("35000");
    EXPECT_EQ(ToQString(PositionForm->TTypAnimace->Caption()), "People");

    // A list shorter than the classes leaves the name empty.
    UseEnglishFile("LANGID=1033\n[KvintorForm]\n6=Fine\n");
    QtActionOf(main->LangCZ)->trigger();
    QtActionOf(main->LangENG)->trigger();
    EXPECT_EQ(Shown(), (Results{"400", "", "1", "35000", "35174"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PositionFormTest, TextsShowWholeWithNothingOverlapping)
{
    Open();
    Paste("9999999");
    const auto right = [](TControl* control) { return QtWidgetOf(control)->geometry().right(); };
    const auto left = [](TControl* control) { return QtWidgetOf(control)->geometry().left(); };
    TPositionForm& w = *PositionForm;
    for (auto [caption, result] : {std::pair<TLabel*, TControl*>{w.TPozice, w.PoziceVIndexu},
                                   {w.TCislo, w.TCisloAnimace},
                                   {w.TTyp, w.TTypAnimace},
                                   {w.TZaznam, w.TZaznamVAnimaci},
                                   {w.TPrvni, w.TPrvniPozice},
                                   {w.TPosledni, w.TPosledniPozice}}) {
        SCOPED_TRACE(caption->Name());
        const auto* label = static_cast<const QLabel*>(QtWidgetOf(caption));
        // Each caption is at least as wide as its size hint, so its text is not cut off.
        EXPECT_GE(label->width(), label->sizeHint().width());
        // Each caption ends left of its result, and each result ends inside the client area.
        EXPECT_LT(right(caption), left(result));
        EXPECT_LE(right(result), QtClientAreaOf(&w)->width());
    }
    // The box is wide enough to show the seven digits it can hold.
    EXPECT_GE(Box()->width(), Box()->fontMetrics().horizontalAdvance("9999999"));
}

} // namespace
