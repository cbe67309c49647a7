#include "forms/stdctrls.h"

#include "forms/forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <stdexcept>

namespace {

class LabelView : public QLabel
{
public:
    explicit LabelView(TLabel& label) : label_(label) {}

    TLabel& Owner() const { return label_; }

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
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            label_.OnClick)
            Dispatch([&] { label_.OnClick(&label_); });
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

    TLabel& label_;
    bool selectable_ = false;
};

} // namespace

// Replaces Qt's own interface for our labels, which knows neither links nor a name given by
// another label.
class TLabel::Accessible : public QAccessibleWidget
{
public:
    explicit Accessible(LabelView& view) : QAccessibleWidget(&view), label_(view.Owner()) {}

    static QAccessibleInterface* Create(const QString& className, QObject* object)
    {
        // Our view has no meta-object of its own: it is asked for as a QLabel.
        if (className != QLatin1String("QLabel"))
            return nullptr;
        auto* view = dynamic_cast<LabelView*>(object);
        return view ? new Accessible(*view) : nullptr;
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
            name = ShownCaption(label_.Caption(), label_.Label()->buddy() != nullptr);
        return name;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label_.focusControl_)
            if (auto* labelled = QAccessible::queryAccessibleInterface(label_.focusControl_))
                relations.append({labelled, QAccessible::Labelled});
        if ((match & QAccessible::Label) && label_.labelledBy_)
            if (auto* labelling = QAccessible::queryAccessibleInterface(label_.labelledBy_))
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
            Dispatch([this] { label_.OnClick(&label_); });
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == pressAction() ? QStringList()
                                       : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    bool IsLink() const { return bool(label_.OnClick); }

    TLabel& label_;
};

namespace {

class EditView : public QLineEdit
{
public:
    explicit EditView(TEdit& edit) : edit_(edit)
    {
        // Composed input would bypass the key filter; every character must come as a key.
        setAttribute(Qt::WA_InputMethodEnabled, false);
        // A drop could insert what no key can type; the box takes none.
        setAcceptDrops(false);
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
            QLineEdit::keyPressEvent(event);
            return;
        }
        char16_t key = *typed;
        event->accept();
        if (edit_.OnKeyPress && !Dispatch([&] { edit_.OnKeyPress(&edit_, key); }))
            return;
        if (key == 0)
            return;
        // Character 8 deletes as Backspace does, also when Ctrl+H typed it.
        if (key == u'\b')
            backspace();
        else if (key == *typed)
            QLineEdit::keyPressEvent(event);
        else if (key >= 0x20)
            insert(QString(QChar(key)));
    }

    // Refused also when a drag event is sent to the box directly.
    void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->ignore(); }
    void dropEvent(QDropEvent* event) override { event->ignore(); }

private:
    TEdit& edit_;
};

class ButtonView : public QPushButton
{
public:
    ButtonView()
    {
        setAutoDefault(false);
        setDefault(false);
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

} // namespace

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

TLabel::TLabel(TComponent* owner) : TControl(owner)
{
    // Qt asks the factories installed last first, so ours comes before its own (installed with
    // the application object, which exists before any window).
    [[maybe_unused]] static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&Accessible::Create);
        return true;
    }();
    auto view = std::make_unique<LabelView>(*this);
    view->setTextFormat(Qt::PlainText);
    SetWidget(std::move(view));
}

QLabel* TLabel::Label() const
{
    return static_cast<QLabel*>(Widget());
}

void TLabel::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    autoSize_ = row.AutoSize;
    Label()->setAlignment(AlignmentOf(row.Alignment, row.Layout));
    if (row.Cursor == TCursor::HandPoint)
        Label()->setCursor(Qt::PointingHandCursor);
    if (row.SelectableText)
        static_cast<LabelView*>(Label())->MakeSelectable();
    if (row.OnClick)
        OnClick = [&form, handler = row.OnClick](TObject* sender) { handler(form, sender); };
    focusControlName_ = row.FocusControl;
    Label()->setText(ToQString(row.Text));
}

void TLabel::Loaded()
{
    if (focusControlName_.empty())
        return;
    auto* target = dynamic_cast<TControl*>(Form()->FindComponent(focusControlName_));
    if (target == nullptr || target == this)
        throw std::logic_error("A label's FocusControl is not among its form's other controls");
    focusControl_ = target->Widget();
    if (!target->TabStops().empty()) {
        Label()->setBuddy(target->Widget());
        // A buddy shows an access-key mark as an underline, which may change the text's width.
        if (autoSize_) {
            UpdateGeometry();
            Form()->AdjustSize();
        }
    } else if (auto* label = dynamic_cast<TLabel*>(target)) {
        label->labelledBy_ = Label();
    }
    CaptionChanged();
}

QString TLabel::Caption() const
{
    return Label()->text();
}

void TLabel::SetCaption(const QString& caption)
{
    Label()->setText(caption);
    CaptionChanged();
    if (autoSize_ && Form()) {
        UpdateGeometry();
        Form()->AdjustSize();
    }
}

void TLabel::CaptionChanged()
{
    // A label keeps the name of what it shows; it is tied to its caption by the relations only.
    if (focusControl_ && !qobject_cast<QLabel*>(focusControl_))
        focusControl_->setAccessibleName(
            AccessibleNameOfCaption(Caption(), Label()->buddy() != nullptr));
}

std::optional<QString> TLabel::GetTextProperty(std::string_view property) const
{
    if (SameTextAscii(property, "Caption"))
        return Caption();
    return std::nullopt;
}

bool TLabel::SetTextProperty(std::string_view property, const QString& value)
{
    if (!SameTextAscii(property, "Caption"))
        return false;
    SetCaption(value);
    return true;
}

void TLabel::UpdateGeometry()
{
    if (!autoSize_ || Form() == nullptr) {
        TControl::UpdateGeometry();
        return;
    }
    const QSize text = Label()->sizeHint();
    Label()->setGeometry(Form()->ScaleX(DesignedBounds().Left),
                         Form()->ScaleY(DesignedBounds().Top), text.width(), text.height());
}

void TLabel::MeasureFontFit(double& scaleX, double& scaleY) const
{
    // An auto-sized label's designed size is its text's size in the designed font.
    const TBounds& designed = DesignedBounds();
    if (!autoSize_ || Caption().isEmpty() || designed.Width <= 0 || designed.Height <= 0)
        return;
    const QSize text = Label()->sizeHint();
    scaleX = std::max(scaleX, double(text.width()) / designed.Width);
    scaleY = std::max(scaleY, double(text.height()) / designed.Height);
}

TEdit::TEdit(TComponent* owner) : TControl(owner)
{
    auto view = std::make_unique<EditView>(*this);
    QObject::connect(view.get(), &QLineEdit::textChanged, view.get(),
                     [this](const QString& text) { TextChanged(text); });
    SetWidget(std::move(view));
}

QLineEdit* TEdit::Edit() const
{
    return static_cast<QLineEdit*>(Widget());
}

void TEdit::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    SetMaxLength(row.MaxLength);
    // Loading raises no change: the text is in place before the handlers are.
    SetText(ToQString(row.Text));
    if (row.OnChange)
        OnChange = [&form, handler = row.OnChange](TObject* sender) { handler(form, sender); };
    if (row.OnKeyPress)
        OnKeyPress = [&form, handler = row.OnKeyPress](TObject* sender, char16_t& key) {
            handler(form, sender, key);
        };
}

QString TEdit::Text() const
{
    return Edit()->text();
}

void TEdit::SetText(const QString& text)
{
    if (text == Edit()->text())
        return;
    Edit()->setText(text);
    Edit()->setCursorPosition(0);
}

int TEdit::MaxLength() const
{
    return Edit()->maxLength() == 32767 ? 0 : Edit()->maxLength();
}

void TEdit::SetMaxLength(int maxLength)
{
    // 32767 is Qt's own "no limit".
    Edit()->setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void TEdit::TextChanged(const QString& text)
{
    if (text == lastText_)
        return;
    lastText_ = text;
    if (OnChange)
        Dispatch([&] { OnChange(this); });
}

TButton::TButton(TComponent* owner) : TControl(owner)
{
    auto view = std::make_unique<ButtonView>();
    QObject::connect(view.get(), &QPushButton::clicked, view.get(), [this] {
        if (OnClick)
            Dispatch([&] { OnClick(this); });
    });
    SetWidget(std::move(view));
}

QPushButton* TButton::Button() const
{
    return static_cast<QPushButton*>(Widget());
}

void TButton::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    Button()->setText(ToQString(row.Text));
    if (row.OnClick)
        OnClick = [&form, handler = row.OnClick](TObject* sender) { handler(form, sender); };
}

QString TButton::Caption() const
{
    return Button()->text();
}

void TButton::SetCaption(const QString& caption)
{
    Button()->setText(caption);
}

std::optional<QString> TButton::GetTextProperty(std::string_view property) const
{
    if (SameTextAscii(property, "Caption"))
        return Caption();
    return std::nullopt;
}

bool TButton::SetTextProperty(std::string_view property, const QString& value)
{
    if (!SameTextAscii(property, "Caption"))
        return false;
    SetCaption(value);
    return true;
}
