#pragma once

// The Qt Widgets backend of the component model.

#include "forms/peers.h"

#include <memory>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QRadioButton;
class QWidget;

// Qt is given the program name alone: the program reads no command-line arguments. Uses the Qt
// application object when one exists already (tests), else owns one. desktopFileName lets
// Wayland compositors match the windows to the installed desktop entry and its icon.
std::unique_ptr<TBackend> CreateQtBackend(const char* programName,
                                          std::u16string_view desktopFileName = {});

// The widgets behind the peers, for tests that drive them; each takes the peer or the model's
// object that owns it.
QWidget* QtWindowOf(const TFormPeer& form);
QWidget* QtClientAreaOf(const TFormPeer& form);
QWidget* QtWidgetOf(const TControlPeer& control);
std::vector<QRadioButton*> QtButtonsOf(const TControlPeer& group);
QMenuBar* QtBarOf(const TMenuBarPeer& menu);
// What stands for the item in its menu: the submenu's action, or the command's.
QAction* QtActionOf(const TMenuItemPeer& item);
QMenu* QtSubmenuOf(const TMenuItemPeer& item);

template <ShownByPeer Form> QWidget* QtWindowOf(const Form& form)
{
    return QtWindowOf(form.Peer());
}
template <ShownByPeer Form> QWidget* QtClientAreaOf(const Form& form)
{
    return QtClientAreaOf(form.Peer());
}
template <ShownByPeer Control> QWidget* QtWidgetOf(const Control& control)
{
    return QtWidgetOf(control.Peer());
}
template <ShownByPeer Group> std::vector<QRadioButton*> QtButtonsOf(const Group& group)
{
    return QtButtonsOf(group.Peer());
}
template <ShownByPeer Menu> QMenuBar* QtBarOf(const Menu& menu)
{
    return QtBarOf(menu.Peer());
}
template <ShownByPeer Item> QAction* QtActionOf(const Item& item)
{
    return QtActionOf(item.Peer());
}
template <ShownByPeer Item> QMenu* QtSubmenuOf(const Item& item)
{
    return QtSubmenuOf(item.Peer());
}
