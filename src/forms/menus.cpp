#include "forms/menus.h"

#include "forms/description.h"
#include "forms/forms.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

constexpr std::u16string_view AccessKeys = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The key a character stands for, or 0; upper case changes only a to z.
char16_t KeyOf(QChar character)
{
    char16_t c = character.unicode();
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    return AccessKeys.find(c) == std::u16string_view::npos ? 0 : c;
}

// The position of the character the caption's last mark stands before, or -1.
qsizetype MarkedPosition(const QString& caption)
{
    qsizetype marked = -1;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            marked = i + 1;
        ++i;
    }
    return marked;
}

struct Attempt
{
    std::vector<std::size_t> order;  // indexes of the unmarked captions, in the order tried
    std::vector<std::size_t> failed; // those that found no key, in that order
    std::vector<QString> captions;   // per index into the full list
    std::size_t markedCount = 0;
};

Attempt TryOrder(const std::vector<std::size_t>& order, const std::set<char16_t>& takenBefore,
                 const QStringList& captions)
{
    Attempt attempt{order, {}, {captions.begin(), captions.end()}, 0};
    std::set<char16_t> taken = takenBefore;
    for (std::size_t index : order) {
        QString& caption = attempt.captions[index];
        bool found = false;
        for (qsizetype i = 0; i < caption.size() && !found; ++i) {
            if (caption[i] == u'&') {
                ++i; // "&&" is a plain ampersand, not a key
                continue;
            }
            const char16_t key = KeyOf(caption[i]);
            if (key != 0 && taken.insert(key).second) {
                caption.insert(i, u'&');
                found = true;
            }
        }
        if (found)
            ++attempt.markedCount;
        else
            attempt.failed.push_back(index);
    }
    return attempt;
}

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

QStringList AssignAccessKeys(const QStringList& captions)
{
    QStringList result = captions;
    std::set<char16_t> taken;
    std::vector<std::size_t> unmarked;
    for (std::size_t index = 0; index < std::size_t(result.size()); ++index) {
        QString& caption = result[qsizetype(index)];
        const qsizetype marked = MarkedPosition(caption);
        if (marked < 0) {
            unmarked.push_back(index);
            continue;
        }
        const char16_t key = KeyOf(caption[marked]);
        if (key == 0)
            continue; // a mark on a character that is no key stays and takes none
        if (!taken.insert(key).second) {
            caption.remove(marked - 1, 1);
            unmarked.push_back(index);
        }
    }
    if (unmarked.empty())
        return result;

    Attempt best = TryOrder(unmarked, taken, result);
    Attempt last = best;
    for (std::size_t retry = 0; retry < unmarked.size() && !last.failed.empty(); ++retry) {
        std::vector<std::size_t> order = last.failed;
        for (std::size_t index : last.order)
            if (std::find(last.failed.begin(), last.failed.end(), index) == last.failed.end())
                order.push_back(index);
        last = TryOrder(order, taken, result);
        if (last.markedCount > best.markedCount)
            best = last;
    }
    for (std::size_t index : unmarked)
        result[qsizetype(index)] = best.captions[index];
    return result;
}

static bool TakesAccessKey(const TMenuItem* item)
{
    return !item->Caption().isEmpty() && item->Caption() != u"-";
}

bool TMenuItem::ChooseAccessKeys(const std::vector<TMenuItem*>& items)
{
    std::vector<TMenuItem*> participants;
    QStringList captions;
    for (TMenuItem* item : items) {
        if (TakesAccessKey(item)) {
            participants.push_back(item);
            captions.append(item->Caption());
        }
    }
    const QStringList marked = AssignAccessKeys(captions);
    bool changed = false;
    for (std::size_t i = 0; i < participants.size(); ++i) {
        if (participants[i]->Caption() != marked[qsizetype(i)]) {
            participants[i]->caption_ = marked[qsizetype(i)];
            participants[i]->ShowCaption();
            changed = true;
        }
    }
    return changed;
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner), barStyle_(std::make_unique<RightEndStyle>()),
      bar_(std::make_unique<QMenuBar>())
{
    // Always drawn in the window, never handed to a global menu bar.
    bar_->setNativeMenuBar(false);
    bar_->setStyle(barStyle_.get());
}

TMainMenu::~TMainMenu()
{
    for (TMenuItem* item : items_)
        item->Detach();
}

void TMainMenu::AttachTo(TForm& form)
{
    bar_->setParent(form.Handle());
    bar_->show();
    attached_ = true;
    RebuildBar();
}

void TMainMenu::RebuildBar()
{
    TMenuItem::ChooseAccessKeys(items_);
    Redraw();
}

int TMainMenu::ItemCount() const
{
    return int(items_.size());
}

std::uint32_t TMainMenu::ItemType(int position) const
{
    const TMenuItem* item = items_[std::size_t(position)];
    return item->Caption() == u"-" ? item->barType_ | MFT_SEPARATOR : item->barType_;
}

QString TMainMenu::ItemText(int position) const
{
    return items_[std::size_t(position)]->Caption();
}

void TMainMenu::SetItem(int position, std::uint32_t type, const QString& text)
{
    // The entry's own record changes, as the window system's would; the item is not told
    // (no rebuild follows).
    TMenuItem* item = items_[std::size_t(position)];
    item->barType_ = type & ~MFT_SEPARATOR;
    item->caption_ = text;
    item->ShowCaption();
}

void TMainMenu::Redraw()
{
    bar_->clear();
    bool rightEnd = false;
    for (TMenuItem* item : items_) {
        if (!rightEnd && (item->barType_ & MFT_RIGHTJUSTIFY)) {
            bar_->addSeparator();
            rightEnd = true;
        }
        bar_->addAction(item->EntryAction());
    }
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(std::make_unique<QAction>())
{
    QObject::connect(action_.get(), &QAction::triggered, action_.get(), [this] { Triggered(); });
}

TMenuItem::~TMenuItem()
{
    for (TMenuItem* child : items_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->items_, this);
    else if (menu_)
        std::erase(menu_->items_, this);
}

void TMenuItem::Detach()
{
    menu_ = nullptr;
    for (TMenuItem* child : items_)
        child->Detach();
}

void TMenuItem::ReadDescription(const TComponentRow& row, TForm& form)
{
    TComponent* parent = form.FindComponent(row.Parent);
    if (auto* menu = dynamic_cast<TMainMenu*>(parent)) {
        menu_ = menu;
        menu->items_.push_back(this);
    } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
        menu_ = item->menu_;
        parent_ = item;
        item->AddChild(this);
    } else {
        throw std::logic_error("A menu item's parent is not a menu or menu item of its form");
    }
    caption_ = ToQString(row.Text);
    ShowCaption();
    if (row.OnClick)
        OnClick = [&form, handler = row.OnClick](TObject* sender) { handler(form, sender); };
}

void TMenuItem::AddChild(TMenuItem* child)
{
    if (!submenu_) {
        submenu_ = std::make_unique<QMenu>();
        submenu_->setTitle(caption_);
        QObject::connect(submenu_.get(), &QMenu::aboutToShow, submenu_.get(),
                         [this] { ChooseAccessKeys(items_); });
    }
    items_.push_back(child);
    submenu_->addAction(child->EntryAction());
}

void TMenuItem::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    ShowCaption();
    if (parent_ == nullptr && menu_ && menu_->attached_)
        menu_->RebuildBar();
}

void TMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    // Only a checkable action shows a mark, and an unchecked checkable one would show an
    // empty box.
    action_->setCheckable(checked);
    action_->setChecked(checked);
}

int TMenuItem::MenuIndex() const
{
    const std::vector<TMenuItem*>* siblings =
        parent_ ? &parent_->items_ : (menu_ ? &menu_->items_ : nullptr);
    if (siblings == nullptr)
        return -1;
    const auto at = std::find(siblings->begin(), siblings->end(), this);
    return at == siblings->end() ? -1 : int(at - siblings->begin());
}

QAction* TMenuItem::EntryAction() const
{
    return submenu_ ? submenu_->menuAction() : action_.get();
}

void TMenuItem::ShowCaption()
{
    if (submenu_)
        submenu_->setTitle(caption_);
    action_->setText(caption_);
    action_->setSeparator(caption_ == u"-");
}

void TMenuItem::Triggered()
{
    // Triggering a checkable action flips it; the mark shows Checked alone.
    action_->setChecked(checked_);
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}

std::optional<QString> TMenuItem::GetTextProperty(std::string_view property) const
{
    if (SameTextAscii(property, "Caption"))
        return Caption();
    return std::nullopt;
}

bool TMenuItem::SetTextProperty(std::string_view property, const QString& value)
{
    if (!SameTextAscii(property, "Caption"))
        return false;
    SetCaption(value);
    return true;
}
