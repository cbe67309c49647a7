// A bar item placed at the right end of the bar, on a backend with no toolkit: the model asks
// the bar that shows the item, and only for an item of the bar. Links no Qt.

#include "recording_backend.h"
#include "test_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class RightEndTest : public ::testing::Test
{
protected:
    RightEndTest()
    {
        application.emplace(std::make_unique<RecordingBackend>());
        form = TForm::Create<TTestForm>(nullptr);
    }
    ~RightEndTest() override { delete form; }

    RecordedMenuBar& Bar() const { return BarOf(*form); }
    static RecordedMenuBar& BarOf(const TTestForm& shown)
    {
        return static_cast<RecordedMenuBar&>(shown.Menu1->Peer());
    }

    std::optional<TApplication> application;
    TTestForm* form = nullptr;
};

TEST_F(RightEndTest, OnlyABarItemAsksItsBarWhichIsDrawnAgain)
{
    struct Case
    {
        const char* name;
        TMenuItem* TTestForm::*item;
        bool onBar;
    };
    for (const Case& c : {Case{"a command on the bar", &TTestForm::MHelp, true},
                          Case{"a submenu on the bar", &TTestForm::MFile, true},
                          Case{"an item of a submenu", &TTestForm::MOpen, false}}) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TTestForm> fresh(TForm::Create<TTestForm>(nullptr));
        RecordedMenuBar& bar = BarOf(*fresh);
        TMenuItem* item = fresh.get()->*c.item;
        const int redraws = bar.redraws;
        item->PlaceAtRightEnd();
        if (c.onBar) {
            EXPECT_EQ(bar.rightEnd, std::vector<TMenuItemPeer*>{&item->Peer()});
            EXPECT_EQ(bar.redraws, redraws + 1);
        } else {
            EXPECT_TRUE(bar.rightEnd.empty());
            EXPECT_EQ(bar.redraws, redraws);
        }
    }
}

// The bar keeps the right end: a rebuild redraws the items it holds, never puts them in again.
TEST_F(RightEndTest, ARebuildOfTheBarKeepsItsItemsAndAsksForNothingElse)
{
    form->MHelp->PlaceAtRightEnd();
    const std::vector<RecordedMenuItem*> items = Bar().items;
    const int redraws = Bar().redraws;
    form->MFile->SetCaption(u"Data");
    EXPECT_EQ(Bar().items, items);
    EXPECT_EQ(Bar().rightEnd, std::vector<TMenuItemPeer*>{&form->MHelp->Peer()});
    EXPECT_EQ(Bar().redraws, redraws + 1);
    EXPECT_EQ(form->MFile->Caption(), u"&Data");
}

TEST_F(RightEndTest, AnItemWhoseMenuIsGoneAsksNoBar)
{
    delete form->Menu1;
    form->MHelp->PlaceAtRightEnd();
    EXPECT_EQ(form->MHelp->MenuIndex(), -1);
}

} // namespace
