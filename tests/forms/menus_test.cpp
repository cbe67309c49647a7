/*
 * Tests the form's menu bar on the Qt backend through the QMenuBar, QActions and submenus behind
 * the form's menu items. Bar captions get their access-key marks when the bar is built. A
 * submenu's captions get theirs only when it is about to show. A bar caption change rebuilds the
 * bar. The tests also check that a right-justified command keeps its place across rebuilds, and
 * that the window resizes around an unchanged client area when the bar grows taller or wider. The
 * keyboard checks cover F10, a lone Alt and Alt+letter; a last test checks checked marks. Each
 * test starts from a shown, active form whose event log has been cleared.
 */
#include "forms_test_support.h"
#include "test_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

using Events = std::vector<std::string>;

// Shows a TTestForm with no owner, so the fixture deletes it itself.
class MenusTest : public FormsTest
{
protected:
    // Waits for the window to become active because the key tests send their events to the active
    // window; then clears the events that showing recorded, so each test sees only its own.
    MenusTest() : form(TForm::Create<TTestForm>(nullptr))
    {
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(form)));
        form->events.clear();
    }
    ~MenusTest() override { delete form; }

    QMenuBar* Bar() const { return QtBarOf(form->Menu1); }
    // The item's action rectangle in bar coordinates, used to compare where a command stands
    // before and after a change.
    QRect Place(TMenuItem* item) const { return Bar()->actionGeometry(QtActionOf(item)); }

    TTestForm* form;
};

TEST_F(MenusTest, BarGetsItsMarksWhenBuiltSubmenuWhenOpened)
{
    EXPECT_EQ(form->MFile->Caption(), u"&File");
    EXPECT_EQ(form->MHelp->Caption(), u"&Help");
    EXPECT_EQ(form->MOpen->Caption(), u"Open");
    // Emitting aboutToShow directly runs what opening the submenu triggers, without a popup; only
    // after it do "Open" and "Save" carry marks.
    Q_EMIT QtSubmenuOf(form->MFile)->aboutToShow();
    EXPECT_EQ(form->MOpen->Caption(), u"&Open");
    EXPECT_EQ(form->MSave->Caption(), u"&Save");
    EXPECT_EQ(QtActionOf(form->MOpen)->text(), "&Open");
}

TEST_F(MenusTest, BarCaptionChangeRebuildsTheBarSubmenuCaptionOnlyItsSubmenu)
{
    form->MHelp->SetCaption(u"Hint");
    // "Hint" comes back as "&Hint" because changing a bar caption rebuilds the bar, which marks it
    // again.
    EXPECT_EQ(form->MHelp->Caption(), u"&Hint") << "the rebuilt bar marks it again";
    form->MOpen->SetCaption(u"Load");
    EXPECT_EQ(QtActionOf(form->MOpen)->text(), "Load");
    EXPECT_EQ(form->MOpen->Caption(), u"Load") << "marked only when its submenu opens";
    // File keeps its mark and nothing else changes, so a submenu caption change did not rebuild
    // the bar.
    EXPECT_EQ(form->MFile->Caption(), u"&File");
}

// As on the other controls, a final lone "&" shows, as Windows shows it.
TEST_F(MenusTest, ACaptionShowsAsWritten)
{
    form->MOpen->SetCaption(u"Fish && Chips &");
    // iconText shows the caption with its markers resolved: "&&" becomes one "&", and the final
    // lone "&" is kept as written.
    EXPECT_EQ(QtActionOf(form->MOpen)->iconText().toStdString(), "Fish & Chips &");
}

TEST_F(MenusTest, RightJustifiedCommandStandsAtTheRightEndAndStaysThroughRebuilds)
{
    const QRect before = Place(form->MHelp);
    form->MHelp->PlaceAtRightEnd();
    const QRect after = Place(form->MHelp);
    EXPECT_GT(after.left(), before.left());
    // The right edge lies within 8 pixels of the bar's last pixel column, width() - 1.
    EXPECT_NEAR(after.right(), Bar()->width() - 1, 8);

    // A bar caption change rebuilds the bar; the next check shows the right-end placement survives
    // that rebuild unchanged.
    form->MFile->SetCaption(u"Data");
    EXPECT_EQ(form->MFile->Caption(), u"&Data");
    EXPECT_EQ(Place(form->MHelp), after);
    EXPECT_TRUE(Bar()->actions().contains(QtActionOf(form->MHelp))) << "still a real bar command";
}

// Captions in a taller font (as another script's fallback font gives them) make the bar taller:
// the window grows around it and shrinks back, the client area keeps its size, and no menu goes
// behind the bar's extension button.
TEST_F(MenusTest, ABarOfAnotherHeightResizesTheWindowAroundTheSameClientArea)
{
    QWidget* window = QtWindowOf(form);
    QWidget* client = QtClientAreaOf(form);
    const QSize clientSize = client->size();
    const int barHeight = Bar()->height();
    const int windowHeight = window->height();
    const auto extensionShown = [&] {
        // Qt's QMenuBar shows this child button when its actions no longer fit.
        const auto* extension = Bar()->findChild<QToolButton*>("qt_menubar_ext_button");
        return extension && extension->isVisible();
    };
    const QFont font = Bar()->font();
    QFont taller = font;
    // The pixel size is twice the current font's line height, so the bar must grow taller.
    taller.setPixelSize(2 * QFontMetrics(font).height());

    Bar()->setFont(taller);
    // Changing the caption rebuilds the bar, so the new font is measured and the window resized.
    form->MFile->SetCaption(u"Data");
    EXPECT_GT(Bar()->height(), barHeight);
    // The window grew by exactly what the bar grew: its height minus the bar's is unchanged.
    EXPECT_EQ(window->height() - Bar()->height(), windowHeight - barHeight);
    EXPECT_EQ(client->size(), clientSize);
    // The client area sits below the bar, not under it.
    EXPECT_GE(client->y(), Bar()->height());
    EXPECT_FALSE(extensionShown());

    // Restoring both font and caption must return every height to the value it started with.
    Bar()->setFont(font);
    form->MFile->SetCaption(u"File");
    EXPECT_EQ(Bar()->height(), barHeight);
    EXPECT_EQ(window->height(), windowHeight);
    EXPECT_EQ(client->size(), clientSize);
    EXPECT_FALSE(extensionShown());
}

// However long the captions, every menu stays on the bar and the last at its right end: the
// window grows to the bar's width, and no wider than the screen, around the same client area.
TEST_F(MenusTest, EveryMenuStaysOnTheBarWhateverItsCaptions)
{
    // Placed at the right end first, so every check below can demand that Help ends at the bar's
    // right edge.
    form->MHelp->PlaceAtRightEnd();
    QWidget* window = QtWindowOf(form);
    QWidget* client = QtClientAreaOf(form);
    const QRect clientPlace = client->geometry();
    // The available area of the window's screen, which bounds how wide the window may grow.
    const int screenWidth = window->screen()->availableGeometry().width();
    const auto expectAllShown = [&](const char* what) {
        SCOPED_TRACE(what);
        const auto* extension = Bar()->findChild<QToolButton*>("qt_menubar_ext_button");
        EXPECT_FALSE(extension && extension->isVisible());
        const QRect file = Place(form->MFile);
        const QRect help = Place(form->MHelp);
        EXPECT_FALSE(file.isEmpty());
        // Help starts no earlier than File ends, so the two never overlap.
        EXPECT_GE(help.left(), file.right());
        EXPECT_NEAR(help.right(), Bar()->width() - 1, 8);
        EXPECT_EQ(client->geometry(), clientPlace);
        EXPECT_LE(window->width(), screenWidth);
    };

    form->MFile->SetCaption(u"Datei und alles, was sonst noch dazugehört hat");
    expectAllShown("a long caption");
    // The window grew past the client area's right edge by more than 8 pixels.
    EXPECT_GT(window->width(), clientPlace.right() + 8) << "the window grew";
    // 5000 W's are far wider than any screen, so the window stops at the screen's width and the
    // caption is cut.
    form->MFile->SetCaption(std::u16string(5000, u'W'));
    expectAllShown("a caption wider than the screen");
    // The caption keeps its added mark and is shortened, not dropped.
    EXPECT_TRUE(QtActionOf(form->MFile)->text().startsWith("&WWW")) << "shown cut short";
    form->MFile->SetCaption(u"File");
    expectAllShown("a short caption again");
    EXPECT_EQ(QtActionOf(form->MFile)->text(), "&File") << "shown whole again";
}

// The keyboard reaches the bar whatever its captions' letters: F10 opens the first menu, and a
// lone Alt shows the first item as chosen, as the mouse does over it.
TEST_F(MenusTest, F10AndALoneAltReachTheBarVisibly)
{
    // Captions in another script, so neither menu gets an access letter from the Latin keys.
    form->MFile->SetCaption(u"ملف");
    form->MHelp->SetCaption(u"معلومات");
    QWidget* window = QtWindowOf(form);
    // A picture of the bar at rest, compared later to show the chosen item is drawn differently.
    const QImage resting = Bar()->grab().toImage();

    QTest::keyClick(window, Qt::Key_F10);
    // The popup opens through the event loop, so the test polls for it instead of checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QtSubmenuOf(form->MFile)->isVisible(); }));
    QTest::keyClick(QtSubmenuOf(form->MFile), Qt::Key_Escape);
    // The first Escape closes the submenu, and the second leaves the bar itself.
    QTest::keyClick(Bar(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QtSubmenuOf(form->MFile)->isVisible(); }));

    // Alt is pressed and released with no other key in between, which is what counts as a lone
    // Alt.
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt);
    EXPECT_EQ(Bar()->activeAction(), QtActionOf(form->MFile));
    EXPECT_NE(Bar()->grab().toImage(), resting) << "the chosen item is drawn so";
    QTest::keyClick(Bar(), Qt::Key_Escape);
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    // After Escape the bar is drawn exactly as at rest again.
    EXPECT_EQ(Bar()->grab().toImage(), resting);
}

TEST_F(MenusTest, AltKeyRunsTheBarCommandAtOnce)
{
    form->MHelp->PlaceAtRightEnd();
    // Moving Help to the right end first shows that the moved command keeps its access key; Alt+H
    // records only Help's command.
    QTest::keyClick(QtWindowOf(form), Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(form->events, (Events{"menu MHelp"}));
}

TEST_F(MenusTest, CheckedShowsAMarkAndRebuildsNothing)
{
    QAction* open = QtActionOf(form->MOpen);
    form->MOpen->SetChecked(true);
    EXPECT_TRUE(open->isChecked());
    // Checking adds no access mark, so the submenu's captions were not rebuilt.
    EXPECT_EQ(open->text(), "Open");
    EXPECT_EQ(form->MHelp->Caption(), u"&Help");
    // Triggering a checkable action would normally toggle it; the mark must stay as SetChecked set
    // it.
    open->trigger();
    EXPECT_TRUE(open->isChecked()) << "running the command leaves the mark to Checked";
    EXPECT_EQ(form->events, (Events{"menu MOpen"}));
    form->MOpen->SetChecked(false);
    EXPECT_FALSE(open->isChecked());
    // Unchecking also makes the action non-checkable, so no empty check box is drawn.
    EXPECT_FALSE(open->isCheckable()) << "an unchecked item shows no empty box";
}

} // namespace
