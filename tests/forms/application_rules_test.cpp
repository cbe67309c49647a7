// The rules of the application and its forms that no toolkit takes part in: the message that an
// exception shows, the main form, the forms' names, and what loading does when a handler fails.
// Links no Qt, so that it runs on both systems.

#include "recording_backend.h"
#include "test_form.h"

#include "base/exception.h"
#include "base/text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each test gets its own application over a RecordingBackend, whose boxes the tests read. TProbe
// and TTestForm keep static hooks, so the constructor points them at this fixture and the
// destructor clears them, keeping one test's log or failing probe out of the next.
class ApplicationRules : public ::testing::Test
{
protected:
    ApplicationRules()
    {
        // The raw pointer is taken before the unique_ptr moves into the application, which then
        // owns the backend.
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        application.emplace(std::move(owned));
        application->SetTitle(u"Test Title");
        TProbe::log = &log;
        TProbe::failLoaded = false;
        TTestForm::onCreate = nullptr;
    }
    ~ApplicationRules() override
    {
        // The application goes first, while TProbe::log still points at log, so a probe freed with
        // its form can still record "destroyed Probe1".
        application.reset();
        TProbe::log = nullptr;
        TProbe::failLoaded = false;
        TTestForm::onCreate = nullptr;
    }

    RecordingBackend* backend = nullptr;
    std::optional<TApplication> application;
    std::vector<std::string> log;
};

// A period is appended unless the message is empty or ends in a period, comma or blank. So "Ends
// in a slash/" gains one, and so does "Číslo č". The box takes the application's title and the
// error icon.
TEST_F(ApplicationRules, ExceptionBoxShowsTheMessageWithPeriodRule)
{
    struct Case
    {
        std::u16string_view message;
        std::u16string_view shown;
    };
    for (const Case& c : {
             Case{u"'12a' is not a valid integer value", u"'12a' is not a valid integer value."},
             Case{u"Ends in a period.", u"Ends in a period."},
             Case{u"Ends in a comma,", u"Ends in a comma,"},
             Case{u"Ends in a blank ", u"Ends in a blank "},
             Case{u"Ends in a slash/", u"Ends in a slash/."},
             Case{u"Číslo č", u"Číslo č."},
             Case{u"", u""},
         }) {
        SCOPED_TRACE(TextToUtf8(c.message));
        // Cleared per case so the one box checked is the one this message caused.
        backend->boxes.clear();
        EXPECT_FALSE(Dispatch([&] { throw Exception(std::u16string(c.message)); }));
        ASSERT_EQ(backend->boxes.size(), 1u);
        EXPECT_EQ(backend->boxes[0].Caption, u"Test Title");
        EXPECT_EQ(backend->boxes[0].Text, c.shown);
        EXPECT_EQ(backend->boxes[0].Icon, TMessageBoxIcon::Error);
    }
}

// A std::exception shows its what() text under the same period rule, so "broken" becomes
// "broken.". The statement after the throw never runs, and a handler that throws nothing makes
// Dispatch return true with no box.
TEST_F(ApplicationRules, DispatcherReportsStandardExceptionsAndSkipsTheRestOfTheHandler)
{
    bool rest = false;
    EXPECT_FALSE(Dispatch([&] {
        throw std::runtime_error("broken");
        rest = true;
    }));
    EXPECT_FALSE(rest);
    ASSERT_EQ(backend->boxes.size(), 1u);
    EXPECT_EQ(backend->boxes[0].Text, u"broken.");
    EXPECT_TRUE(Dispatch([] {}));
    EXPECT_EQ(backend->boxes.size(), 1u);
}

TEST_F(ApplicationRules, FirstFormCreatedIsTheMainFormAndIsOwnedByTheApplication)
{
    TTestForm* first = nullptr;
    TTestForm* second = nullptr;
    application->CreateForm(first);
    application->CreateForm(second);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(application->MainForm(), first);
    EXPECT_EQ(first->Owner(), &*application);
    EXPECT_EQ(application->Forms(), (std::vector<TForm*>{first, second}));
    EXPECT_FALSE(first->Visible()) << "a created form is shown by Run or Show";
}

// A clash with a live form's name appends _1, _2 and so on. Renaming c to "TESTFORM_1" clashes
// with b's "TestForm_1", so it becomes "TESTFORM_1_1".
TEST_F(ApplicationRules, FormNamesStayUniqueAmongLiveForms)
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

// Each component's Loaded comes before the form's OnCreate, which already sees the caption from
// the description. FindComponent finds Probe1 by "probe1".
TEST_F(ApplicationRules, LoadedRunsForEveryComponentBeforeCreateAndDestructorWhenFreed)
{
    TTestForm::onCreate = [this](TTestForm& form) {
        log.push_back("create, caption " + TextToUtf8(form.Caption()));
    };
    TTestForm* form = TForm::Create<TTestForm>(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded Probe1 of TestForm",
                                             "create, caption Test Čaption"}));
    EXPECT_EQ(form->FindComponent("probe1"), form->Probe1);
    delete form;
    EXPECT_EQ(log.back(), "destroyed Probe1");
    EXPECT_TRUE(application->Forms().empty());
}

// The probe's Loaded throws "Probe failed", which leaves CreateForm and reaches Dispatch. The
// half-built form and its probe are freed, and neither the reference nor MainForm is set.
TEST_F(ApplicationRules, ExceptionFromLoadedEndsCreationCleanly)
{
    TProbe::failLoaded = true;
    TTestForm* reference = nullptr;
    EXPECT_FALSE(Dispatch([&] { application->CreateForm(reference); }));
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(application->MainForm(), nullptr);
    EXPECT_TRUE(application->Forms().empty());
    EXPECT_EQ(log.back(), "destroyed Probe1");
    ASSERT_EQ(backend->boxes.size(), 1u);
    EXPECT_EQ(backend->boxes[0].Text, u"Probe failed.");
}

// Unlike a failure in Loaded, an exception from OnCreate does not leave CreateForm: it becomes one
// box and the form is still created. The form's own "create" precedes the handler's "before".
TEST_F(ApplicationRules, ExceptionFromCreateIsReportedAndTheFormStillCreated)
{
    TTestForm::onCreate = [](TTestForm& form) {
        form.events.push_back("before");
        throw Exception(u"Create failed");
    };
    TTestForm* form = nullptr;
    application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(application->MainForm(), form);
    EXPECT_EQ(form->events, (std::vector<std::string>{"create", "before"}));
    ASSERT_EQ(backend->boxes.size(), 1u);
    EXPECT_EQ(backend->boxes[0].Text, u"Create failed.");
}

} // namespace
