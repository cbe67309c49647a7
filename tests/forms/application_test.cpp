/*
 * Checks the application rules that only the Qt backend can show: the accessibility of a real
 * message box, the program icon on each window, and that no window is left shown after a failed
 * creation. It also covers how Run ends, minimizing along with the main form, and Release's
 * deferred freeing. The fixture wires the probe log and the form hook as the toolkit-free tests
 * do, and uses the application and boxes that FormsTest supplies.
 */
#include "forms_test_support.h"
#include "test_form.h"

#include <QAccessible>
#include <QIcon>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// The destructor clears the static hooks so no later test's probe writes into this fixture's freed
// log.
class ApplicationTest : public FormsTest
{
protected:
    ApplicationTest()
    {
        TProbe::log = &log;
        TProbe::failLoaded = false;
        TTestForm::onCreate = nullptr;
    }
    ~ApplicationTest() override
    {
        TProbe::log = nullptr;
        TProbe::failLoaded = false;
        TTestForm::onCreate = nullptr;
    }

    std::vector<std::string> log;
};

TEST_F(ApplicationTest, RealMessageBoxReadsAsAnAlertNamedByItsCaption)
{
    QAccessible::Role role = QAccessible::NoRole;
    QString accessibleName;
    // The callback reads the role and name that the box's accessibility interface reports; they
    // are checked only after ShowMessageBox returns.
    ReadTheNextMessageBox([&](QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        role = QAccessible::queryAccessibleInterface(box)->role();
        accessibleName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    });
    application.Backend().ShowMessageBox(
        {.Caption = u"Box Title", .Text = u"<b>not bold</b>.", .Icon = TMessageBoxIcon::Error});
    EXPECT_EQ(role, QAccessible::AlertMessage) << "what a screen reader announces at once";
    EXPECT_EQ(accessibleName, "Box Title");
}

TEST_F(ApplicationTest, ProgramIconIsEveryWindowsIcon)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    TTestForm* form = TForm::Create<TTestForm>(nullptr);
    // Equal cache keys mean the form's window holds the application's icon data, not just one that
    // looks alike.
    EXPECT_EQ(QtWindowOf(form)->windowIcon().cacheKey(), icon.cacheKey());
    delete form;
}

// What a failed creation leaves of the model is tested without a toolkit; here that no window
// of it is left shown.
TEST_F(ApplicationTest, ExceptionFromLoadedLeavesNoWindowShown)
{
    TProbe::failLoaded = true;
    TTestForm* reference = nullptr;
    EXPECT_FALSE(Dispatch([&] { application.CreateForm(reference); }));
    ASSERT_EQ(boxes.size(), 1u);
    // Every top-level widget still present is checked, so a window left over from the freed form
    // would fail here.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible());
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormClosesAndOtherFormsOnlyHide)
{
    TTestForm* main = nullptr;
    application.CreateForm(main);
    TTestForm* other = TForm::Create<TTestForm>(nullptr);
    bool otherHiddenButAlive = false;
    // A zero timer fires once Run has started the event loop, so both closes happen inside it. A
    // non-main form's Close only hides it, leaving both forms in Forms.
    QTimer::singleShot(0, [&] {
        other->Show();
        other->Close();
        otherHiddenButAlive = !other->Visible() && application.Forms().size() == 2;
        main->Close();
    });
    // Should closing the main form not end the loop, this ends it, and the checks fail.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
    application.Run();
    EXPECT_TRUE(otherHiddenButAlive);
    EXPECT_TRUE(application.Terminated());
    EXPECT_FALSE(main->Visible());
}

TEST_F(ApplicationTest, MinimizingTheMainFormTakesTheShownFormsWithIt)
{
    TTestForm* main = nullptr;
    application.CreateForm(main);
    TTestForm* shown = TForm::Create<TTestForm>(nullptr);
    TTestForm* closed = TForm::Create<TTestForm>(nullptr);
    main->Show();
    shown->Show();
    closed->Show();
    closed->Close();
    // Minimizing the main window hides the other shown forms, and restoring it brings back only
    // those that were shown.
    QtWindowOf(main)->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(shown->Visible());
    QtWindowOf(main)->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(shown->Visible());
    EXPECT_FALSE(closed->Visible()) << "a form closed before stays hidden";
}

TEST_F(ApplicationTest, ReleaseFreesTheFormAfterTheCurrentEvent)
{
    TTestForm* form = TForm::Create<TTestForm>(nullptr);
    form->Show();
    form->Release();
    EXPECT_EQ(application.Forms().size(), 1u) << "still alive inside the handler";
    // Release only schedules the freeing; waiting and processing events let it run, after which
    // the form is gone from Forms and its probe has logged its destruction.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(application.Forms().empty());
    EXPECT_EQ(log.back(), "destroyed Probe1");
}

} // namespace
