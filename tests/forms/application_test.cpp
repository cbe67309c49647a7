#include "forms_test_support.h"
#include "test_form.h"

#include "base/exception.h"

#include <QAccessible>
#include <QIcon>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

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

TEST_F(ApplicationTest, ExceptionBoxShowsTheMessageWithPeriodRule)
{
    struct Case
    {
        const char* message;
        const char* shown;
    };
    for (const Case& c : {
             Case{"'12a' is not a valid integer value", "'12a' is not a valid integer value."},
             Case{"Ends in a period.", "Ends in a period."},
             Case{"Ends in a comma,", "Ends in a comma,"},
             Case{"Ends in a blank ", "Ends in a blank "},
             Case{"Ends in a slash/", "Ends in a slash/."},
             Case{"Číslo č", "Číslo č."},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.message);
        boxes.clear();
        EXPECT_FALSE(
            Dispatch([&] { throw Exception(QString::fromUtf8(c.message).toStdU16String()); }));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Caption, u"Test Title");
        EXPECT_EQ(boxes[0].Text, QString::fromUtf8(c.shown).toStdU16String());
        EXPECT_EQ(boxes[0].Icon, TMessageBoxIcon::Error);
        EXPECT_EQ(boxes[0].Buttons, TMessageBoxButtons::Ok);
    }
}

TEST_F(ApplicationTest, DispatcherReportsStandardExceptionsAndSkipsTheRestOfTheHandler)
{
    bool rest = false;
    EXPECT_FALSE(Dispatch([&] {
        throw std::runtime_error("broken");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, u"broken.");
    EXPECT_TRUE(Dispatch([] {}));
    EXPECT_EQ(boxes.size(), 1u);
}

// What the box shows and that it is modal is the backend contract's; here how it reads.
TEST_F(ApplicationTest, RealMessageBoxReadsAsAnAlertNamedByItsCaption)
{
    QAccessible::Role role = QAccessible::NoRole;
    QString accessibleName;
    ReadTheNextMessageBox([&](QMessageBox* box) {
        ASSERT_NE(box, nullptr);
        role = QAccessible::queryAccessibleInterface(box)->role();
        accessibleName = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
    });
    application.Backend().ShowMessageBox({.Caption = u"Box Title",
                                          .Text = u"<b>not bold</b>.",
                                          .Icon = TMessageBoxIcon::Error,
                                          .Buttons = TMessageBoxButtons::Ok});
    EXPECT_EQ(role, QAccessible::AlertMessage) << "what a screen reader announces at once";
    EXPECT_EQ(accessibleName, "Box Title");
}

TEST_F(ApplicationTest, FirstFormCreatedIsTheMainFormAndIsOwnedByTheApplication)
{
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    application.CreateForm(first);
    application.CreateForm(second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(application.MainForm(), first);
    EXPECT_EQ(first->Owner(), &application);
    EXPECT_EQ(application.Forms(), (std::vector<TForm*>{first, second}));
    EXPECT_FALSE(first->Visible()) << "a created form is shown by Run or Show";
}

TEST_F(ApplicationTest, ProgramIconIsEveryWindowsIcon)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
    TTestForm* form = TForm::Create<TTestForm>(nullptr);
    EXPECT_EQ(QtWindowOf(form)->windowIcon().cacheKey(), icon.cacheKey());
    delete form;
}

TEST_F(ApplicationTest, FormNamesStayUniqueAmongLiveForms)
{
    TTestForm* a = TForm::Create<TTestForm>(nullptr);
    TTestForm* b = TForm::Create<TTestForm>(nullptr);
    TTestForm* c = TForm::Create<TTestForm>(nullptr);
    EXPECT_EQ(a->Name(), "TestForm");
    EXPECT_EQ(b->Name(), "TestForm_1");
    EXPECT_EQ(c->Name(), "TestForm_2");
    delete a;
    TTestForm* d = TForm::Create<TTestForm>(nullptr);
    EXPECT_EQ(d->Name(), "TestForm") << "a freed form's name is free again";
    c->SetName("TESTFORM_1");
    EXPECT_EQ(c->Name(), "TESTFORM_1_1") << "names compared ignoring ASCII case";
}

TEST_F(ApplicationTest, LoadedRunsForEveryComponentBeforeCreateAndDestructorWhenFreed)
{
    TTestForm::onCreate = [this](TTestForm& form) {
        log.push_back("create, caption " + ToQString(form.Caption()).toStdString());
    };
    TTestForm* form = TForm::Create<TTestForm>(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded Probe1 of TestForm",
                                             "create, caption Test Čaption"}));
    EXPECT_EQ(form->FindComponent("probe1"), form->Probe1);
    delete form;
    EXPECT_EQ(log.back(), "destroyed Probe1");
    EXPECT_TRUE(application.Forms().empty());
}

TEST_F(ApplicationTest, ExceptionFromLoadedEndsCreationCleanly)
{
    TProbe::failLoaded = true;
    TTestForm* reference = nullptr;
    EXPECT_FALSE(Dispatch([&] { application.CreateForm(reference); }));
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
    EXPECT_TRUE(application.Forms().empty());
    EXPECT_EQ(log.back(), "destroyed Probe1");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, u"Probe failed.");
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible());
}

TEST_F(ApplicationTest, ExceptionFromCreateIsReportedAndTheFormStillCreated)
{
    TTestForm::onCreate = [](TTestForm& form) {
        form.events.push_back("before");
        throw Exception(u"Create failed");
    };
    TTestForm* form = nullptr;
    application.CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(application.MainForm(), form);
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "before"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, u"Create failed.");
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormClosesAndOtherFormsOnlyHide)
{
    TTestForm* main = nullptr;
    application.CreateForm(main);
    TTestForm* other = TForm::Create<TTestForm>(nullptr);
    bool otherHiddenButAlive = false;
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
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(application.Forms().empty());
    EXPECT_EQ(log.back(), "destroyed Probe1");
}

} // namespace
