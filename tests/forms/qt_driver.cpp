// The backend contract on the Qt backend, its widgets driven with Qt's own test events.

#include "backend_contract.h"
#include "forms_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace {

// Drives the backend contract on Qt. It creates the Qt backend, feeds keys, mouse clicks,
// clipboard text and window moves into its widgets through QTest and plain Qt calls, and reads
// back what those widgets show.
class QtDriver final : public TBackendDriver, public TKeyboardDriver
{
public:
    std::unique_ptr<TBackend> CreateBackend() override
    {
        // Qt widgets need a QApplication to exist before the backend makes any.
        EnsureQtApplication();
        return CreateQtBackend("forms-test");
    }
    void Type(const TEdit& edit, char16_t key) override
    {
        QWidget* box = QtWidgetOf(edit);
        // Backspace (8) and CR (13) are checked first because both fall in 1 to 26. Any other code
        // in that range becomes Ctrl plus a letter; for example, 3 gives Key_A + 2, which is
        // Ctrl+C.
        if (key == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (key == u'\r')
            QTest::keyClick(box, Qt::Key_Return);
        else if (key >= 1 && key <= 26)
            QTest::keyClick(box, Qt::Key(Qt::Key_A + key - 1), Qt::ControlModifier);
        else
            QTest::keyClicks(box, QString(QChar(key)));
    }
    void PlaceCaret(const TEdit& edit, int position) override
    {
        BoxOf(edit)->setCursorPosition(position);
    }
    int Caret(const TEdit& edit) override { return BoxOf(edit)->cursorPosition(); }
    std::u16string ShownText(const TEdit& edit) override
    {
        return FromQString(BoxOf(edit)->text());
    }
    // As the window system's close box does.
    void PressCloseBox(const TForm& form) override { QtWindowOf(form)->close(); }
    bool Shown(const TForm& form) override { return QtWindowOf(form)->isVisible(); }
    void Pump() override
    {
        // Lets pending events, including posted ones, run before the test reads any state.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    // A modal window blocks every other window, or only its parent's if it is window-modal.
    bool TakesInput(const TForm& form) override
    {
        QWidget* window = QtWindowOf(form);
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal window, or this window itself modal, only its enabled state counts.
        if (modal == nullptr || modal == window)
            return window->isEnabled();
        // An application-modal box blocks every window; any other modal window blocks only the
        // window its parent belongs to.
        const bool blocks = modal->windowModality() == Qt::ApplicationModal ||
                            (modal->parentWidget() && modal->parentWidget()->window() == window);
        return window->isEnabled() && !blocks;
    }
    std::optional<TShownBox> ShowBox(TBackend& backend, const TMessageBoxRequest& request,
                                     const std::vector<TForm*>& windows) override
    {
        TShownBox shown;
        // Registered before ShowMessageBox because the box is modal and blocks. The callback reads
        // the box and clicks Ok to end it; with no box, shown keeps its defaults. A value is
        // always returned.
        ReadTheNextMessageBox([&](QMessageBox* box) {
            if (box == nullptr)
                return;
            shown.Caption = FromQString(box->windowTitle());
            shown.Text = FromQString(box->text());
            shown.ErrorIcon = box->icon() == QMessageBox::Critical;
            shown.PlainText = box->textFormat() == Qt::PlainText;
            // True if any listed window still takes input while the box is up.
            shown.WindowsTakeInput = std::ranges::any_of(
                windows, [this](const TForm* form) { return TakesInput(*form); });
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
        });
        backend.ShowMessageBox(request);
        return shown;
    }

    // Gives the primary screen's area, the virtual desktop's top-left corner and the primary
    // screen's available area, in the order TDesktop takes them.
    TDesktop Screens() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen->geometry();
        const QPoint corner = screen->virtualGeometry().topLeft();
        const QRect work = screen->availableGeometry();
        return {{area.x(), area.y(), area.width(), area.height()},
                corner.x(),
                corner.y(),
                {work.x(), work.y(), work.width(), work.height()}};
    }
    TBounds ShownFrame(const TForm& form) override
    {
        return BoundsOf(QtWindowOf(form)->frameGeometry());
    }
    TBounds ShownWindow(const TForm& form) override
    {
        return BoundsOf(QtWindowOf(form)->geometry());
    }
    // A window's position is its frame's.
    void DragFrameTo(const TForm& form, int left, int top) override
    {
        QtWindowOf(form)->move(left, top);
    }

    void Select(const TEdit& edit, int start, int end) override
    {
        // setSelection takes a start and a length, so the end is converted to a length.
        BoxOf(edit)->setSelection(start, end - start);
    }
    void Paste(const TEdit& edit, std::u16string_view clipboard, TPasteWay way) override
    {
        QLineEdit* box = BoxOf(edit);
        // The clipboard is filled first, so every paste way inserts the same text.
        QGuiApplication::clipboard()->setText(ToQString(clipboard));
        switch (way) {
        case TPasteWay::CtrlV:
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case TPasteWay::ShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case TPasteWay::ContextMenu: {
            // Sends a mouse context-menu event at the box's centre, then triggers the paste action
            // in the popup it opens, found by its object name "edit-paste".
            const QPoint middle = box->rect().center();
            QContextMenuEvent request(QContextMenuEvent::Mouse, middle, box->mapToGlobal(middle));
            QApplication::sendEvent(box, &request);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            auto* paste = menu->findChild<QAction*>("edit-paste");
            ASSERT_NE(paste, nullptr);
            paste->trigger();
            menu->close();
            break;
        }
        }
    }
    // The driver serves as its own keyboard driver.
    TKeyboardDriver* Keyboard() override { return this; }

    void Press(const TForm& form, TKey key) override
    {
        // Indexed by TKey's value, so this order must match TKey's declaration; only CtrlC adds
        // Control.
        static constexpr Qt::Key keys[] = {Qt::Key_Tab,   Qt::Key_Down,   Qt::Key_Up,
                                           Qt::Key_Space, Qt::Key_Return, Qt::Key_C};
        QTest::keyClick(FocusIn(form), keys[int(key)],
                        key == TKey::CtrlC ? Qt::ControlModifier : Qt::NoModifier);
    }
    void PressAccessKey(const TForm& form, char16_t letter) override
    {
        // Qt key codes for A to Z equal the upper-case character codes, so the letter is expected
        // in upper case.
        QTest::keyClick(FocusIn(form), Qt::Key(letter), Qt::AltModifier);
    }
    void Focus(const TControl& control) override
    {
        QWidget* widget = QtWidgetOf(control);
        // The window is activated first, since focus set in an inactive window would not receive
        // the keys.
        Activate(widget->window());
        widget->setFocus(Qt::OtherFocusReason);
    }
    bool Focused(const TControl& control, int item) override
    {
        return WidgetOf(control, item)->hasFocus();
    }
    const TControl* FocusedControl(const TForm& form) override
    {
        return QtControlHolding(form, QtWindowOf(form)->focusWidget());
    }
    std::u16string ClipboardText() override
    {
        return FromQString(QGuiApplication::clipboard()->text());
    }
    void Click(const TRadioGroup& group, int item) override
    {
        QTest::mouseClick(WidgetOf(group, item), Qt::LeftButton);
    }
    // Qt draws "&&" as "&" and the character after another "&" underlined, and drops a final
    // "&"; a label marks keys only for its buddy.
    TShownCaption DrawnCaption(const TControl& control, int item) override
    {
        QWidget* widget = WidgetOf(control, item);
        QString given;
        bool marks = true;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            given = label->text();
            marks = label->buddy() != nullptr;
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            given = button->text();
        } else {
            given = static_cast<QGroupBox*>(widget)->title();
        }
        if (!marks)
            return {FromQString(given)};
        // "&&" adds one "&", "&x" adds "x", and a final lone "&" is dropped. For example, "Fish &&
        // Chips &" gives "Fish & Chips ".
        TShownCaption shown;
        for (qsizetype i = 0; i < given.size(); ++i)
            if (given[i] != u'&')
                shown.Text += given[i].unicode();
            else if (i + 1 < given.size())
                shown.Text += given[++i].unicode();
        // QKeySequence::mnemonic reads the marked letter; the key part of its first combination is
        // taken, without Alt.
        if (const QKeySequence key = QKeySequence::mnemonic(given); !key.isEmpty())
            shown.AccessKey = char16_t(key[0].key());
        return shown;
    }

private:
    static void Activate(QWidget* window)
    {
        // Activating the window that is already active is skipped, so no wait is needed.
        if (QApplication::activeWindow() == window)
            return;
        window->activateWindow();
        EXPECT_TRUE(WaitUntilActiveWindow(window));
    }
    // The widget with the focus in the form's window, or the window itself; the window made
    // the active one, which key events and shortcuts go to.
    static QWidget* FocusIn(const TForm& form)
    {
        QWidget* window = QtWindowOf(form);
        Activate(window);
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : window;
    }
    static QWidget* WidgetOf(const TControl& control, int item)
    {
        // A negative item means the control's own widget; otherwise it is that radio button of the
        // group.
        if (item < 0)
            return QtWidgetOf(control);
        return QtButtonsOf(static_cast<const TRadioGroup&>(control))[std::size_t(item)];
    }
    static TBounds BoundsOf(const QRect& area)
    {
        return {area.x(), area.y(), area.width(), area.height()};
    }
    static QLineEdit* BoxOf(const TEdit& edit) { return static_cast<QLineEdit*>(QtWidgetOf(edit)); }
};

std::unique_ptr<TBackendDriver> MakeQtDriver()
{
    return std::make_unique<QtDriver>();
}

} // namespace

// Runs the whole BackendContract suite once with this driver, under the name Qt.
INSTANTIATE_TEST_SUITE_P(Qt, BackendContract, ::testing::Values(&MakeQtDriver));
