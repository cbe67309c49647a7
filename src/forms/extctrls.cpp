/*
 * Makes a radio group's peer, fills it from its row, and keeps the selection index in step with
 * the peer. SetItems, SetItemIndex and ItemSelected each store itemIndex_ and then tell the peer.
 * Only ItemSelected, the event override, fires OnClick, and it does so through Dispatch.
 */
#include "forms/extctrls.h"

#include "forms/forms.h"

std::unique_ptr<TControlPeer> TRadioGroup::CreatePeer(TBackend& backend, TFormPeer& form)
{
    return backend.CreateRadioGroup(form, *this);
}

void TRadioGroup::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    SetCaption(row.Text);
    // The row's index is stored before SetItems so that SetItems clamps it against the row's
    // items.
    itemIndex_ = row.ItemIndex;
    SetItems({row.Items.begin(), row.Items.end()});
    OnClick = BindHandler(form, row.OnClick);
}

void TRadioGroup::CaptionChanged()
{
    GroupPeer().SetCaption(caption_);
    // The frame shows an access-key mark as an underline.
    GroupPeer().SetAccessibleName(AccessibleNameOfCaption(caption_, true));
}

void TRadioGroup::SetItems(const std::vector<std::u16string>& items)
{
    // A translation into the language shown sets the same items again.
    if (items == items_)
        return;
    items_ = items;
    const int count = int(items_.size());
    // Three items with index 5 give 2; no items give -1.
    if (itemIndex_ >= count)
        itemIndex_ = count - 1;
    GroupPeer().SetItems(items_, itemIndex_);
    // The group is a tab stop only while it has items (TakesFocus), so the form's chain is
    // rebuilt.
    if (Form())
        Form()->UpdateTabOrder();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index out of range falls to -1, no selection: 4 in a group of 3 clears it.
    if (index < -1 || index >= int(items_.size()))
        index = -1;
    itemIndex_ = index;
    GroupPeer().ShowSelection(itemIndex_);
}

void TRadioGroup::ItemSelected(int index)
{
    // Clicking the selected button, or an arrow key in a group of one, changes nothing.
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    GroupPeer().ShowSelection(itemIndex_);
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}

std::optional<std::u16string> TRadioGroup::GetTextProperty(std::string_view property) const
{
    if (SameTextAscii(property, "Items"))
        return LinesToText(items_);
    return TCaptioned::GetTextProperty(property);
}

bool TRadioGroup::SetTextProperty(std::string_view property, std::u16string_view value)
{
    if (!SameTextAscii(property, "Items"))
        return TCaptioned::SetTextProperty(property, value);
    SetItems(TextToLines(value));
    return true;
}
