#include "forms/menus.h"

#include "forms/description.h"
#include "forms/forms.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr std::u16string_view AccessKeys = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One bit per access key.
using KeySet = std::uint64_t;

// The key a character stands for, or none; upper case changes only a to z.
KeySet KeyOf(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    const std::size_t at = AccessKeys.find(c);
    return at == std::u16string_view::npos ? 0 : KeySet(1) << at;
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

constexpr std::size_t NoKey = std::size_t(-1);

// The unmarked captions reduced to what the attempts look at: of each key that a caption holds
// and the own marks left free, the first place in it. An attempt then costs the items and their
// keys, never the captions' length.
class UnmarkedItems
{
public:
    UnmarkedItems(const std::vector<std::u16string>& captions,
                  const std::vector<std::size_t>& indexes, KeySet taken)
    {
        for (std::size_t index : indexes) {
            const std::u16string& caption = captions[index];
            KeySet held = 0;
            for (std::size_t i = 0; i < caption.size(); ++i) {
                if (caption[i] == u'&') {
                    ++i; // "&&" is a plain ampersand, not a key
                    continue;
                }
                const KeySet key = KeyOf(caption[i]);
                if (key != 0 && (key & (taken | held)) == 0) {
                    held |= key;
                    choices_.push_back({key, i});
                }
            }
            keys_.push_back(held);
            ends_.push_back(choices_.size());
        }
    }

    std::size_t Count() const { return keys_.size(); }

    // Where the item takes the first of its keys not yet taken, taking it; NoKey if none is
    // free.
    std::size_t Take(std::size_t item, KeySet& taken) const
    {
        if ((keys_[item] & ~taken) == 0)
            return NoKey;
        for (std::size_t at = item == 0 ? 0 : ends_[item - 1];; ++at) {
            if ((choices_[at].key & taken) == 0) {
                taken |= choices_[at].key;
                return choices_[at].position;
            }
        }
    }

    // No attempt marks more items than this: the most items that can hold distinct keys at
    // once (a maximum matching of keys to items, found from the side of the 36 keys).
    std::size_t MostMarkable() const
    {
        std::array<std::vector<std::size_t>, AccessKeys.size()> holders;
        for (std::size_t item = 0; item < Count(); ++item)
            for (std::size_t key = 0; key < AccessKeys.size(); ++key)
                if (keys_[item] & (KeySet(1) << key))
                    holders[key].push_back(item);
        std::vector<std::size_t> keyOfItem(Count(), NoKey);
        std::size_t matched = 0;
        for (std::size_t key = 0; key < AccessKeys.size(); ++key) {
            KeySet visited = 0;
            if (Augment(key, holders, keyOfItem, visited))
                ++matched;
        }
        return matched;
    }

private:
    struct Choice
    {
        KeySet key;
        std::size_t position;
    };

    // Gives the key an item, moving the item's former key on to another holder where needed.
    // At most 36 items hold a key, so each scan of a key's holders meets a free one soon.
    static bool Augment(std::size_t key,
                        const std::array<std::vector<std::size_t>, AccessKeys.size()>& holders,
                        std::vector<std::size_t>& keyOfItem, KeySet& visited)
    {
        visited |= KeySet(1) << key;
        for (std::size_t item : holders[key]) {
            if (keyOfItem[item] == NoKey) {
                keyOfItem[item] = key;
                return true;
            }
        }
        for (std::size_t item : holders[key]) {
            const std::size_t other = keyOfItem[item];
            if ((visited & (KeySet(1) << other)) == 0 &&
                Augment(other, holders, keyOfItem, visited)) {
                keyOfItem[item] = key;
                return true;
            }
        }
        return false;
    }

    std::vector<Choice> choices_;
    std::vector<std::size_t> ends_; // per item, where its choices end
    std::vector<KeySet> keys_;      // per item, every key it can take
};

struct Attempt
{
    std::vector<std::size_t> positions; // per item, where its mark goes, or NoKey
    std::size_t markedCount = 0;
};

// One attempt in that order; next becomes the order of the retry: the items that found no key,
// then the others, each in the order tried.
Attempt TryOrder(const UnmarkedItems& items, const std::vector<std::size_t>& order,
                 KeySet takenBefore, std::vector<std::size_t>& next)
{
    Attempt attempt{std::vector<std::size_t>(items.Count(), NoKey), 0};
    KeySet taken = takenBefore;
    std::vector<std::size_t> marked;
    next.clear();
    for (std::size_t item : order) {
        attempt.positions[item] = items.Take(item, taken);
        if (attempt.positions[item] == NoKey) {
            next.push_back(item);
        } else {
            marked.push_back(item);
            ++attempt.markedCount;
        }
    }
    next.insert(next.end(), marked.begin(), marked.end());
    return attempt;
}

// Each retry costs the whole menu once more, so a menu of thousands would cost their square. A
// retry beyond this many can matter only in a menu of more items than this, fourteen times the
// 36 keys; the program's longest menu, the languages, has at most 202.
constexpr std::size_t MaxRetries = 512;

} // namespace

std::vector<std::u16string> AssignAccessKeys(const std::vector<std::u16string>& captions)
{
    std::vector<std::u16string> result = captions;
    KeySet taken = 0;
    std::vector<std::size_t> unmarked;
    for (std::size_t index = 0; index < result.size(); ++index) {
        std::u16string& caption = result[index];
        const std::ptrdiff_t marked = MarkedPosition(caption);
        if (marked < 0) {
            unmarked.push_back(index);
            continue;
        }
        const KeySet key = KeyOf(caption[std::size_t(marked)]);
        if (key == 0)
            continue; // a mark on a character that is no key stays and takes none
        if ((taken & key) != 0) {
            caption.erase(std::size_t(marked - 1), 1);
            unmarked.push_back(index);
        } else {
            taken |= key;
        }
    }
    if (unmarked.empty())
        return result;

    const UnmarkedItems items(result, unmarked, taken);
    // No retry can beat an attempt that marked this many: the first such one wins.
    const std::size_t most = items.MostMarkable();
    std::vector<std::size_t> order(items.Count());
    for (std::size_t item = 0; item < order.size(); ++item)
        order[item] = item;
    std::vector<std::size_t> next;
    Attempt best = TryOrder(items, order, taken, next);
    const std::size_t retries = std::min(items.Count(), MaxRetries);
    for (std::size_t retry = 0; retry < retries && best.markedCount < most; ++retry) {
        std::swap(order, next);
        Attempt last = TryOrder(items, order, taken, next);
        if (last.markedCount > best.markedCount)
            best = std::move(last);
    }
    for (std::size_t item = 0; item < items.Count(); ++item)
        if (best.positions[item] != NoKey)
            result[unmarked[item]].insert(best.positions[item], 1, u'&');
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
