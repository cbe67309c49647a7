#pragma once

// The radio group: a captioned box of radio buttons in one column, one per item.

#include "forms/controls.h"

// ItemIndex is -1 while nothing is selected. OnClick runs only when the user changes the
// selection, by the mouse or an arrow key (arrows wrap around); never for a programmatic
// change. The selected button is the group's one tab stop; while nothing is selected, the first
// one is, so that the keyboard alone reaches the group: Tab focuses it without selecting it, and
// Space or an arrow key selects. The caption, without its blanks and colon, is the group's
// accessible name.
class TRadioGroup : public TCaptioned<TControl>, private TRadioGroupEvents
{
public:
    using TCaptioned::TCaptioned;

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    const std::vector<std::u16string>& Items() const { return items_; }
    // Keeps ItemIndex, falling to the last item when the list is shorter, to -1 when it is
    // empty; raises no click.
    void SetItems(const std::vector<std::u16string>& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    TNotifyEvent OnClick;

    // "Items" is the list as one text of lines each ending in CR LF.
    std::optional<std::u16string> GetTextProperty(std::string_view property) const override;
    bool SetTextProperty(std::string_view property, std::u16string_view value) override;
    bool TakesFocus() const override { return !items_.empty(); }

private:
    std::unique_ptr<TControlPeer> CreatePeer(TBackend& backend, TFormPeer& form) override;
    TRadioGroupPeer& GroupPeer() const { return static_cast<TRadioGroupPeer&>(Peer()); }
    void CaptionChanged() override;
    void ItemSelected(int index) override;

    std::vector<std::u16string> items_;
    int itemIndex_ = -1;
};
