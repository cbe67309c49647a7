/*
 * Reads or writes one bar entry's type flags and text by position, and asks the bar to lay itself
 * out again. Each call checks its handle first, then works only through the record's virtual
 * methods.
 */
#include "forms/menu_record.h"

namespace menu_record {

namespace {

bool IsEntry(HMENU menu, int position)
{
    // The null test comes first so ItemCount is never called on a null menu; with 3 entries only
    // positions 0 to 2 pass.
    return menu != nullptr && position >= 0 && position < menu->ItemCount();
}

} // namespace

bool GetMenuItemInfoByPosition(HMENU menu, int position, MENUITEMINFO& info)
{
    if (!IsEntry(menu, position))
        return false;
    if (info.fMask & MIIM_TYPE) {
        info.fType = menu->ItemType(position);
        info.dwTypeData = menu->ItemText(position);
    }
    return true;
}

bool SetMenuItemInfoByPosition(HMENU menu, int position, const MENUITEMINFO& info)
{
    if (!IsEntry(menu, position))
        return false;
    // The change stays in the record until DrawMenuBar lays the bar out again.
    if (info.fMask & MIIM_TYPE)
        menu->SetItem(position, info.fType, info.dwTypeData);
    return true;
}

bool DrawMenuBar(HMENU menu)
{
    if (menu == nullptr)
        return false;
    menu->Redraw();
    return true;
}

} // namespace menu_record
