#pragma once

// The native Win32 backend of the component model.

#include "forms/peers.h"

#include <memory>
#include <vector>

// The system's handle types, declared as <windows.h> declares them, so that this header needs
// no system header.
struct HWND__;
struct HMENU__;

class TControl;
class TForm;
class TMainMenu;
class TMenuItem;
class TRadioGroup;

std::unique_ptr<TBackend> CreateWin32Backend();

// The system's windows and menus behind the model's objects, for tests that drive them with
// messages. A form and its controls have no windows before the form is first shown.
HWND__* Win32WindowOf(const TForm& form);
// A label's STATIC (or its read-only EDIT once selectable), the EDIT, the BUTTON, a radio
// group's group box.
HWND__* Win32HandleOf(const TControl& control);
std::vector<HWND__*> Win32ButtonsOf(const TRadioGroup& group);
HMENU__* Win32MenuOf(const TMainMenu& menu);
// The command a menu item sends through WM_COMMAND.
unsigned Win32CommandOf(const TMenuItem& item);
