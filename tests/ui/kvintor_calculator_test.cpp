#include "ui/kvintor_calculator.h"

#include "../forms/forms_test_support.h"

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

class KvintorFormTest : public FormsTest
{
protected:
    KvintorFormTest()
    {
        application.SetTitle(u"Kvintor Calculator");
        application.CreateForm(KvintorForm);
        form = KvintorForm;
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(form)));
    }

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(QtWidgetOf(form->CisloAnimace)); }
    QRadioButton* Class(int i) const { return QtButtonsOf(form->RTyp)[std::size_t(i)]; }
    std::pair<QString, QString> Shown() const
    {
        return {ToQString(form->TPrvniPozice->Caption()),
                ToQString(form->TPosledniPozice->Caption())};
    }
    void Paste(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Edit()->selectAll();
        QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
    }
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
    EXPECT_EQ(Edit()->selectedText(), u"0");
    EXPECT_EQ(form->RTyp->ItemIndex(), -1);
    EXPECT_EQ(form->RTyp->Caption(), u" Typ animace : ");
    EXPECT_EQ(Shown(), Range("0", "0"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, TypingAdmitsDigitsAndBackspaceOnly)
{
    QTest::mouseClick(Class(0), Qt::LeftButton);
    struct Case
    {
        const char* keys;
        const char* text;
        Range results;
    };
    for (const Case& c : {
             Case{"12", "12", {"1320", "1429"}},
             Case{"1a -2", "12", {"1320", "1429"}},
             Case{"0007", "0007", {"770", "879"}},
             Case{"99999", "9999", {"1099890", "1099999"}},
         }) {
        SCOPED_TRACE(c.keys);
        Edit()->selectAll();
        QTest::keyClicks(Edit(), c.keys);
        EXPECT_EQ(ToQString(form->CisloAnimace->Text()), c.text);
        EXPECT_EQ(Shown(), c.results);
    }
    QTest::keyClick(Edit(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(Edit(), Qt::Key_Return);
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_EQ(form->CisloAnimace->Text(), u"9999");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, BackspaceToEmptyGivesZeroWithTheCaretBeforeIt)
{
    QTest::mouseClick(Class(1), Qt::LeftButton);
    Edit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(Edit(), "5");
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(form->CisloAnimace->Text(), u"0");
    EXPECT_EQ(Edit()->cursorPosition(), 0);
    EXPECT_EQ(Shown(), Range("9000", "9064"));
    QTest::keyClicks(Edit(), "7");
    EXPECT_EQ(form->CisloAnimace->Text(), u"70");
}

TEST_F(KvintorFormTest, CtrlHDeletesAsBackspaceDoes)
{
    QTest::mouseClick(Class(0), Qt::LeftButton);
    Edit()->selectAll();
    QTest::keyClicks(Edit(), "123");
    QTest::keyClick(Edit(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(ToQString(form->CisloAnimace->Text()), "12");
    EXPECT_EQ(Shown(), Range("1320", "1429"));
    Edit()->setSelection(0, 1);
    QTest::keyClick(Edit(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(ToQString(form->CisloAnimace->Text()), "2") << "a selection goes as a whole";
}

TEST_F(KvintorFormTest, TextDroppedOnTheNumberIsRefused)
{
    EXPECT_FALSE(Edit()->acceptDrops()) << "so the window system offers it no drop";
    // Sent straight to the box, past the window system, a drop is refused all the same.
    QMimeData data;
    data.setText("xy");
    const QPoint at = Edit()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Edit(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(Edit(), &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(ToQString(form->CisloAnimace->Text()), "0");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, ResultsAreSelectedWithTheMouseAndCopied)
{
    QTest::mouseClick(Class(2), Qt::LeftButton);
    auto* first = static_cast<QLabel*>(QtWidgetOf(form->TPrvniPozice));
    auto* last = static_cast<QLabel*>(QtWidgetOf(form->TPosledniPozice));
    const auto dragAcross = [](QLabel* label) {
        const int middle = label->height() / 2;
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(0, middle));
        QTest::mouseMove(label, QPoint(label->width() - 1, middle));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 1, middle));
    };

    dragAcross(first);
    EXPECT_EQ(first->selectedText(), "-35000");
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(first, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-35000");

    dragAcross(last);
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, last->rect().center(),
                                  last->mapToGlobal(last->rect().center()));
    QApplication::sendEvent(last, &menuRequest);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* copy = menu->findChild<QAction*>("edit-copy");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-34826");

    // Nothing else: no Tab stop, not editable, the same pixels when nothing is selected.
    Edit()->setFocus();
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_TRUE(Class(2)->hasFocus());
    QTest::keyClick(Class(2), Qt::Key_Tab);
    EXPECT_TRUE(Edit()->hasFocus());
    QTest::keyClicks(last, "9");
    EXPECT_EQ(last->text(), "-34826");
    form->TPrvniPozice->SetCaption(u"-35000"); // clears the selection
    const QImage selectable = first->grab().toImage();
    first->setTextInteractionFlags(Qt::NoTextInteraction);
    EXPECT_EQ(first->grab().toImage(), selectable);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, PastedTextIsReadByTheIntegerRules)
{
    QTest::mouseClick(Class(2), Qt::LeftButton);
    struct Case
    {
        const char* pasted;
        const char* text;
        Range results;
    };
    for (const Case& c : {
             Case{"-5", "-5", {"-35875", "-35701"}},
             Case{"$1F", "$1F", {"-29575", "-29401"}},
             Case{" 7", " 7", {"-33775", "-33601"}},
             Case{"12345", "1234", {"180950", "181124"}},
             // A single-line box keeps the first line.
             Case{"17\r\n25", "17", {"-32025", "-31851"}},
             Case{"123\n4567", "123", {"-13475", "-13301"}},
         }) {
        SCOPED_TRACE(c.pasted);
        Paste(c.pasted);
        EXPECT_EQ(ToQString(form->CisloAnimace->Text()), c.text);
        EXPECT_EQ(Shown(), c.results);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KvintorFormTest, PastedNonNumberShowsTheErrorBoxAndKeepsTheResults)
{
    QTest::mouseClick(Class(0), Qt::LeftButton);
    for (const char* pasted : {"12a", "7 "}) {
        SCOPED_TRACE(pasted);
        boxes.clear();
        Paste(pasted);
        EXPECT_EQ(ToQString(form->CisloAnimace->Text()), pasted);
        EXPECT_EQ(Shown(), Range("0", "109"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Caption, u"Kvintor Calculator");
        EXPECT_EQ(ToQString(boxes[0].Text),
                  QString("'%1' is not a valid integer value.").arg(pasted));
        EXPECT_EQ(boxes[0].Icon, TMessageBoxIcon::Error);
    }
    boxes.clear();
    QTest::mouseClick(Class(1), Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 1u) << "a class change while the text is no number fails again";
    EXPECT_EQ(form->RTyp->ItemIndex(), 1) << "and the class stays picked";
    EXPECT_EQ(Shown(), Range("0", "109"));
}

TEST_F(KvintorFormTest, PickingEachClassComputesForTheNumber)
{
    const Range expected[] = {{"0", "109"}, {"9000", "9064"}, {"-35000", "-34826"}};
    for (int i : {0, 1, 2}) {
        QTest::mouseClick(Class(i), Qt::LeftButton);
        EXPECT_EQ(Shown(), expected[i]) << "class " << i;
    }
    QTest::keyClick(Class(2), Qt::Key_Up);
    EXPECT_EQ(Shown(), expected[1]) << "an arrow key picks the class above";
}

TEST_F(KvintorFormTest, TheKeyboardAlonePicksAClass)
{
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
    QTest::keyClick(Class(0), Qt::Key_Tab);
    EXPECT_TRUE(Edit()->hasFocus());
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
    Q_EMIT QtSubmenuOf(form->MSoubor)->aboutToShow();
    Q_EMIT QtSubmenuOf(form->Jazyk1)->aboutToShow();
    EXPECT_EQ(form->MKonec->Caption(), u"&Konec");
    EXPECT_EQ(form->LangCZ->Caption(), u"Č&eština");
    EXPECT_EQ(form->LangENG->Caption(), u"E&nglish");

    const QMenuBar* bar = QtBarOf(form->HlavniMenu);
    EXPECT_EQ(bar->actions().size(), 4) << "the two menus, the separator placing Info, Info";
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
    EXPECT_NEAR(Place(form->MInfo).right(), QtBarOf(form->HlavniMenu)->width() - 1, 8);
}

TEST_F(KvintorFormTest, TextsShowWholeWithNothingOverlapping)
{
    // The widest results the number box can give, in the bold font.
    form->TPrvniPozice->SetCaption(u"-209825");
    form->TPosledniPozice->SetCaption(u"1714999");
    const int windowWidth = QtWindowOf(form)->width();
    for (TLabel* label :
         {form->TCislo, form->TPrvni, form->TPosledni, form->TPrvniPozice, form->TPosledniPozice}) {
        SCOPED_TRACE(label->Name());
        const QLabel* widget = static_cast<QLabel*>(QtWidgetOf(label));
        EXPECT_GE(widget->width(), widget->sizeHint().width());
    }
    const auto right = [](TLabel* label) { return QtWidgetOf(label)->geometry().right(); };
    const auto left = [](TControl* control) { return QtWidgetOf(control)->geometry().left(); };
    EXPECT_LT(right(form->TPrvni), left(form->TPrvniPozice));
    EXPECT_LT(right(form->TPosledni), left(form->TPosledniPozice));
    EXPECT_LT(right(form->TCislo), left(form->CisloAnimace));
    EXPECT_EQ(left(form->TPrvniPozice), left(form->TPosledniPozice));
    EXPECT_LE(right(form->TPosledniPozice), QtClientAreaOf(form)->width());
    EXPECT_EQ(QtWindowOf(form)->width(), windowWidth) << "results never resize the window";
    for (QRadioButton* button : QtButtonsOf(form->RTyp))
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}

TEST_F(KvintorFormTest, KonecEndsTheMessageLoop)
{
    bool menuOpened = false;
    QTimer::singleShot(0, [&] {
        QTest::keyClick(QtWindowOf(form), Qt::Key_S, Qt::AltModifier);
        QTimer::singleShot(50, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            menuOpened = popup == QtSubmenuOf(form->MSoubor);
            if (popup)
                QTest::keyClick(popup, Qt::Key_K);
        });
    });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // a safety net only
    application.Run();
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(form->Visible());
}

} // namespace
