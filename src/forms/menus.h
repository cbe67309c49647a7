#pragma once

// The main menu: a menu bar of items, each a command or a submenu of further items.
// Access keys are chosen automatically (AssignAccessKeys) for the bar whenever it is built and
// for a submenu each time it is about to open, the mark written into the caption. A caption
// change of a bar item rebuilds the bar; of a submenu item, only its submenu; Checked
// rebuilds nothing. A bar item placed at the right end of the bar stays there, with those
// after it, through every rebuild.

#include "forms/classes.h"
#include "forms/description.h"
#include "forms/peers.h"

#include <memory>

class TMenuItem;

class TMainMenu : public TComponent
{
public:
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // The bar's items, in order.
    const std::vector<TMenuItem*>& Items() const { return items_; }
    TMenuBarPeer& Peer() const { return *peer_; }

    // Puts the bar into the form's window and builds it.
    void AttachTo(TForm& form);
    // Chooses the bar's access keys, then lays the bar out, and the form around it: the bar's
    // height may change with its captions (a taller fallback font, a second row).
    void RebuildBar();

private:
    friend class TMenuItem;

    std::unique_ptr<TMenuBarPeer> peer_;
    std::vector<TMenuItem*> items_;
    TForm* form_ = nullptr; // once attached
};

class TMenuItem : public TCaptioned<TComponent>, private TMenuItemEvents
{
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    // Row.Parent names the menu or the item this one sits under.
    void ReadDescription(const TComponentRow& row, TForm& form) override;

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The items of this item's submenu, in order.
    const std::vector<TMenuItem*>& Items() const { return items_; }
    // The position among the items of the menu or item it sits under.
    int MenuIndex() const;
    // A bar item and those after it stand at the bar's right end from now on; an item of a
    // submenu stays where it is.
    void PlaceAtRightEnd();
    TNotifyEvent OnClick;

    TMenuItemPeer& Peer() const { return *peer_; }

private:
    friend class TMainMenu;

    // Gives the items that take part their access keys.
    static void ChooseAccessKeys(const std::vector<TMenuItem*>& items);
    void Detach();
    void CaptionChanged() override;

    void Clicked() override;
    void SubmenuOpening() override;

    bool checked_ = false;
    TMainMenu* menu_ = nullptr;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    std::unique_ptr<TMenuItemPeer> peer_;
};

// The automatic access keys for one menu's captions (invisible items, separators and empty
// captions left out by the caller): a caption's own mark ("&" before a character; "&&" is a
// plain ampersand; the last mark counts) keeps its key unless an earlier item took it, in which
// case the mark is removed; the unmarked captions each take the first character that is a free
// key among 0-9 and A-Z (upper case changing only a-z); if some find none, the unmarked ones are
// tried again with those moved to the front, and the earliest attempt that marks the most wins.
// The retries stop at the first attempt that marks as many as any can, and after 512; the cost
// grows with the number of items and the captions' length, not with their square.
std::vector<std::u16string> AssignAccessKeys(const std::vector<std::u16string>& captions);
