/*
 * Drives the main calculator window through its Qt widgets, created and shown as the program's
 * entry does. The fixture creates the window and maps its components to Qt widgets.
 * QtProgramDriver turns the shared program rules' abstract steps into real key, mouse and
 * clipboard actions, so CheckProgramRule and CheckTabChain run against the live window. One
 * parameterised case runs per entry of ProgramRules(). Other cases check drops, selecting and
 * copying results, keyboard class picking, menu layout, label widths and the Konec item ending the
 * message loop. An empty `boxes` means no message box was shown.
 */
#include "ui/kvintor_calculator.h"

#include "../forms/forms_test_support.h"
#include "program_rules.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Each case gets a new main window, also stored in the global KvintorForm pointer.
class KvintorFormTest : public FormsTest
{
public:
    // The title is set before the form is created, in the same order as the program's start-up.
    KvintorFormTest()
    {
        application.SetTitle(u"Kvintor Calculator");
        application.CreateForm(KvintorForm);
        form = KvintorForm;
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(form)));
    }

    // The number box's widget is cast to QLineEdit; every caller relies on that widget type.
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(QtWidgetOf(form->CisloAnimace)); }
    // The index is converted to size_t, so callers pass only 0 to 2, the classes shown.
    QRadioButton* Class(int i) const { return QtButtonsOf(form->RTyp)[std::size_t(i)]; }
    std::pair<QString, QString> Shown() const
    {
        return {ToQString(form->TPrvniPozice->Caption()),
                ToQString(form->TPosledniPozice->Caption())};
    }
    // Replaces the whole text by pasting with Shift+Insert, the way a user would.
    void Paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Edit()->selectAll();
        QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    // The item's rectangle within the menu bar, used for placement checks.
    QRect Place(TMenuItem* item) const
    {
        return QtBarOf(form->HlavniMenu)->actionGeometry(QtActionOf(item));
    }

    TKvintorForm* form = nullptr;
};

using Range = std::pair<QString, QString>;

TEST_F(KvintorFormTest, StartsWithZeroSelectedFocusedNoClassAndZeroResults)
{
    EXPECT_EQ(form->Name(), "KvintorForm");
    EXPECT_EQ(form->Caption(), u"Kvintor Calculator");
    EXPECT_TRUE(Edit()->hasFocus());
    // At start the number box holds "0", fully selected, so the first key typed replaces it.
    EXPECT_EQ(Edit()->selectedText(), u"0");
    // ItemIndex −1 means no class is picked, so both results show "0".
    EXPECT_EQ(form->RTyp->ItemIndex(), -1);
    EXPECT_EQ(form->RTyp->Caption(), u" Typ animace : ");
    EXPECT_EQ(Shown(), Range("0", "0"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, TextDroppedOnTheNumberIsRefused)
{
    // Not accepting drops means the window system never offers the box a drop.
    EXPECT_FALSE(Edit()->acceptDrops()) << "so the window system offers it no drop";
    // Sent straight to the box, past the window system, a drop is refused all the same.
    QMimeData data;
    data.setText("xy");
    const QPoint at = Edit()->rect().center();
    // Events sent directly with copy and move allowed still come back unaccepted.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Edit(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Edit(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    // The refused drop leaves the number unchanged.
    EXPECT_EQ(ToQString(form->CisloAnimace->Text()), "0");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, ResultsAreSelectedWithTheMouseAndCopied)
{
    // The third class with number 0 gives the results "-35000" and "-34826" used below.
    QTest::mouseClick(Class(2), Qt::LeftButton);
    auto* first = static_cast<QLabel*>(QtWidgetOf(form->TPrvniPozice));
    auto* last = static_cast<QLabel*>(QtWidgetOf(form->TPosledniPozice));
    // Presses at the left edge and releases on the last pixel, so the whole text gets selected.
    const auto dragAcross = [](QLabel* label) {
        const int middle = label->height() / 2;
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mouseMove(label, QPoint(label->width() - 1, middle));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, middle));
    };

    dragAcross(first);
    EXPECT_EQ(first->selectedText(), "-35000");
    // Cleared first, so the clipboard text afterwards can only come from Ctrl+C.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(first, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-35000");

    dragAcross(last);
    // A context-menu request carries both the local point and the matching global point.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, last->rect().center(),
                                  last->mapToGlobal(last->rect().center()));
    QApplication::sendEvent(last, &menuRequest);
    // The label's context menu opens as the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // The copy entry is found by its object name and not by its caption, which can change with
    // language.
    auto* copy = menu->findChild<QAction*>("edit-copy");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    // Closed so no popup stays open.
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-34826");

    // Nothing else: not editable, the same pixels when nothing is selected.
    QTest::keyClicks(last, "9");
    EXPECT_EQ(last->text(), "-34826");
    // Setting the caption again drops the selection made above, so the next grab shows no
    // highlight.
    form->TPrvniPozice->SetCaption(u"-35000"); // clears the selection
    // Grabbed images equal with and without text interaction show that being selectable changes no
    // pixel.
    const QImage selectable = first->grab().toImage();
    first->setTextInteractionFlags(Qt::NoTextInteraction);
    EXPECT_EQ(first->grab().toImage(), selectable);
    EXPECT_TRUE(boxes.empty());
}

// Turns the shared program rules' steps into real Qt input on the fixture's window.
class QtProgramDriver final : public TProgramDriver
{
public:
    explicit QtProgramDriver(KvintorFormTest& test) : test_(test) {}

    void Pick(int classIndex) override
    {
        QTest::mouseClick(test_.Class(classIndex), Qt::LeftButton);
    }
    // Into the box as the user does, who takes the focus back to it by Tab (which selects the
    // whole text) after picking a class.
    void Type(char16_t key) override
    {
        // Key mapping: \b gives Backspace, \r gives Return, ESC gives Escape, DEL gives
        // Ctrl+Backspace. Other codes 1 to 26 give Ctrl+letter: 3 gives Key_A+2, that is Ctrl+C.
        // Both \b (8) and \r (13) lie in 1 to 26, but they are caught first.
        QLineEdit* box = test_.Edit();
        if (!box->hasFocus())
            box->setFocus(Qt::TabFocusReason);
        if (key == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (key == u'\r')
            QTest::keyClick(box, Qt::Key_Return);
        else if (key == u'\x1B')
            QTest::keyClick(box, Qt::Key_Escape);
        else if (key == u'\x7F')
            QTest::keyClick(box, Qt::Key_Backspace, Qt::ControlModifier);
        else if (key >= 1 && key <= 26)
            QTest::keyClick(box, Qt::Key(Qt::Key_A + key - 1), Qt::ControlModifier);
        else
            QTest::keyClicks(box, QString(QChar(key)));
    }
    // Separate from Type, because Type sends \b as Backspace and never as Ctrl+H.
    void TypeCtrlH() override { QTest::keyClick(test_.Edit(), Qt::Key_H, Qt::ControlModifier); }
    // QLineEdit takes a length, so Select(1, 3) selects the two characters from position 1.
    void Select(int start, int end) override { test_.Edit()->setSelection(start, end - start); }
    void PutOnClipboard(std::u16string_view text) override
    {
        QGuiApplication::clipboard()->setText(ToQString(text));
    }
    // Selects all first, so the paste replaces the whole text.
    void PasteOverAll() override
    {
        test_.Edit()->selectAll();
        QTest::keyClick(test_.Edit(), Qt::Key_Insert, Qt::ShiftModifier);
    }
    std::u16string ShownNumber() override { return FromQString(test_.Edit()->text()); }
    int Caret() override { return test_.Edit()->cursorPosition(); }
    // Reads the Qt labels' text, that is what is on screen, and not the components' captions.
    ShownResults ShownRange() override
    {
        const auto shown = [](const TLabel* label) {
            return FromQString(static_cast<QLabel*>(QtWidgetOf(label))->text());
        };
        return {shown(test_.form->TPrvniPozice), shown(test_.form->TPosledniPozice)};
    }
    // Tab goes to the focused widget, so the focus chain decides where it lands.
    void PressTab() override { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void PressCtrlC() override
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    }
    // Maps the focused Qt widget back to the form's control, or gives what QtControlHolding
    // returns for any other widget.
    const TControl* Focused() override
    {
        return QtControlHolding(*test_.form, QApplication::focusWidget());
    }
    std::u16string ClipboardText() override
    {
        return FromQString(QGuiApplication::clipboard()->text());
    }

private:
    // A reference: the driver must not outlive the fixture it drives.
    KvintorFormTest& test_;
};

class KvintorFormRules : public KvintorFormTest, public ::testing::WithParamInterface<ProgramRule>
{
};

TEST_P(KvintorFormRules, GiveTheNumberResultsAndErrorBoxes)
{
    QtProgramDriver driver(*this);
    // The rule's steps run through the driver; `boxes` collects the message boxes the rule
    // expects.
    CheckProgramRule(driver, GetParam(), boxes);
}

// One case for each rule, named by ProgramRuleName.
INSTANTIATE_TEST_SUITE_P(Program, KvintorFormRules, ::testing::ValuesIn(ProgramRules()),
                         ProgramRuleName);

TEST_F(KvintorFormTest, TabGoesRoundTheNumberTheClassesAndTheResults)
{
    QtProgramDriver driver(*this);
    CheckTabChain(driver);
    // Entered by Tab, a result shows itself selected, as an edit box does, until Tab leaves.
    auto* first = static_cast<QLabel*>(QtWidgetOf(form->TPrvniPozice));
    // Tab from the third class lands on the first result, which then shows its text selected.
    QTest::keyClick(Class(2), Qt::Key_Tab);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first->selectedText(), "-35000");
    QTest::keyClick(first, Qt::Key_Tab);
    // Leaving by Tab clears the result's selection.
    EXPECT_FALSE(first->hasSelectedText());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, AnArrowKeyPicksTheClassAbove)
{
    QTest::mouseClick(Class(2), Qt::LeftButton);
    // Up from the picked third class picks the second and recomputes: number 0 gives 9000 to 9064.
    QTest::keyClick(Class(2), Qt::Key_Up);
    EXPECT_EQ(form->RTyp->ItemIndex(), 1);
    EXPECT_EQ(Shown(), Range("9000", "9064"));
}

TEST_F(KvintorFormTest, TheKeyboardAlonePicksAClass)
{
    // With 7 typed, Tab only moves focus into the group; the results stay "0" until Space picks
    // the first class, giving 770 to 879.
    QTest::keyClicks(Edit(), "7");
    // Tab only focuses the first class; Space picks it.
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_TRUE(Class(0)->hasFocus());
    EXPECT_EQ(form->RTyp->ItemIndex(), -1);
    EXPECT_EQ(Shown(), Range("0", "0"));
    QTest::keyClick(Class(0), Qt::Key_Space);
    EXPECT_EQ(form->RTyp->ItemIndex(), 0);
    EXPECT_EQ(Shown(), Range("770", "879"));
    // Back and forth: the pick stays, and the group is entered at it.
    QTest::keyClick(Class(0), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(Edit()->hasFocus());
    // After the second class is picked, Tab from the number box enters the group at that button
    // and not at the first.
    QTest::mouseClick(Class(1), Qt::LeftButton);
    Edit()->setFocus();
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_TRUE(Class(1)->hasFocus());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, MenuHasItsAccessKeysAndInfoAtTheRightEnd)
{
    EXPECT_EQ(form->MSoubor->Caption(), u"&Soubor");
    EXPECT_EQ(form->Jazyk1->Caption(), u"&Jazyk");
    EXPECT_EQ(form->MInfo->Caption(), u"&Info");
    // Opening each submenu is simulated, so its items get their access keys, as the checks below
    // show.
    Q_EMIT QtSubmenuOf(form->MSoubor)->aboutToShow();
    Q_EMIT QtSubmenuOf(form->Jazyk1)->aboutToShow();
    EXPECT_EQ(form->MKonec->Caption(), u"&Konec");
    EXPECT_EQ(form->LangCZ->Caption(), u"Č&eština");
    EXPECT_EQ(form->LangENG->Caption(), u"E&nglish");

    const QMenuBar* bar = QtBarOf(form->HlavniMenu);
    // Four actions: the two menus, a separator that pushes Info right, and Info itself.
    EXPECT_EQ(bar->actions().size(), 4) << "the two menus, the separator placing Info, Info";
    // Info starts more than 8 px past Jazyk's right edge and ends within 8 px of the bar's right
    // end.
    EXPECT_GT(Place(form->MInfo).left(), Place(form->Jazyk1).right() + 8);
    EXPECT_NEAR(Place(form->MInfo).right(), bar->width() - 1, 8);

    QSignalSpy info(QtActionOf(form->MInfo), &QAction::triggered);
    QTest::keyClick(QtWindowOf(form), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(info.count(), 1);
}

TEST_F(KvintorFormTest, LanguageItemsMoveTheCheckMarkAndInfoStaysRight)
{
    EXPECT_TRUE(form->LangCZ->Checked()) << "start-up selects Czech";
    EXPECT_FALSE(form->LangENG->Checked());
    QtActionOf(form->LangENG)->trigger();
    EXPECT_TRUE(form->LangENG->Checked());
    EXPECT_FALSE(form->LangCZ->Checked());
    QtActionOf(form->LangCZ)->trigger();
    EXPECT_TRUE(form->LangCZ->Checked());
    EXPECT_FALSE(form->LangENG->Checked());
    // Switching language leaves Info at the right end of the bar.
    EXPECT_NEAR(Place(form->MInfo).right(), QtBarOf(form->HlavniMenu)->width() - 1, 8);
}

TEST_F(KvintorFormTest, TextsShowWholeWithNothingOverlapping)
{
    // The widest results the number box can give, in the bold font.
    form->TPrvniPozice->SetCaption(u"-209825");
    form->TPosledniPozice->SetCaption(u"1714999");
    // Remembered, to show that wide results never resize the window.
    const int windowWidth = QtWindowOf(form)->width();
    for (TLabel* label :
         {form->TCislo, form->TPrvni, form->TPosledni, form->TPrvniPozice, form->TPosledniPozice}) {
        SCOPED_TRACE(label->Name());
        const QLabel* widget = static_cast<QLabel*>(QtWidgetOf(label));
        // A width at least the size hint means the text is not clipped.
        EXPECT_GE(widget->width(), widget->sizeHint().width());
    }
    const auto right = [](TLabel* label) { return QtWidgetOf(label)->geometry().right(); };
    const auto left = [](TControl* control) { return QtWidgetOf(control)->geometry().left(); };
    // Each label ends before the control it describes, and the two results are left-aligned with
    // each other.
    EXPECT_LT(right(form->TPrvni), left(form->TPrvniPozice));
    EXPECT_LT(right(form->TPosledni), left(form->TPosledniPozice));
    EXPECT_LT(right(form->TCislo), left(form->CisloAnimace));
    EXPECT_EQ(left(form->TPrvniPozice), left(form->TPosledniPozice));
    // The last result must fit within the client area.
    EXPECT_LE(right(form->TPosledniPozice), QtClientAreaOf(form)->width());
    EXPECT_EQ(QtWindowOf(form)->width(), windowWidth) << "results never resize the window";
    for (QRadioButton* button : QtButtonsOf(form->RTyp))
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}

TEST_F(KvintorFormTest, KonecEndsTheMessageLoop)
{
    bool menuOpened = false;
    // Timers run once Run starts the loop. Alt+S opens "Soubor"; 50 ms later K chooses "&Konec" in
    // the popup.
    QTimer::singleShot(0, [&] {
        QTest::keyClick(QtWindowOf(form), Qt::Key_S, Qt::AltModifier);
        QTimer::singleShot(50, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            menuOpened = popup == QtSubmenuOf(form->MSoubor);
            if (popup)
                QTest::keyClick(popup, Qt::Key_K);
        });
    });
    // Ends the loop with code 1 if Konec never does, so the test cannot hang.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // a safety net only
    // Blocks until the message loop ends.
    application.Run();
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(form->Visible());
}

} // namespace
