#pragma once

// Menu-bar item information, read and written by position the way a Windows program does it.
// The backend's menu bar holds the real record (TMenuBarPeer implements TMenuRecord); these
// functions are the only way the windows reach it, so they stay independent of the toolkit.
// The names are the window system's own, in a namespace of their own so that the Win32 backend
// sees them beside the real ones; include this header before <windows.h>, whose macros share
// the constants' names.

#include <cstdint>
#include <string>

namespace menu_record {

inline constexpr std::uint32_t MIIM_TYPE = 0x00000010;

inline constexpr std::uint32_t MFT_STRING = 0x00000000;
inline constexpr std::uint32_t MFT_SEPARATOR = 0x00000800;
inline constexpr std::uint32_t MFT_RIGHTJUSTIFY = 0x00004000;

// One bar entry as seen from outside: its type flags and its text.
struct MENUITEMINFO
{
    std::uint32_t fMask = 0;   // MIIM_TYPE: fType and dwTypeData are read or written
    std::uint32_t fType = 0;   // MFT_* flags; bits without a meaning here are kept as stored
    std::u16string dwTypeData; // the entry's text, access-key mark included
};

// A window's menu bar as the window system keeps it.
class TMenuRecord
{
public:
    virtual int ItemCount() const = 0;
    virtual std::uint32_t ItemType(int position) const = 0;
    virtual std::u16string ItemText(int position) const = 0;
    // The entry's own record changes, as the window system's would; its menu item is not told.
    virtual void SetItem(int position, std::uint32_t type, std::u16string_view text) = 0;
    // Lays the bar out again from the stored types and texts.
    virtual void Redraw() = 0;

protected:
    ~TMenuRecord() = default;
};

using HMENU = TMenuRecord*;

// Both return false, changing nothing, when the menu is null or the position is not one of its
// entries. Without MIIM_TYPE in fMask there is nothing to read or write.
bool GetMenuItemInfoByPosition(HMENU menu, int position, MENUITEMINFO& info);
bool SetMenuItemInfoByPosition(HMENU menu, int position, const MENUITEMINFO& info);

// Returns false for a null menu.
bool DrawMenuBar(HMENU menu);

} // namespace menu_record
