/*
 * Tests menu_record's item-info functions against a fake menu bar that keeps its entries in a
 * vector and counts its redraws. GetMenuItemInfoByPosition reads an entry's type and text through
 * TMenuRecord's virtual accessors, and SetMenuItemInfoByPosition writes them back through SetItem.
 * Both do this only when fMask holds MIIM_TYPE. On a null menu or a position outside the bar, both
 * fail and leave the info and the entries as they were. Redrawing is left to a separate
 * DrawMenuBar call.
 */
#include "forms/menu_record.h"

#include <gtest/gtest.h>

#include <vector>

using namespace menu_record;

namespace {

// One bar entry as the fake keeps it: its type bits and its caption.
struct Entry
{
    std::uint32_t type;
    std::u16string text;
};

// Indexes entries with no range check, so a position of -1 or ItemCount() has to be turned away
// before these overrides are reached.
class FakeMenuBar final : public TMenuRecord
{
public:
    std::vector<Entry> entries;
    // Counts Redraw calls, so a test can tell writing an entry apart from redrawing the bar.
    int redraws = 0;

    int ItemCount() const override { return int(entries.size()); }
    std::uint32_t ItemType(int position) const override
    {
        return entries[std::size_t(position)].type;
    }
    std::u16string ItemText(int position) const override
    {
        return entries[std::size_t(position)].text;
    }
    void SetItem(int position, std::uint32_t type, std::u16string_view text) override
    {
        entries[std::size_t(position)] = {type, std::u16string(text)};
    }
    void Redraw() override { ++redraws; }
};

FakeMenuBar ThreeEntries()
{
    FakeMenuBar bar;
    // The last entry gets a type other than MFT_STRING, so a write-back can show that bits besides
    // MFT_RIGHTJUSTIFY survive.
    bar.entries = {{MFT_STRING, u"&Soubor"}, {MFT_STRING, u"&Jazyk"}, {0x0100, u"&Info"}};
    return bar;
}

TEST(MenuItemInfo, ReadsTypeAndTextByPosition)
{
    FakeMenuBar bar = ThreeEntries();
    MENUITEMINFO info;
    info.fMask = MIIM_TYPE;
    // Positions count from zero, so 2 is the last of the three entries.
    ASSERT_TRUE(GetMenuItemInfoByPosition(&bar, 2, info));
    EXPECT_EQ(info.fType, 0x0100u);
    EXPECT_EQ(info.dwTypeData, u"&Info");
}

TEST(MenuItemInfo, RightJustifyWrittenBackKeepsOtherBitsAndText)
{
    FakeMenuBar bar = ThreeEntries();
    MENUITEMINFO info;
    info.fMask = MIIM_TYPE;
    ASSERT_TRUE(GetMenuItemInfoByPosition(&bar, 2, info));
    // OR keeps the 0x0100 already read, so the entry should end as 0x0100 | MFT_RIGHTJUSTIFY with
    // its text untouched.
    info.fType |= MFT_RIGHTJUSTIFY;
    ASSERT_TRUE(SetMenuItemInfoByPosition(&bar, 2, info));
    EXPECT_EQ(bar.entries[2].type, 0x0100u | MFT_RIGHTJUSTIFY);
    EXPECT_EQ(bar.entries[2].text, u"&Info");
    EXPECT_EQ(bar.entries[0].type, MFT_STRING);
    EXPECT_EQ(bar.redraws, 0) << "writing an entry does not redraw the bar by itself";
    EXPECT_TRUE(DrawMenuBar(&bar));
    EXPECT_EQ(bar.redraws, 1);
}

TEST(MenuItemInfo, FailsWithoutChangingAnythingOutsideTheBar)
{
    struct Case
    {
        const char* name;
        bool nullMenu;
        int position;
    };
    // Position 3 equals ItemCount() for three entries, so it is the first position past the end.
    for (const Case& c : {Case{"null menu", true, 0}, Case{"negative position", false, -1},
                          Case{"one past the last entry", false, 3}}) {
        SCOPED_TRACE(c.name);
        FakeMenuBar bar = ThreeEntries();
        HMENU menu = c.nullMenu ? nullptr : &bar;
        MENUITEMINFO info;
        info.fMask = MIIM_TYPE;
        // A value no entry has, which shows that a failing read leaves fType alone.
        info.fType = 0x1234;
        EXPECT_FALSE(GetMenuItemInfoByPosition(menu, c.position, info));
        EXPECT_EQ(info.fType, 0x1234u);
        EXPECT_FALSE(SetMenuItemInfoByPosition(menu, c.position, info));
        // Entry 2 still holds 0x0100, so the failing write changed nothing in the bar.
        EXPECT_EQ(bar.entries[2].type, 0x0100u);
    }
    EXPECT_FALSE(DrawMenuBar(nullptr));
}

TEST(MenuItemInfo, WithoutTypeMaskNothingIsReadOrWritten)
{
    FakeMenuBar bar = ThreeEntries();
    // No MIIM_TYPE is set in fMask, so the read still succeeds but copies nothing: the preset
    // fType stays and dwTypeData stays empty.
    MENUITEMINFO info;
    info.fType = MFT_RIGHTJUSTIFY;
    ASSERT_TRUE(GetMenuItemInfoByPosition(&bar, 1, info));
    EXPECT_EQ(info.fType, MFT_RIGHTJUSTIFY);
    EXPECT_TRUE(info.dwTypeData.empty());
    // Writing MFT_RIGHTJUSTIFY back without the mask leaves entry 1 with MFT_STRING and its own
    // caption.
    ASSERT_TRUE(SetMenuItemInfoByPosition(&bar, 1, info));
    EXPECT_EQ(bar.entries[1].type, MFT_STRING);
    EXPECT_EQ(bar.entries[1].text, u"&Jazyk");
}

} // namespace
