#pragma once

// The native Win32 backend of the component model.

#include "forms/peers.h"

#include <memory>
#include <vector>

// The system's handle types, declared as <windows.h> declares them, so that this header needs
// no system header.
struct HWND__;
struct HMENU__;

std::unique_ptr<TBackend> CreateWin32Backend();

// The system's windows and menus behind the peers, for tests that drive them with messages;
// each takes the peer or the model's object that owns it. A form and its controls have no
// windows before the form is first shown.
HWND__* Win32WindowOf(const TFormPeer& form);
// A label's STATIC (or its read-only EDIT once selectable), the EDIT, the BUTTON, a radio
// group's group box.
HWND__* Win32HandleOf(const TControlPeer& control);
std::vector<HWND__*> Win32ButtonsOf(const TControlPeer& group);
HMENU__* Win32MenuOf(const TMenuBarPeer& menu);
// The command a menu item sends through WM_COMMAND.
unsigned Win32CommandOf(const TMenuItemPeer& item);

template <ShownByPeer Form> HWND__* Win32WindowOf(const Form& form)
{
    return Win32WindowOf(form.Peer());
}
template <ShownByPeer Control> HWND__* Win32HandleOf(const Control& control)
{
    return Win32HandleOf(control.Peer());
}
template <ShownByPeer Group> std::vector<HWND__*> Win32ButtonsOf(const Group& group)
{
    return Win32ButtonsOf(group.Peer());
}
template <ShownByPeer Menu> HMENU__* Win32MenuOf(const Menu& menu)
{
    return Win32MenuOf(menu.Peer());
}
template <ShownByPeer Item> unsigned Win32CommandOf(const Item& item)
{
    return Win32CommandOf(item.Peer());
}
