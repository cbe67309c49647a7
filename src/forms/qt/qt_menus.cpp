#include "forms/qt/qt_peers.h"

#include <QAction>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

// Places what follows a separator on the bar at the bar's right end.
class RightEndStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The bar's item under the keyboard (after a lone Alt) is drawn as the one under the mouse,
    // which the style draws only for an item that is pressed or hovered.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected)) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken | State_MouseOver;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

// Qt's bar lays its items out in one row and hides what does not fit behind an extension
// button; it is told the width all of them need.
class MenuBarView : public QMenuBar
{
public:
    int ItemWidth(const QAction* action) const
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, action->text());
        return style()->sizeFromContents(QStyle::CT_MenuBarItem, &option, text, this).width();
    }

    int NeededWidth() const
    {
        const int spacing = style()->pixelMetric(QStyle::PM_MenuBarItemSpacing, nullptr, this);
        const int panel = style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, this);
        const int margin = style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, this);
        int width = 2 * (panel + margin) + spacing;
        for (const QAction* action : actions())
            if (action->isVisible() && !action->isSeparator())
                width += ItemWidth(action) + spacing;
        return width;
    }
};

MenuBarView& ViewOf(QMenuBar& bar)
{
    return static_cast<MenuBarView&>(bar);
}

} // namespace

QtMenuItemPeer::QtMenuItemPeer(TMenuItemEvents& events)
    : events_(events), action_(std::make_unique<QAction>())
{
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] {
        // Triggering a checkable action flips it; the mark shows Checked alone.
        action_->setChecked(checked_);
        events_.Clicked();
    });
}

QtMenuItemPeer::~QtMenuItemPeer() = default;

QAction* QtMenuItemPeer::EntryAction() const
{
    return submenu_ ? submenu_->menuAction() : action_.get();
}

void QtMenuItemPeer::SetCaption(std::u16string_view caption)
{
    text_ = MnemonicText(caption);
    ShowText(text_);
    action_->setSeparator(caption == u"-");
}

void QtMenuItemPeer::ShowText(const QString& text)
{
    if (submenu_)
        submenu_->setTitle(text);
    action_->setText(text);
}

void QtMenuItemPeer::SetChecked(bool checked)
{
    checked_ = checked;
    // Only a checkable action shows a mark, and an unchecked checkable one would show an
    // empty box.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

void QtMenuItemPeer::AddChild(TMenuItemPeer& child)
{
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        submenu_->setTitle(action_->text());
        QObject::connect(submenu_.get(), &QMenu::aboutToShow, submenu_.get(),
                         [this] { events_.SubmenuOpening(); });
    }
    submenu_->addAction(static_cast<QtMenuItemPeer&>(child).EntryAction());
}

void QtMenuItemPeer::RemoveChild(TMenuItemPeer& child)
{
    if (submenu_)
        submenu_->removeAction(static_cast<QtMenuItemPeer&>(child).EntryAction());
}

QtMenuBarPeer::QtMenuBarPeer()
    : style_(std::make_unique<RightEndStyle>()), bar_(std::make_unique<MenuBarView>())
{
    // Always drawn in the window, never handed to a global menu bar.
    bar_->setNativeMenuBar(false);
    bar_->setStyle(style_.get());
    // F10 opens the first menu, as on Windows; in a language whose captions hold no access key
    // it is the one key that does.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar_.get());
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, bar_.get(), [this] {
        for (const Entry& entry : entries_)
            if (QAction* action = entry.item->EntryAction(); action->isVisible()) {
                bar_->setActiveAction(action);
                return;
            }
    });
}

QtMenuBarPeer::~QtMenuBarPeer() = default;

void QtMenuBarPeer::AddItem(TMenuItemPeer& item)
{
    entries_.push_back({&static_cast<QtMenuItemPeer&>(item), false});
}

void QtMenuBarPeer::RemoveItem(TMenuItemPeer& item)
{
    bar_->removeAction(static_cast<QtMenuItemPeer&>(item).EntryAction());
    std::erase_if(entries_, [&](const Entry& entry) { return entry.item == &item; });
}

void QtMenuBarPeer::PlaceAtRightEnd(TMenuItemPeer& item)
{
    for (Entry& entry : entries_)
        if (entry.item == &item)
            entry.rightEnd = true;
    Redraw();
}

void QtMenuBarPeer::Redraw()
{
    bar_->clear();
    bool rightEnd = false;
    for (const Entry& entry : entries_) {
        if (!rightEnd && entry.rightEnd) {
            bar_->addSeparator();
            rightEnd = true;
        }
        bar_->addAction(entry.item->EntryAction());
    }
}

int QtMenuBarPeer::FitWidth(int least, int most)
{
    for (const Entry& entry : entries_)
        entry.item->ShowText(entry.item->Text());
    MenuBarView& view = ViewOf(*bar_);
    // Beyond the screen's width, the widest captions are cut short until every item fits.
    for (std::size_t cut = 0; cut < entries_.size() && view.NeededWidth() > most; ++cut) {
        QtMenuItemPeer* widest = nullptr;
        int widestWidth = 0;
        for (const Entry& entry : entries_) {
            const int width = view.ItemWidth(entry.item->EntryAction());
            if (width > widestWidth) {
                widest = entry.item;
                widestWidth = width;
            }
        }
        if (widest == nullptr)
            break;
        const int textWidth = view.fontMetrics().size(Qt::TextShowMnemonic, widest->Text()).width();
        const int shortened = std::max(0, textWidth - (view.NeededWidth() - most));
        widest->ShowText(view.fontMetrics().elidedText(widest->Text(), Qt::ElideRight, shortened,
                                                       Qt::TextShowMnemonic));
    }
    return std::max(least, std::min(view.NeededWidth(), most));
}

QMenuBar* QtBarOf(const TMenuBarPeer& menu)
{
    return static_cast<const QtMenuBarPeer&>(menu).Bar();
}

QAction* QtActionOf(const TMenuItemPeer& item)
{
    return static_cast<const QtMenuItemPeer&>(item).EntryAction();
}

QMenu* QtSubmenuOf(const TMenuItemPeer& item)
{
    return static_cast<const QtMenuItemPeer&>(item).Submenu();
}

std::unique_ptr<TMenuBarPeer> QtBackend::CreateMenuBar()
{
    return std::make_unique<QtMenuBarPeer>();
}

std::unique_ptr<TMenuItemPeer> QtBackend::CreateMenuItem(TMenuItemEvents& events)
{
    return std::make_unique<QtMenuItemPeer>(events);
}
