/*
 * Makes push buttons for the model. ButtonView turns each click into the events' Clicked, and
 * QtButtonPeer places the view on the form's client area and sets its caption through
 * MnemonicText.
 */
#include "forms/qt/qt_control.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class ButtonView : public QPushButton
{
public:
    explicit ButtonView(TButtonEvents& events)
    {
        // Neither auto-default nor default, so Enter elsewhere in the form does not press it; only
        // the focused button answers Enter, in keyPressEvent.
        setAutoDefault(false);
        setDefault(false);
        QObject::connect(this, &QPushButton::clicked, this, [&events] { events.Clicked(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return or Enter with no modifier clicks the focused button; every other key goes on to
        // Qt.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

class QtButtonPeer final : public QtControlPeer<TButtonPeer, ButtonView>
{
public:
    QtButtonPeer(TFormPeer& form, TButtonEvents& events)
    {
        SetView(form, std::make_unique<ButtonView>(events));
    }

    void SetCaption(std::u16string_view caption) override
    {
        view()->setText(MnemonicText(caption));
    }
};

} // namespace

std::unique_ptr<TButtonPeer> QtBackend::CreateButton(TFormPeer& form, TButtonEvents& events)
{
    return std::make_unique<QtButtonPeer>(form, events);
}
