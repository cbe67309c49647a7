#include "forms_test_support.h"
#include "test_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

using Events = std::vector<std::string>;

class MenusTest : public FormsTest
{
protected:
    MenusTest() : form(TForm::Create<TTestForm>(nullptr))
    {
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
        form->events.clear();
    }
    ~MenusTest() override { delete form; }

    QMenuBar* Bar() const { return form->Menu1->Bar(); }
    QRect Place(TMenuItem* item) const { return Bar()->actionGeometry(item->EntryAction()); }

    void RightJustifyHelp()
    {
        HMENU menu = form->Menu1->Handle();
        MENUITEMINFO info;
        info.fMask = MIIM_TYPE;
        ASSERT_TRUE(GetMenuItemInfoByPosition(menu, form->MHelp->MenuIndex(), info));
        EXPECT_EQ(info.dwTypeData, "&Help");
        info.fType |= MFT_RIGHTJUSTIFY;
        ASSERT_TRUE(SetMenuItemInfoByPosition(menu, form->MHelp->MenuIndex(), info));
        ASSERT_TRUE(DrawMenuBar(menu));
    }

    TTestForm* form;
};

TEST_F(MenusTest, BarGetsItsMarksWhenBuiltSubmenuWhenOpened)
{
    EXPECT_EQ(form->MFile->Caption(), "&File");
    EXPECT_EQ(form->MHelp->Caption(), "&Help");
    EXPECT_EQ(form->MOpen->Caption(), "Open");
    Q_EMIT form->MFile->Submenu()->aboutToShow();
    EXPECT_EQ(form->MOpen->Caption(), "&Open");
    EXPECT_EQ(form->MSave->Caption(), "&Save");
    EXPECT_EQ(form->MOpen->EntryAction()->text(), "&Open");
}

TEST_F(MenusTest, BarCaptionChangeRebuildsTheBarSubmenuCaptionOnlyItsSubmenu)
{
    form->MHelp->SetCaption("Hint");
    EXPECT_EQ(form->MHelp->Caption(), "&Hint") << "the rebuilt bar marks it again";
    form->MOpen->SetCaption("Load");
    EXPECT_EQ(form->MOpen->EntryAction()->text(), "Load");
    EXPECT_EQ(form->MOpen->Caption(), "Load") << "marked only when its submenu opens";
    EXPECT_EQ(form->MFile->Caption(), "&File");
}

TEST_F(MenusTest, RightJustifiedCommandStandsAtTheRightEndAndStaysThroughRebuilds)
{
    const QRect before = Place(form->MHelp);
    RightJustifyHelp();
    const QRect after = Place(form->MHelp);
    EXPECT_GT(after.left(), before.left());
    EXPECT_NEAR(after.right(), Bar()->width() - 1, 8);

    form->MFile->SetCaption("Data");
    EXPECT_EQ(form->MFile->Caption(), "&Data");
    EXPECT_EQ(Place(form->MHelp), after);
    EXPECT_TRUE(Bar()->actions().contains(form->MHelp->EntryAction()))
        << "still a real bar command";
}

TEST_F(MenusTest, AltKeyRunsTheBarCommandAtOnce)
{
    RightJustifyHelp();
    QTest::keyClick(form->Handle(), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(form->events, (Events{"menu MHelp"}));
}

TEST_F(MenusTest, CheckedShowsAMarkAndRebuildsNothing)
{
    QAction* open = form->MOpen->EntryAction();
    form->MOpen->SetChecked(true);
    EXPECT_TRUE(open->isChecked());
    EXPECT_EQ(open->text(), "Open");
    EXPECT_EQ(form->MHelp->Caption(), "&Help");
    open->trigger();
    EXPECT_TRUE(open->isChecked()) << "running the command leaves the mark to Checked";
    EXPECT_EQ(form->events, (Events{"menu MOpen"}));
    form->MOpen->SetChecked(false);
    EXPECT_FALSE(open->isChecked());
    EXPECT_FALSE(open->isCheckable()) << "an unchecked item shows no empty box";
}

} // namespace
