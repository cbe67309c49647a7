#include "forms/win32/win32_peers.h"

#include <algorithm>

namespace {

// Takes every entry out of menu, leaving the submenus they open alive (DestroyMenu would free
// them too, and they belong to their items' peers).
void EmptyMenu(HMENU menu)
{
    while (GetMenuItemCount(menu) > 0)
        RemoveMenu(menu, 0, MF_BYPOSITION);
}

} // namespace

int Win32MenuContainer::PositionOf(const Win32MenuItemPeer& item) const
{
    const auto at = std::ranges::find(entries_, &item);
    return at == entries_.end() ? -1 : int(at - entries_.begin());
}

void Win32MenuContainer::Append(Win32MenuItemPeer& item)
{
    const MENUITEMINFOW info = item.EntryRecord();
    InsertMenuItemW(MenuHandle(), UINT(entries_.size()), TRUE, &info);
    entries_.push_back(&item);
    item.PlaceIn(this);
}

void Win32MenuContainer::Forget(Win32MenuItemPeer& item)
{
    const int position = PositionOf(item);
    if (position < 0)
        return;
    RemoveMenu(MenuHandle(), UINT(position), MF_BYPOSITION);
    entries_.erase(entries_.begin() + position);
    item.PlaceIn(nullptr);
    EntriesChanged();
}

void Win32MenuContainer::LetEntriesGo()
{
    for (Win32MenuItemPeer* entry : entries_)
        entry->PlaceIn(nullptr);
    entries_.clear();
}

Win32MenuItemPeer::Win32MenuItemPeer(Win32Backend& backend, TMenuItemEvents& events)
    : backend_(backend), events_(events), command_(backend.AddCommand(*this))
{}

Win32MenuItemPeer::~Win32MenuItemPeer()
{
    if (container_)
        container_->Forget(*this);
    backend_.RemoveCommand(command_);
    if (submenu_) {
        LetEntriesGo();
        EmptyMenu(submenu_);
        backend_.RemoveSubmenu(submenu_);
        DestroyMenu(submenu_);
    }
}

MENUITEMINFOW Win32MenuItemPeer::EntryRecord() const
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    if (caption_ == u"-") {
        info.fType = MFT_SEPARATOR;
    } else {
        info.fMask |= MIIM_STRING;
        info.fType = MFT_STRING;
        info.dwTypeData = const_cast<wchar_t*>(Wide(caption_));
    }
    info.fState = checked_ ? MFS_CHECKED : MFS_UNCHECKED;
    info.wID = command_;
    info.hSubMenu = submenu_;
    return info;
}

void Win32MenuItemPeer::UpdateEntry(UINT mask)
{
    if (container_ == nullptr)
        return;
    const int position = container_->PositionOf(*this);
    if (position < 0)
        return;
    const HMENU menu = container_->MenuHandle();
    MENUITEMINFOW info = EntryRecord();
    if (mask & MIIM_STRING) {
        // A caption changes the text and whether the entry is a separator; the other type
        // flags (a right-justified bar entry's) stay as the record has them.
        MENUITEMINFOW stored{};
        stored.cbSize = sizeof stored;
        stored.fMask = MIIM_FTYPE;
        GetMenuItemInfoW(menu, UINT(position), TRUE, &stored);
        info.fType = (stored.fType & ~UINT(MFT_SEPARATOR)) | (info.fType & MFT_SEPARATOR);
        mask = (info.fType & MFT_SEPARATOR) ? MIIM_FTYPE : MIIM_FTYPE | MIIM_STRING;
    }
    info.fMask = mask;
    SetMenuItemInfoW(menu, UINT(position), TRUE, &info);
    container_->EntriesChanged();
}

void Win32MenuItemPeer::SetCaption(std::u16string_view caption)
{
    caption_ = caption;
    UpdateEntry(MIIM_STRING);
}

void Win32MenuItemPeer::SetChecked(bool checked)
{
    checked_ = checked;
    UpdateEntry(MIIM_STATE);
}

void Win32MenuItemPeer::AddChild(TMenuItemPeer& child)
{
    if (submenu_ == nullptr) {
        submenu_ = CreatePopupMenu();
        backend_.AddSubmenu(submenu_, *this);
        UpdateEntry(MIIM_SUBMENU);
    }
    Append(static_cast<Win32MenuItemPeer&>(child));
}

void Win32MenuItemPeer::RemoveChild(TMenuItemPeer& child)
{
    Forget(static_cast<Win32MenuItemPeer&>(child));
}

Win32MenuBarPeer::Win32MenuBarPeer() : bar_(CreateMenu()) {}

Win32MenuBarPeer::~Win32MenuBarPeer()
{
    LetEntriesGo();
    if (window_ && IsWindow(window_) && GetMenu(window_) == bar_)
        SetMenu(window_, nullptr);
    EmptyMenu(bar_);
    DestroyMenu(bar_);
}

void Win32MenuBarPeer::AddItem(TMenuItemPeer& item)
{
    Append(static_cast<Win32MenuItemPeer&>(item));
}

void Win32MenuBarPeer::RemoveItem(TMenuItemPeer& item)
{
    Forget(static_cast<Win32MenuItemPeer&>(item));
}

void Win32MenuBarPeer::PlaceAtRightEnd(TMenuItemPeer& item)
{
    // The flag goes into the system's own record of the entry, read and written back by
    // position; its other type bits stay, and so does the flag when the caption changes
    // (Win32MenuItemPeer::UpdateEntry). If the system refuses, the entry stays where it is.
    const int position = PositionOf(static_cast<Win32MenuItemPeer&>(item));
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (position < 0 || !GetMenuItemInfoW(bar_, UINT(position), TRUE, &info))
        return;
    info.fType |= MFT_RIGHTJUSTIFY;
    if (SetMenuItemInfoW(bar_, UINT(position), TRUE, &info))
        Redraw();
}

void Win32MenuBarPeer::Redraw()
{
    // Drawing makes the system compute the whole frame again: a hidden window's bar is drawn
    // when the window is shown (Win32FormPeer::SetVisible), not after every change.
    if (window_ && IsWindowVisible(window_))
        DrawMenuBar(window_);
}

std::unique_ptr<TMenuBarPeer> Win32Backend::CreateMenuBar()
{
    return std::make_unique<Win32MenuBarPeer>();
}

std::unique_ptr<TMenuItemPeer> Win32Backend::CreateMenuItem(TMenuItemEvents& events)
{
    return std::make_unique<Win32MenuItemPeer>(*this, events);
}

HMENU Win32MenuOf(const TMenuBarPeer& menu)
{
    return static_cast<const Win32MenuBarPeer&>(menu).MenuHandle();
}

unsigned Win32CommandOf(const TMenuItemPeer& item)
{
    return static_cast<const Win32MenuItemPeer&>(item).Command();
}
