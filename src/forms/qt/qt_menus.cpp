#include "forms/qt/qt_peers.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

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
};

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
    const QString text = MnemonicText(caption);
    if (submenu_)
        submenu_->setTitle(text);
    action_->setText(text);
    action_->setSeparator(caption == u"-");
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
    : style_(std::make_unique<RightEndStyle>()), bar_(std::make_unique<QMenuBar>())
{
    // Always drawn in the window, never handed to a global menu bar.
    bar_->setNativeMenuBar(false);
    bar_->setStyle(style_.get());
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
