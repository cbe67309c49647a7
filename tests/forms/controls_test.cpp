/*
 * Drives the Qt widgets behind a shown TTestForm with QTest key and mouse events. It checks what
 * the model and handlers see: edit changes, typing and paste limits, the key-press hook,
 * radio-group clicks and focus, buttons, labels, window sizing, captions and named properties.
 * Each ControlsTest shows a fresh form and waits until its window is active, so key events reach
 * the focus widget. It then clears the events raised while showing; form->events holds the handler
 * calls as strings that tests compare. TypedCharacter is checked on its own, without a form.
 */
#include "forms_test_support.h"
#include "test_form.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

namespace {

using Events = std::vector<std::string>;

class ControlsTest : public FormsTest
{
protected:
    ControlsTest() : form(TForm::Create<TTestForm>(nullptr))
    {
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(form)));
        form->events.clear();
    }
    // The form is created without an owner, so the fixture frees it.
    ~ControlsTest() override { delete form; }

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(QtWidgetOf(form->Edit1)); }
    // Buttons come in item order; the index is not range-checked.
    QRadioButton* Radio(int i) const { return QtButtonsOf(form->Group1)[std::size_t(i)]; }

    TTestForm* form;
};

TEST_F(ControlsTest, EditChangeRunsForEveryDifferentTextAndNoneForAnEqualOne)
{
    // Edit1 already holds "0", so this raises no change. Typing 3 at caret 0 of "12" then gives
    // "312".
    form->Edit1->SetText(u"0");
    EXPECT_TRUE(form->events.empty());
    form->Edit1->SetText(u"12");
    EXPECT_EQ(Edit()->cursorPosition(), 0) << "a programmatic change leaves the caret at 0";
    QTest::keyClicks(Edit(), "3");
    EXPECT_EQ(form->events, (Events{"change 12", "change 312"}));
}

TEST_F(ControlsTest, EditStartsSelectedAndFocused)
{
    EXPECT_TRUE(Edit()->hasFocus());
    EXPECT_EQ(Edit()->selectedText(), u"0");
}

// Edit1's designed length of four cuts both paths: typing 12345 keeps 1234, and pasting abcdefg
// keeps abcd.
TEST_F(ControlsTest, MaxLengthCutsTypingAndPasting)
{
    form->Edit1->SetText(u"");
    QTest::keyClicks(Edit(), "12345");
    EXPECT_EQ(form->Edit1->Text(), u"1234");
    Edit()->clear();
    QGuiApplication::clipboard()->setText("abcdefg");
    QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(form->Edit1->Text(), u"abcd");
}

TEST_F(ControlsTest, KeyPressSeesTypedCharactersAndCanSwallowThem)
{
    std::u16string seen;
    // Setting key to zero swallows it; here a and every control character below 0x20 are dropped.
    form->onKeyPress = [&](char16_t& key) {
        seen += key;
        if (key == u'a' || key < 0x20)
            key = 0;
    };
    form->Edit1->SetText(u"");
    QGuiApplication::clipboard()->setText("pasted");
    QTest::keyClicks(Edit(), "1a2");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QTest::keyClick(Edit(), Qt::Key_Return);
    QTest::keyClick(Edit(), Qt::Key_Left);
    QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
    // Only keys that type a character reach the hook; Left and Shift+Insert give none. Trace: 1
    // and 2 stay, Left moves the caret from 2 to 1, and the paste fits two of "pasted" there.
    EXPECT_EQ(seen, u"1a2\x16\b\r");
    EXPECT_EQ(form->Edit1->Text(), u"1pa2") << "Ctrl+V and Backspace swallowed; Shift+Insert "
                                               "pasted at the caret, cut to four characters";
}

TEST_F(ControlsTest, AltChordThatNoMenuTakesTypesNothing)
{
    form->Edit1->SetText(u"");
    QTest::keyClick(Edit(), Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(Edit(), Qt::Key_5, Qt::MetaModifier);
    EXPECT_EQ(form->Edit1->Text(), u"");
}

TEST(TypedCharacter, IsWhatTheKeyTypes)
{
    struct Case
    {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        std::optional<char16_t> typed;
    };
    for (const Case& c : {
             Case{"digit", Qt::Key_7, {}, "7", u'7'},
             Case{"letter", Qt::Key_A, {}, "a", u'a'},
             Case{"blank", Qt::Key_Space, {}, " ", u' '},
             Case{"keypad digit", Qt::Key_4, Qt::KeypadModifier, "4", u'4'},
             Case{"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "", u'\x03'},
             Case{"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "", u'\x1A'},
             Case{"Backspace", Qt::Key_Backspace, {}, "\b", u'\b'},
             Case{"Enter", Qt::Key_Return, {}, "\r", u'\r'},
             Case{"Escape", Qt::Key_Escape, {}, "\x1B", u'\x1B'},
             Case{"Alt+S", Qt::Key_S, Qt::AltModifier, "s", std::nullopt},
             Case{"Left", Qt::Key_Left, {}, "", std::nullopt},
             Case{"Delete", Qt::Key_Delete, {}, "\x7F", std::nullopt},
             Case{"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", std::nullopt},
             Case{"Tab", Qt::Key_Tab, {}, "\t", std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        // Ctrl+letter gives its control code (C gives 3, Z gives 26 even with Shift). Alt chords,
        // Delete, Tab and keys without text give no character, even where Qt supplies text.
        EXPECT_EQ(TypedCharacter(c.key, c.modifiers, c.text), c.typed);
    }
}

TEST_F(ControlsTest, RadioGroupClicksOnlyWhenTheSelectionChanges)
{
    EXPECT_EQ(form->Group1->ItemIndex(), -1);
    QTest::mouseClick(Radio(1), Qt::LeftButton);
    // A click on the already checked button changes nothing, so it raises no event.
    QTest::mouseClick(Radio(1), Qt::LeftButton);
    QTest::keyClick(Radio(1), Qt::Key_Down);
    QTest::keyClick(Radio(2), Qt::Key_Down);
    // Down from 1 gives 2, Down from 2 wraps to 0, and Up from 0 wraps to 2.
    QTest::keyClick(Radio(0), Qt::Key_Up);
    EXPECT_EQ(form->events, (Events{"click 1", "click 2", "click 0", "click 2"}))
        << "arrows wrap around";
    EXPECT_TRUE(Radio(2)->isChecked());
    EXPECT_TRUE(Radio(2)->hasFocus());
    form->Group1->SetItemIndex(0);
    EXPECT_EQ(form->events.size(), 4u) << "a programmatic selection raises no click";
}

TEST_F(ControlsTest, ArrowKeysInAGroupOfOneRaiseNoClick)
{
    form->Group1->SetTextProperty("Items", u"Only");
    QTest::mouseClick(Radio(0), Qt::LeftButton);
    // Each arrow wraps back to the only button, so the selection never changes.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left})
        QTest::keyClick(Radio(0), key);
    EXPECT_EQ(form->events, (Events{"click 0"}));
    EXPECT_TRUE(Radio(0)->isChecked());
    EXPECT_TRUE(Radio(0)->hasFocus());
}

TEST_F(ControlsTest, ReplacingItemsKeepsTheIndexWithoutAClick)
{
    struct Case
    {
        const char* name;
        int index;
        std::u16string_view items;
        int kept;
        std::size_t buttons;
    };
    // An index past the new last item becomes the last item (2 becomes 1 with two items). No
    // selection stays -1, and an empty list leaves no buttons and -1.
    for (const Case& c : {
             Case{"same length", 1, u"A\r\nB\r\nC\r\n", 1, 3},
             Case{"longer", 2, u"A\nB\nC\nD", 2, 4},
             Case{"shorter than the index", 2, u"A\r\nB", 1, 2},
             Case{"nothing selected", -1, u"A", -1, 1},
             Case{"empty", 1, u"", -1, 0},
         }) {
        SCOPED_TRACE(c.name);
        form->Group1->SetTextProperty("Items", u"One\r\nTwo\r\nThree");
        form->Group1->SetItemIndex(c.index);
        form->events.clear();
        ASSERT_TRUE(form->Group1->SetTextProperty("Items", c.items));
        EXPECT_EQ(form->Group1->ItemIndex(), c.kept);
        EXPECT_EQ(QtButtonsOf(form->Group1).size(), c.buttons);
        for (std::size_t i = 0; i < c.buttons; ++i)
            EXPECT_EQ(Radio(int(i))->isChecked(), int(i) == c.kept);
        EXPECT_TRUE(form->events.empty());
    }
    form->Group1->SetTextProperty("Items", u"A\nB");
    // Items read back with CR LF after every line. Property names match whatever their case, and
    // the group's caption keeps its blanks.
    EXPECT_EQ(form->Group1->GetTextProperty("Items"), u"A\r\nB\r\n");
    EXPECT_EQ(form->Group1->GetTextProperty("caption"), u" Group ");
}

TEST_F(ControlsTest, TabReachesTheSelectedRadioButtonOrTheFirst)
{
    // Tab order: Edit1 (0), Button1 (1), Group1 (2).
    QWidget* button = QtWidgetOf(form->Button1);
    QTest::keyClick(Edit(), Qt::Key_Tab);
    // Tab from Button1 enters Group1 at the checked button, or at the first one when none is
    // checked.
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_TRUE(Radio(0)->hasFocus()) << "nothing selected: Tab enters at the first button";
    EXPECT_FALSE(Radio(0)->isChecked());
    EXPECT_EQ(form->Group1->ItemIndex(), -1);
    EXPECT_TRUE(form->events.empty()) << "the focus picks nothing";
    // Group1 is last in the tab order, so Tab from its button wraps round to Edit1.
    QTest::keyClick(Radio(0), Qt::Key_Tab);
    EXPECT_TRUE(Edit()->hasFocus());

    form->Group1->SetItemIndex(1);
    QTest::keyClick(Edit(), Qt::Key_Tab);
    QTest::keyClick(button, Qt::Key_Tab);
    EXPECT_TRUE(Radio(1)->hasFocus());
    QTest::keyClick(Radio(1), Qt::Key_Tab);
    EXPECT_TRUE(Edit()->hasFocus());
}

TEST_F(ControlsTest, SpaceOrAnArrowPicksFromTheFocusedFirstButton)
{
    // Focusing the first button by Tab checks nothing. Space then picks it; once the selection is
    // cleared, Down picks the item after the focused button.
    Radio(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Radio(0), Qt::Key_Space);
    EXPECT_EQ(form->events, (Events{"click 0"}));
    form->Group1->SetItemIndex(-1);
    form->events.clear();
    QTest::keyClick(Radio(0), Qt::Key_Down);
    EXPECT_EQ(form->events, (Events{"click 1"}));
    EXPECT_TRUE(Radio(1)->hasFocus());
}

TEST_F(ControlsTest, APasteKeepsItsFirstLine)
{
    // The number box's designed length, 4, cuts what is left of the line.
    struct Case
    {
        const char* name;
        QString clipboard;
        int caret; // -1: the whole text selected
        std::u16string_view text;
    };
    // Only the text before the first CR or LF is pasted, then cut to four. For "at the caret", 3
    // goes in at caret 1 of "12", giving "132". A leading break pastes nothing, though over a full
    // selection the selected text is still replaced.
    for (const Case& c : {
             Case{"CR LF", "17\r\n25", -1, u"17"},
             Case{"LF", "17\n25", -1, u"17"},
             Case{"CR", "17\r25", -1, u"17"},
             Case{"at the caret", "3\r\n4", 1, u"132"},
             Case{"then the limit", "123456\n7", -1, u"1234"},
             Case{"a break first", "\r\n25", 2, u"12"},
             Case{"a break first, over a selection", "\r\n25", -1, u""},
         }) {
        SCOPED_TRACE(c.name);
        form->Edit1->SetText(u"12");
        if (c.caret < 0)
            Edit()->selectAll();
        else
            Edit()->setCursorPosition(c.caret);
        QGuiApplication::clipboard()->setText(c.clipboard);
        QTest::keyClick(Edit(), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(form->Edit1->Text(), c.text);
    }
}

TEST_F(ControlsTest, EveryWayOfPastingKeepsTheFirstLine)
{
    QGuiApplication::clipboard()->setText("17\n25");
    form->Edit1->SetText(u"");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Edit1->Text(), u"17");

    form->Edit1->SetText(u"");
    // This opens the edit's standard context menu as the active popup. Its action named edit-paste
    // is triggered directly, and the menu is closed so no popup stays open.
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, Edit()->rect().center(),
                                  Edit()->mapToGlobal(Edit()->rect().center()));
    QApplication::sendEvent(Edit(), &menuRequest);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* paste = menu->findChild<QAction*>("edit-paste");
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(form->Edit1->Text(), u"17");
}

TEST_F(ControlsTest, ButtonClicksOnEnterAndSpaceAndIsNoDefault)
{
    auto* button = static_cast<QPushButton*>(QtWidgetOf(form->Button1));
    // With neither default nor autoDefault set, Enter pressed in another control does not reach
    // the button.
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_TRUE(form->events.empty()) << "Enter elsewhere does not press it";
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(form->events, (Events{"button", "button"}));
}

TEST_F(ControlsTest, LabelShowsPlainTextSizedToItKeepingItsLeftEdge)
{
    auto* label = static_cast<QLabel*>(QtWidgetOf(form->Label1));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    const int left = label->x();
    const int before = label->width();
    form->Label1->SetCaption(u"<b>Label</b> with a much longer text");
    EXPECT_EQ(label->x(), left);
    EXPECT_GT(label->width(), before);
    // The label takes its size hint, growing rightward from a fixed left edge.
    EXPECT_EQ(label->width(), label->sizeHint().width());
}

TEST_F(ControlsTest, FormFitsItsVisibleComponentsAndCannotBeResized)
{
    QWidget* window = QtWindowOf(form);
    const QWidget* client = QtClientAreaOf(form);
    int right = 0;
    int bottom = 0;
    // Only direct children count; geometry().right() is the last pixel column, hence the +1.
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        right = std::max(right, child->geometry().right() + 1);
        bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    EXPECT_EQ(client->size(), QSize(right, bottom));
    // The client area sits 2 pixels in from the window's edges, below the menu bar. So the window
    // is 4 wider and the bar's height plus 4 taller.
    EXPECT_EQ(client->pos(), QPoint(2, QtBarOf(form->Menu())->height() + 2));
    EXPECT_EQ(window->size(), client->size() + QSize(4, QtBarOf(form->Menu())->height() + 4));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);

    // A longer caption widens the window: the label still fits.
    form->Label1->SetCaption(std::u16string(60, u'W'));
    // A caption change refits the form, so the client area widens to keep the label inside.
    EXPECT_GE(client->width(), QtWidgetOf(form->Label1)->geometry().right() + 1);
}

// Qt would drop "[*]" from a title and a final lone "&" from a caption; both show as written,
// as on Windows.
TEST_F(ControlsTest, CaptionsShowAsWritten)
{
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    for (const char* caption : {"Kvintor [*] Calculator", "[*][*]", "[*]"}) {
        SCOPED_TRACE(caption);
        form->SetCaption(QString(caption).toStdU16String());
        EXPECT_EQ(QtWindowOf(form)->windowHandle()->title(), caption);
        EXPECT_EQ(nameOf(QtWindowOf(form)), caption);
    }
    struct Case
    {
        const char* caption;
        const char* shown;
    };
    // && shows one &, while a single & before a letter marks the access key and is dropped. A
    // final lone & stays; ShownCaption with true must give the same text.
    for (const Case& c : {Case{"&&Ok&", "&Ok&"}, Case{"Ends in &", "Ends in &"}, Case{"&Ok", "Ok"},
                          Case{"Fish && Chips", "Fish & Chips"}}) {
        SCOPED_TRACE(c.caption);
        const std::u16string caption = QString(c.caption).toStdU16String();
        form->Button1->SetCaption(caption);
        EXPECT_EQ(nameOf(QtWidgetOf(form->Button1)), c.shown);
        form->Group1->SetTextProperty("Items", caption);
        EXPECT_EQ(nameOf(Radio(0)), c.shown);
        EXPECT_EQ(ToQString(ShownCaption(caption, true)), c.shown);
    }
}

TEST_F(ControlsTest, TextPropertiesByName)
{
    // A component without the property gives nullopt on read and false on write; Probe1 has no
    // Caption.
    EXPECT_EQ(form->GetTextProperty("Caption"), u"Test Čaption");
    EXPECT_TRUE(form->SetTextProperty("Caption", u"Nový"));
    EXPECT_EQ(QtWindowOf(form)->windowTitle(), "Nový");
    EXPECT_TRUE(form->Label1->SetTextProperty("Caption", u"Č"));
    EXPECT_EQ(form->Label1->Caption(), u"Č");
    EXPECT_EQ(form->Button1->GetTextProperty("Caption"), u"Ok");
    EXPECT_EQ(form->MOpen->GetTextProperty("Caption"), u"Open");
    EXPECT_EQ(form->Edit1->GetTextProperty("Caption"), std::nullopt);
    EXPECT_FALSE(form->Label1->SetTextProperty("Items", u"x"));
    EXPECT_EQ(form->Probe1->GetTextProperty("Caption"), std::nullopt);
}

} // namespace
