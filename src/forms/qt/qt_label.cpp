#include "forms/qt/qt_control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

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
    }
    switch (layout) {
    case TTextLayout::Top:
        result |= Qt::AlignTop;
        break;
    case TTextLayout::Center:
        result |= Qt::AlignVCenter;
        break;
    }
    return result;
}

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
    // that can take the focus gets one at once: both wait for the mouse or Tab to ask for them.
    // Selectable text covers the labels beneath it, as an edit box would.
    void MakeSelectable()
    {
        selectable_ = true;
        setAutoFillBackground(true);
        raise();
    }

protected:
    // Entered by Tab, selectable text shows itself selected whole, as an edit box does.
    void focusInEvent(QFocusEvent* event) override
    {
        QLabel::focusInEvent(event);
        const bool byTab =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (selectable_ && byTab) {
            StartSelecting();
            setSelection(0, int(text().size()));
        }
        update();
    }

    // As an edit box does, the selection goes with the focus, but not to a menu or another
    // window.
    void focusOutEvent(QFocusEvent* event) override
    {
        QLabel::focusOutEvent(event);
        const bool kept = event->reason() == Qt::PopupFocusReason ||
                          event->reason() == Qt::ActiveWindowFocusReason;
        if (selectable_ && !kept && hasSelectedText())
            setSelection(0, 0);
        update();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (selectable_ && event->matches(QKeySequence::Copy)) {
            if (hasSelectedText())
                QGuiApplication::clipboard()->setText(selectedText());
            event->accept();
            return;
        }
        const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                           event->key() == Qt::Key_Space;
        if (events_.IsLink() && !selectable_ && press && event->modifiers() == Qt::NoModifier) {
            if (!event->isAutoRepeat())
                events_.Clicked();
            event->accept();
            return;
        }
        QLabel::keyPressEvent(event);
    }

    // A focused link is framed as the style frames a focused control; the style leaves the frame
    // out until the keyboard moved the focus, as it does for buttons.
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!hasFocus() || selectable_)
            return;
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(backgroundRole());
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }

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
    // Qt then gives the label the focus on a click, and takes Tab's away: a Tab stop keeps it.
    void StartSelecting()
    {
        if (!selectable_ || (textInteractionFlags() & Qt::TextSelectableByMouse))
            return;
        const bool tabStop = focusPolicy() & Qt::TabFocus;
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (tabStop)
            setFocusPolicy(Qt::StrongFocus);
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

class QtLabelPeer final : public QtControlPeer<TLabelPeer, LabelView>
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
        // Beneath every control made before it as well as after it.
        view()->lower();
    }

    std::vector<QWidget*> TabStops() const override
    {
        if (view()->focusPolicy() & Qt::TabFocus)
            return {view()};
        return {};
    }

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
    // By Tab only: a click on a link opens it and leaves the focus where it was, and selectable
    // text takes the focus on a press of its own.
    void MakeTabStop() override { view()->setFocusPolicy(Qt::TabFocus); }
    void SetFocusControl(TControlPeer& control, bool buddy) override
    {
        view()->focusControl = QtControlOf(control).Widget();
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

} // namespace

std::unique_ptr<TLabelPeer> QtBackend::CreateLabel(TFormPeer& form, TLabelEvents& events)
{
    return std::make_unique<QtLabelPeer>(form, events);
}
