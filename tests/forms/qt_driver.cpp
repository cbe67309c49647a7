// The backend contract on the Qt backend, its widgets driven with Qt's own test events.

#include "backend_contract.h"
#include "forms_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <algorithm>

namespace {

class QtDriver final : public TBackendDriver
{
public:
    std::unique_ptr<TBackend> CreateBackend() override
    {
        EnsureQtApplication();
        return CreateQtBackend("forms-test");
    }
    void Type(const TEdit& edit, char16_t key) override
    {
        QWidget* box = QtWidgetOf(edit);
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
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    // A modal window blocks every other window, or only its parent's if it is window-modal.
    bool TakesInput(const TForm& form) override
    {
        QWidget* window = QtWindowOf(form);
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == window)
            return window->isEnabled();
        const bool blocks = modal->windowModality() == Qt::ApplicationModal ||
                            (modal->parentWidget() && modal->parentWidget()->window() == window);
        return window->isEnabled() && !blocks;
    }
    std::optional<TShownBox> ShowBox(TBackend& backend, const TMessageBoxRequest& request,
                                     const std::vector<TForm*>& windows) override
    {
        TShownBox shown;
        ReadTheNextMessageBox([&](QMessageBox* box) {
            if (box == nullptr)
                return;
            shown.Caption = FromQString(box->windowTitle());
            shown.Text = FromQString(box->text());
            shown.ErrorIcon = box->icon() == QMessageBox::Critical;
            shown.PlainText = box->textFormat() == Qt::PlainText;
            shown.WindowsTakeInput = std::ranges::any_of(
                windows, [this](const TForm* form) { return TakesInput(*form); });
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
        });
        backend.ShowMessageBox(request);
        return shown;
    }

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

    bool Press(const TForm& form, TKey key) override
    {
        QWidget* window = QtWindowOf(form);
        if (!window->isActiveWindow()) {
            window->activateWindow();
            if (!QTest::qWaitForWindowActive(window))
                return false;
        }
        QWidget* focus = window->focusWidget();
        if (focus == nullptr)
            return false;
        switch (key) {
        case TKey::Tab:
            QTest::keyClick(focus, Qt::Key_Tab);
            break;
        case TKey::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case TKey::Space:
            QTest::keyClick(focus, Qt::Key_Space);
            break;
        case TKey::CtrlC:
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            break;
        }
        return true;
    }
    const TControl* Focused(const TForm& form) override
    {
        return QtControlHolding(form, QtWindowOf(form)->focusWidget());
    }
    std::u16string ClipboardText() override
    {
        return FromQString(QGuiApplication::clipboard()->text());
    }

private:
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

INSTANTIATE_TEST_SUITE_P(Qt, BackendContract, ::testing::Values(&MakeQtDriver));
