/*
 * Binds each control peer to its form: construction and destruction add it to and remove it from
 * the form's list, and every child window it makes stores the peer in GWLP_USERDATA, where the
 * form finds it to route WM_COMMAND and placement.
 */
#include "forms/win32/win32_peers.h"

Win32Control::Win32Control(Win32FormPeer& form) : form_(form)
{
    form_.AddControl(*this);
}

Win32Control::~Win32Control()
{
    form_.RemoveControl(*this);
}

HWND Win32Control::CreateChild(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                               std::u16string_view text, const TBounds& bounds, HFONT font)
{
    const RECT place = form_.ChildRect(bounds);
    const HWND child = CreateWindowExW(
        extendedStyle, windowClass, Wide(std::u16string(text)), WS_CHILD | WS_VISIBLE | style,
        place.left, place.top, place.right - place.left, place.bottom - place.top, form_.Window(),
        reinterpret_cast<HMENU>(UINT_PTR(form_.NewChildId())), form_.Backend().Instance(), nullptr);
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

Win32Control& Win32ControlOf(TControlPeer& peer)
{
    return dynamic_cast<Win32Control&>(peer);
}

HWND Win32HandleOf(const TControlPeer& control)
{
    const std::vector<HWND> windows = dynamic_cast<const Win32Control&>(control).Windows();
    // Null while the control has no windows yet, as before its form is first shown.
    return windows.empty() ? nullptr : windows.front();
}
