#pragma once

// Menu-bar item information, read and written by position the way a Windows program does it.
// The window system layer owns the real bar and exposes it through NativeMenuBar; these
// functions are the only way the windows reach it, so they stay independent of the widgets.

#include <QString>

#include <cstdint>

inline constexpr std::uint32_t MIIM_TYPE = 0x00000010;

inline constexpr std::uint32_t MFT_STRING = 0x00000000;
inline constexpr std::uint32_t MFT_SEPARATOR = 0x00000800;
inline constexpr std::uint32_t MFT_RIGHTJUSTIFY = 0x00004000;

// One bar entry as seen from outside: its type flags and its text.
struct MENUITEMINFO
{
    std::uint32_t fMask = 0; // MIIM_TYPE: fType and dwTypeData are read or written
    std::uint32_t fType = 0; // MFT_* flags; bits without a meaning here are kept as stored
    QString dwTypeData;      // the entry's text, access-key mark included
};

// A window's menu bar, implemented by the window system layer.
class NativeMenuBar
{
public:
    virtual int ItemCount() const = 0;
    virtual std::uint32_t ItemType(int position) const = 0;
    virtual QString ItemText(int position) const = 0;
    virtual void SetItem(int position, std::uint32_t type, const QString& text) = 0;
    // Lays the bar out again from the stored types and texts.
    virtual void Redraw() = 0;

protected:
    ~NativeMenuBar() = default;
};

using HMENU = NativeMenuBar*;

// Both return false, changing nothing, when the menu is null or the position is not one of its
// entries. Without MIIM_TYPE in fMask there is nothing to read or write.
bool GetMenuItemInfoByPosition(HMENU menu, int position, MENUITEMINFO& info);
bool SetMenuItemInfoByPosition(HMENU menu, int position, const MENUITEMINFO& info);

// Returns false for a null menu.
bool DrawMenuBar(HMENU menu);
