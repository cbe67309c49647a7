#include "forms/qt/qt_peers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstdlib>

QFont MakeFont(const TFontDesc& font)
{
    QFont result(ToQString(font.Name));
    result.setPixelSize(std::abs(font.Height));
    result.setBold(font.Style == TFontStyle::Bold);
    return result;
}

QString MnemonicText(std::u16string_view caption)
{
    QString text;
    text.reserve(qsizetype(caption.size()) + 1);
    for (std::size_t i = 0; i < caption.size(); ++i) {
        text += QChar(caption[i]);
        if (caption[i] != u'&')
            continue;
        if (i + 1 == caption.size())
            text += u'&';
        else
            text += QChar(caption[++i]);
    }
    return text;
}

QString WindowTitleText(std::u16string_view caption)
{
    return ToQString(caption).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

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

// The parts every control peer shares: the widget, owned, and the model's few common calls.
template <class Interface, class View> class QtControl : public Interface, public QtControlPeer
{
public:
    QWidget* Widget() const override { return view_.get(); }
    View* view() const { return view_.get(); }

    void SetFont(const TFontDesc& font) override { view_->setFont(MakeFont(font)); }
    void SetBounds(const TBounds& bounds) override
    {
        view_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetAccessibleName(std::u16string_view name) override
    {
        view_->setAccessibleName(ToQString(name));
    }

protected:
    // Made on the form's client area and shown at once.
    void SetView(TFormPeer& form, std::unique_ptr<View> view)
    {
        view_ = std::move(view);
        view_->setParent(static_cast<QtFormPeer&>(form).ClientArea());
        view_->show();
    }

private:
    std::unique_ptr<View> view_;
};

Qt::Alignment AlignmentOf(TAlignment alignment, TTextLayout layout)
{
    Qt::Alignment result;
    switch (alignment) {
    case TAlignment::LeftJustify:
        result = Qt::AlignLeft;
        break;
    case TAlignment::Center:
        result = Qt::AlignHCenter;
        break;
    case TAlignment::RightJustify:
        result = Qt::AlignRight;
        break;
    }
    switch (layout) {
    case TTextLayout::Top:
        result |= Qt::AlignTop;
        break;
    case TTextLayout::Center:
        result |= Qt::AlignVCenter;
        break;
    case TTextLayout::Bottom:
        result |= Qt::AlignBottom;
        break;
    }
    return result;
}

// Labels ----------------------------------------------------------------------------------------

class LabelView : public QLabel
{
public:
    explicit LabelView(TLabelEvents& events) : events_(events) { setTextFormat(Qt::PlainText); }

    TLabelEvents& Events() const { return events_; }
    // The control this label names, and the label that names this one.
    QPointer<QWidget> focusControl;
    QPointer<QLabel> labelledBy;

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(std::u16string_view caption)
    {
        caption_ = caption;
        ShowCaption();
    }
    // A buddy shows the caption's access-key marks, and every other label plain text.
    void SetBuddyOf(QWidget* control)
    {
        setBuddy(control);
        ShowCaption();
    }

    // Qt's text control for selecting costs some 350 KB of resident code and data, and a label
    // that can take the focus gets one at once: both wait for the mouse to ask for them.
    void MakeSelectable() { selectable_ = true; }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        StartSelecting();
        // As a click focus would have done on this first click, so that Ctrl+C reaches it.
        if (selectable_ && !hasFocus())
            setFocus(Qt::MouseFocusReason);
        QLabel::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            events_.Clicked();
    }

    // Qt's own menu for a label offers links only; selectable text gets the edit box's pair.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!selectable_) {
            QLabel::contextMenuEvent(event);
            return;
        }
        StartSelecting();
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copy = menu->addAction(QLabel::tr("&Copy"), this, [this] {
            QGuiApplication::clipboard()->setText(selectedText());
        });
        copy->setObjectName("edit-copy");
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(hasSelectedText());
        menu->addAction(QLabel::tr("Select All"), this,
                        [this] { setSelection(0, int(text().size())); });
        menu->popup(event->globalPos());
        event->accept();
    }

private:
    // The label then takes the focus on a click, never by Tab.
    void StartSelecting()
    {
        if (selectable_ && !(textInteractionFlags() & Qt::TextSelectableByMouse))
            setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    void ShowCaption() { setText(buddy() ? MnemonicText(caption_) : ToQString(caption_)); }

    TLabelEvents& events_;
    std::u16string caption_;
    bool selectable_ = false;
};

// Replaces Qt's own interface for our labels, which knows neither links nor a name given by
// another label.
class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(LabelView& view) : QAccessibleWidget(&view), view_(view) {}

    static QAccessibleInterface* Create(const QString& className, QObject* object)
    {
        // Our view has no meta-object of its own: it is asked for as a QLabel.
        if (className != QLatin1String("QLabel"))
            return nullptr;
        auto* view = dynamic_cast<LabelView*>(object);
        return view ? new AccessibleLabel(*view) : nullptr;
    }

    QAccessible::Role role() const override
    {
        return IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = IsLink();
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // Named by what it shows, as a reader's flat review meets it: Qt then reports every
        // caption change as a change of the name.
        QString name = widget()->accessibleName();
        if (name.isEmpty())
            name = ToQString(ShownCaption(view_.Caption(), view_.buddy() != nullptr));
        return name;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && view_.focusControl)
            if (auto* labelled = QAccessible::queryAccessibleInterface(view_.focusControl))
                relations.append({labelled, QAccessible::Labelled});
        if ((match & QAccessible::Label) && view_.labelledBy)
            if (auto* labelling = QAccessible::queryAccessibleInterface(view_.labelledBy))
                relations.append({labelling, QAccessible::Label});
        return relations;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsLink() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction() && IsLink() && widget()->isEnabled())
            view_.Events().Clicked();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList()
                                       : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    bool IsLink() const { return view_.Events().IsLink(); }

    LabelView& view_;
};

class QtLabelPeer final : public QtControl<TLabelPeer, LabelView>
{
public:
    QtLabelPeer(TFormPeer& form, TLabelEvents& events)
    {
        // Qt asks the factories installed last first, so ours comes before its own (installed
        // with the application object, which exists before any window).
        [[maybe_unused]] static const bool accessibleInstalled = [] {
            QAccessible::installFactory(&AccessibleLabel::Create);
            return true;
        }();
        SetView(form, std::make_unique<LabelView>(events));
    }

    std::vector<QWidget*> TabStops() const override { return {}; }

    void SetCaption(std::u16string_view caption) override { view()->SetCaption(caption); }
    void SetAlignment(TAlignment alignment, TTextLayout layout) override
    {
        view()->setAlignment(AlignmentOf(alignment, layout));
    }
    void SetCursor(TCursor cursor) override
    {
        if (cursor == TCursor::HandPoint)
            view()->setCursor(Qt::PointingHandCursor);
        else
            view()->unsetCursor();
    }
    void MakeSelectable() override { view()->MakeSelectable(); }
    void SetFocusControl(TControlPeer& control, bool buddy) override
    {
        view()->focusControl = QtPeerOf(control).Widget();
        view()->SetBuddyOf(buddy ? view()->focusControl.data() : nullptr);
    }
    void SetLabelledBy(TLabelPeer& label) override
    {
        view()->labelledBy = static_cast<QtLabelPeer&>(label).view();
    }
    TSize NaturalSize() const override
    {
        const QSize size = view()->sizeHint();
        return {size.width(), size.height()};
    }
};

// The edit box ----------------------------------------------------------------------------------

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

class QtEditPeer final : public QtControl<TEditPeer, EditView>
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

// The push button ---------------------------------------------------------------------------

class ButtonView : public QPushButton
{
public:
    explicit ButtonView(TButtonEvents& events)
    {
        setAutoDefault(false);
        setDefault(false);
        QObject::connect(this, &QPushButton::clicked, this, [&events] { events.Clicked(); });
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

class QtButtonPeer final : public QtControl<TButtonPeer, ButtonView>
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

// The radio group -------------------------------------------------------------------------------

// A click anywhere on the button selects it, not only on its circle and text.
class RadioView : public QRadioButton
{
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};

} // namespace

class QtRadioGroupPeer final : public QtControl<TRadioGroupPeer, QGroupBox>, private QObject
{
public:
    QtRadioGroupPeer(TFormPeer& form, TRadioGroupEvents& events) : events_(events)
    {
        SetView(form, std::make_unique<QGroupBox>());
    }
    ~QtRadioGroupPeer() override
    {
        // The buttons go with the frame; they must not report to a filter already gone.
        for (QRadioButton* button : buttons_)
            button->removeEventFilter(this);
    }

    const std::vector<QRadioButton*>& Buttons() const { return buttons_; }
    std::vector<QWidget*> TabStops() const override { return {buttons_.begin(), buttons_.end()}; }

    void SetBounds(const TBounds& bounds) override
    {
        QtControl::SetBounds(bounds);
        ArrangeButtons();
    }
    void SetCaption(std::u16string_view caption) override
    {
        view()->setTitle(MnemonicText(caption));
    }

    void SetItems(const std::vector<std::u16string>& items, int itemIndex) override
    {
        const bool hadFocus = view()->isAncestorOf(QApplication::focusWidget());
        for (QRadioButton* button : buttons_)
            delete button;
        buttons_.clear();
        for (int i = 0; i < int(items.size()); ++i) {
            auto* button = new RadioView(MnemonicText(items[std::size_t(i)]), view());
            button->installEventFilter(this);
            // Checked by a click, or by an assistive tool's toggle action, which clicks nothing.
            QObject::connect(button, &QRadioButton::toggled, button, [this, i](bool checked) {
                if (checked && i != selected_)
                    Select(i);
            });
            button->show();
            buttons_.push_back(button);
        }
        ShowSelection(itemIndex);
        ArrangeButtons();
        if (hadFocus && !buttons_.empty())
            buttons_[std::size_t(TabStop())]->setFocus(Qt::OtherFocusReason);
    }

    void ShowSelection(int itemIndex) override
    {
        selected_ = itemIndex;
        for (int i = 0; i < int(buttons_.size()); ++i) {
            QRadioButton* button = buttons_[std::size_t(i)];
            // An exclusive button refuses to be unchecked while it is the checked one.
            button->setAutoExclusive(false);
            button->setChecked(i == itemIndex);
            button->setAutoExclusive(true);
            button->setFocusPolicy(i == TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }

private:
    // The selected button, or the first while none is: Tab focuses it without selecting it.
    int TabStop() const { return std::max(selected_, 0); }

    // Arrow keys move the selection, wrapping around.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
            step = 1;
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
            step = -1;
        if (step == 0 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
        if (at == buttons_.end())
            return false;
        const int count = int(buttons_.size());
        Select((int(at - buttons_.begin()) + step + count) % count);
        return true;
    }

    void Select(int index)
    {
        ShowSelection(index);
        buttons_[std::size_t(index)]->setFocus(Qt::OtherFocusReason);
        events_.ItemSelected(index);
    }

    void ArrangeButtons()
    {
        if (buttons_.empty())
            return;
        // One column inside the frame, the rows sharing its height evenly.
        const QRect area = view()->contentsRect();
        const int rowHeight = std::max(1, area.height() / int(buttons_.size()));
        const int top = area.top() + (area.height() - rowHeight * int(buttons_.size())) / 2;
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            buttons_[i]->setGeometry(area.left() + 4, top + int(i) * rowHeight, area.width() - 8,
                                     rowHeight);
    }

    TRadioGroupEvents& events_;
    std::vector<QRadioButton*> buttons_;
    int selected_ = -1;
};

QtControlPeer& QtPeerOf(TControlPeer& peer)
{
    return dynamic_cast<QtControlPeer&>(peer);
}

QWidget* QtWidgetOf(const TControl& control)
{
    return QtPeerOf(control.Peer()).Widget();
}

std::vector<QRadioButton*> QtButtonsOf(const TRadioGroup& group)
{
    return dynamic_cast<QtRadioGroupPeer&>(group.Peer()).Buttons();
}

std::unique_ptr<TLabelPeer> CreateQtLabel(TFormPeer& form, TLabelEvents& events)
{
    return std::make_unique<QtLabelPeer>(form, events);
}

std::unique_ptr<TEditPeer> CreateQtEdit(TFormPeer& form, TEditEvents& events)
{
    return std::make_unique<QtEditPeer>(form, events);
}

std::unique_ptr<TButtonPeer> CreateQtButton(TFormPeer& form, TButtonEvents& events)
{
    return std::make_unique<QtButtonPeer>(form, events);
}

std::unique_ptr<TRadioGroupPeer> CreateQtRadioGroup(TFormPeer& form, TRadioGroupEvents& events)
{
    return std::make_unique<QtRadioGroupPeer>(form, events);
}
