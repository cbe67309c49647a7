#include "forms/menus.h"

#include "forms/description.h"
#include "forms/forms.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

constexpr std::u16string_view AccessKeys = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The key a character stands for, or 0; upper case changes only a to z.
char16_t KeyOf(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    return AccessKeys.find(c) == std::u16string_view::npos ? 0 : c;
}

// The position of the character the caption's last mark stands before, or -1.
std::ptrdiff_t MarkedPosition(std::u16string_view caption)
{
    std::ptrdiff_t marked = -1;
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            marked = std::ptrdiff_t(i + 1);
        ++i;
    }
    return marked;
}

struct Attempt
{
    std::vector<std::size_t> order;       // indexes of the unmarked captions, in the order tried
    std::vector<std::size_t> failed;      // those that found no key, in that order
    std::vector<std::u16string> captions; // per index into the full list
    std::size_t markedCount = 0;
};

Attempt TryOrder(const std::vector<std::size_t>& order, const std::set<char16_t>& takenBefore,
                 const std::vector<std::u16string>& captions)
{
    Attempt attempt{order, {}, captions, 0};
    std::set<char16_t> taken = takenBefore;
    for (std::size_t index : order) {
        std::u16string& caption = attempt.captions[index];
        bool found = false;
        for (std::size_t i = 0; i < caption.size() && !found; ++i) {
            if (caption[i] == u'&') {
                ++i; // "&&" is a plain ampersand, not a key
                continue;
            }
            const char16_t key = KeyOf(caption[i]);
            if (key != 0 && taken.insert(key).second) {
                caption.insert(i, 1, u'&');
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

} // namespace

std::vector<std::u16string> AssignAccessKeys(const std::vector<std::u16string>& captions)
{
    std::vector<std::u16string> result = captions;
    std::set<char16_t> taken;
    std::vector<std::size_t> unmarked;
    for (std::size_t index = 0; index < result.size(); ++index) {
        std::u16string& caption = result[index];
        const std::ptrdiff_t marked = MarkedPosition(caption);
        if (marked < 0) {
            unmarked.push_back(index);
            continue;
        }
        const char16_t key = KeyOf(caption[std::size_t(marked)]);
        if (key == 0)
            continue; // a mark on a character that is no key stays and takes none
        if (!taken.insert(key).second) {
            caption.erase(std::size_t(marked - 1), 1);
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
        result[index] = best.captions[index];
    return result;
}

namespace {

bool TakesAccessKey(const TMenuItem* item)
{
    return !item->Caption().empty() && item->Caption() != u"-";
}

} // namespace

void TMenuItem::ChooseAccessKeys(const std::vector<TMenuItem*>& items)
{
    std::vector<TMenuItem*> participants;
    std::vector<std::u16string> captions;
    for (TMenuItem* item : items) {
        if (TakesAccessKey(item)) {
            participants.push_back(item);
            captions.push_back(item->Caption());
        }
    }
    const std::vector<std::u16string> marked = AssignAccessKeys(captions);
    for (std::size_t i = 0; i < participants.size(); ++i) {
        if (participants[i]->caption_ != marked[i]) {
            participants[i]->caption_ = marked[i];
            participants[i]->peer_->SetCaption(marked[i]);
        }
    }
}

TMainMenu::TMainMenu(TComponent* owner)
    : TComponent(owner), peer_(Application->Backend().CreateMenuBar())
{}

TMainMenu::~TMainMenu()
{
    for (TMenuItem* item : items_)
        item->Detach();
}

void TMainMenu::AttachTo(TForm& form)
{
    form.Peer().SetMenuBar(*peer_);
    form_ = &form;
    RebuildBar();
}

void TMainMenu::RebuildBar()
{
    TMenuItem::ChooseAccessKeys(items_);
    peer_->Redraw();
    if (form_)
        form_->AdjustSize();
}

TMenuItem::TMenuItem(TComponent* owner)
    : TCaptioned(owner), peer_(Application->Backend().CreateMenuItem(*this))
{}

TMenuItem::~TMenuItem()
{
    for (TMenuItem* child : items_)
        child->parent_ = nullptr;
    if (parent_) {
        std::erase(parent_->items_, this);
        parent_->peer_->RemoveChild(*peer_);
    } else if (menu_) {
        std::erase(menu_->items_, this);
        menu_->peer_->RemoveItem(*peer_);
    }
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
        menu->peer_->AddItem(*peer_);
    } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
        menu_ = item->menu_;
        parent_ = item;
        item->items_.push_back(this);
        item->peer_->AddChild(*peer_);
    } else {
        throw std::logic_error("A menu item's parent is not a menu or menu item of its form");
    }
    SetCaption(row.Text);
    OnClick = BindHandler(form, row.OnClick);
}

void TMenuItem::CaptionChanged()
{
    peer_->SetCaption(caption_);
    if (parent_ == nullptr && menu_ && menu_->form_)
        menu_->RebuildBar();
}

void TMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    peer_->SetChecked(checked);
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

void TMenuItem::PlaceAtRightEnd()
{
    if (parent_ == nullptr && menu_)
        menu_->peer_->PlaceAtRightEnd(*peer_);
}

void TMenuItem::Clicked()
{
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}

void TMenuItem::SubmenuOpening()
{
    ChooseAccessKeys(items_);
}
