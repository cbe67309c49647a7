#include "forms/qt/qt_control.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

std::optional<char16_t> TypedCharacter(int key, Qt::KeyboardModifiers modifiers,
                                       const QString& text)
{
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (alt || (modifiers & Qt::MetaModifier))
        return std::nullopt;
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return char16_t(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_Backspace:
        return control ? u'\x7F' : u'\b';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return control ? u'\n' : u'\r';
    case Qt::Key_Escape:
        return u'\x1B';
    default:
        break;
    }
    if (control || text.size() != 1)
        return std::nullopt;
    const char16_t c = text[0].unicode();
    if (c < 0x20 || c == 0x7F)
        return std::nullopt;
    return c;
}

namespace {

class EditView : public QLineEdit
{
public:
    explicit EditView(TEditEvents& events) : events_(events)
    {
        // Composed input would bypass the key filter; every character must come as a key.
        setAttribute(Qt::WA_InputMethodEnabled, false);
        // A drop could insert what no key can type; the box takes none.
        setAcceptDrops(false);
        QObject::connect(this, &QLineEdit::textChanged, this,
                         [this](const QString& text) { events_.TextChanged(FromQString(text)); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const auto typed = TypedCharacter(event->key(), event->modifiers(), event->text());
        // An Alt or Meta chord that no menu took types nothing, as on the desktop the
        // component library models; Qt would insert its letter past the key filter.
        if (!typed && (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) &&
            !event->text().isEmpty()) {
            event->accept();
            return;
        }
        if (!typed) {
            PressKey(event);
            return;
        }
        const std::optional<char16_t> key = events_.KeyTyped(*typed);
        event->accept();
        if (!key)
            return;
        // Character 8 deletes as Backspace does, also when Ctrl+H typed it.
        if (*key == u'\b')
            backspace();
        else if (*key == *typed)
            PressKey(event);
        else if (*key >= 0x20)
            insert(QString(QChar(*key)));
    }

    // Every way of pasting goes through PasteFirstLine: the keys, the context menu and, where
    // the desktop has one, the middle button's paste of the selection.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        // Qt's Paste is known by its text, which Qt makes of this one and the shortcut.
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text() != paste && !action->text().startsWith(paste + u'\t'))
                continue;
            QObject::disconnect(action, &QAction::triggered, this, nullptr);
            QObject::connect(action, &QAction::triggered, this,
                             [this] { PasteFirstLine(QClipboard::Clipboard); });
            action->setObjectName("edit-paste");
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            PasteFirstLine(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    // Refused also when a drag event is sent to the box directly.
    void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->ignore(); }
    void dropEvent(QDropEvent* event) override { event->ignore(); }

private:
    void PressKey(QKeyEvent* event)
    {
        if (!event->matches(QKeySequence::Paste)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // Ctrl+Shift+Insert pastes the selection on X11, as Qt's own box does.
        const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                               event->key() == Qt::Key_Insert &&
                               event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
        PasteFirstLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
    }

    // A single-line box never holds a line break: the text up to the first one replaces the
    // selection, as a Windows box pastes; the length limit then cuts it.
    void PasteFirstLine(QClipboard::Mode mode)
    {
        QString text = QGuiApplication::clipboard()->text(mode);
        const auto lineBreak = std::find_if(text.cbegin(), text.cend(),
                                            [](QChar c) { return c == u'\r' || c == u'\n'; });
        text.truncate(lineBreak - text.cbegin());
        if (!text.isEmpty() || hasSelectedText())
            insert(text);
    }

    TEditEvents& events_;
};

class QtEditPeer final : public QtControlPeer<TEditPeer, EditView>
{
public:
    QtEditPeer(TFormPeer& form, TEditEvents& events)
    {
        SetView(form, std::make_unique<EditView>(events));
    }

    void SetText(std::u16string_view text) override
    {
        view()->setText(ToQString(text));
        view()->setCursorPosition(0);
    }
    // 32767 is Qt's own "no limit".
    void SetMaxLength(int maxLength) override
    {
        view()->setMaxLength(maxLength > 0 ? maxLength : 32767);
    }
};

} // namespace

std::unique_ptr<TEditPeer> QtBackend::CreateEdit(TFormPeer& form, TEditEvents& events)
{
    return std::make_unique<QtEditPeer>(form, events);
}
