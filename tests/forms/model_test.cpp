// The component model on a backend with no toolkit: what it tells the peers and how it takes
// their reports. Links no Qt.

#include "recording_backend.h"
#include "test_form.h"

#include "base/exception.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Events = std::vector<std::string>;

// Casts to the recording peer type the test names; it must be the type the recording backend made
// for that control.
template <class Peer> Peer& PeerOf(const TControl* control)
{
    return static_cast<Peer&>(control->Peer());
}

class ModelTest : public ::testing::Test
{
protected:
    // The raw backend pointer is kept before ownership moves into the application, so tests can
    // read what the backend recorded. The form is created after the application, so its peers are
    // recording ones. The title set here is what error boxes show as their caption.
    ModelTest()
    {
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        application.emplace(std::move(owned));
        application->SetTitle(u"Test Title");
        form = TForm::Create<TTestForm>(nullptr);
        formPeer = &static_cast<RecordedForm&>(form->Peer());
    }

    RecordingBackend* backend = nullptr;
    std::optional<TApplication> application;
    TTestForm* form = nullptr;
    RecordedForm* formPeer = nullptr;
};

TEST_F(ModelTest, LoadingLaysTheFormOutFromTheDescriptionAndTheMeasuredTexts)
{
    EXPECT_EQ(formPeer->caption, u"Test Čaption");
    // Auto-sized: the label takes its text's measured size at its designed left and top.
    EXPECT_EQ(PeerOf<RecordedLabel>(form->Label1).bounds.Width, 24);
    EXPECT_EQ(PeerOf<RecordedLabel>(form->Label1).bounds.Left, 8);
    EXPECT_EQ(PeerOf<RecordedEdit>(form->Edit1).bounds.Left, 100);
    // The client area holds the group's right edge and the button's bottom one.
    EXPECT_EQ(formPeer->client.Width, 193);
    EXPECT_EQ(formPeer->client.Height, 113);
    EXPECT_EQ(formPeer->tabOrder,
              (std::vector<TControlPeer*>{&form->Edit1->Peer(), &form->Button1->Peer(),
                                          &form->Group1->Peer()}));
    EXPECT_EQ(PeerOf<RecordedEdit>(form->Edit1).maxLength, 4);
    EXPECT_EQ(PeerOf<RecordedRadioGroup>(form->Group1).items,
              (std::vector<std::u16string>{u"One", u"Two", u"Three"}));

    // Showing focuses Edit1, the first control in the tab order.
    form->Show();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(formPeer->focused, &form->Edit1->Peer());
}

TEST_F(ModelTest, EditKeepsTheTextThePeerReportsAndFiltersTypedKeys)
{
    RecordedEdit& edit = PeerOf<RecordedEdit>(form->Edit1);
    form->events.clear();
    // The peer cuts the text to its maxLength of 4, and the model keeps what the peer holds.
    form->Edit1->SetText(u"12345");
    EXPECT_EQ(form->Edit1->Text(), u"1234") << "as the peer cut it";
    edit.events.TextChanged(u"1234");
    edit.events.TextChanged(u"7");
    // Only the two peer reports appear: SetText raised no change event, and a report of the text
    // already held still raises one.
    EXPECT_EQ(form->events, (Events{"change 1234", "change 7"}));

    // Setting the key to 0 drops it, assigning another character replaces it, and throwing makes
    // the key fail.
    form->onKeyPress = [](char16_t& key) {
        if (key == u'a')
            key = 0;
        else if (key == u'x')
            key = u'9';
        else if (key == u'!')
            throw Exception(u"No!");
    };
    EXPECT_EQ(edit.events.KeyTyped(u'5'), u'5');
    EXPECT_EQ(edit.events.KeyTyped(u'a'), std::nullopt);
    EXPECT_EQ(edit.events.KeyTyped(u'x'), u'9');
    EXPECT_EQ(edit.events.KeyTyped(u'!'), std::nullopt) << "a failing handler swallows the key";
    // Exactly one message box was shown, for the thrown exception, with the application title as
    // its caption and an error icon.
    ASSERT_EQ(backend->boxes.size(), 1u);
    EXPECT_EQ(backend->boxes[0].Caption, u"Test Title");
    EXPECT_EQ(backend->boxes[0].Text, u"No!");
    EXPECT_EQ(backend->boxes[0].Icon, TMessageBoxIcon::Error);
}

TEST_F(ModelTest, RadioGroupClicksOnlyWhenThePeerReportsAChange)
{
    RecordedRadioGroup& group = PeerOf<RecordedRadioGroup>(form->Group1);
    form->events.clear();
    group.events.ItemSelected(1);
    // The second report selects the item already selected, so no second click is raised.
    group.events.ItemSelected(1);
    EXPECT_EQ(form->events, (Events{"click 1"}));
    EXPECT_EQ(group.selected, 1);
    // CR LF separates the items. Replacing them keeps selection 1, which is still in range for two
    // items.
    form->Group1->SetTextProperty("Items", u"A\r\nB");
    EXPECT_EQ(group.items, (std::vector<std::u16string>{u"A", u"B"}));
    EXPECT_EQ(group.selected, 1);
}

TEST_F(ModelTest, MenuBarRightEndAndAccessKeysLiveInThePeers)
{
    auto& bar = static_cast<RecordedMenuBar&>(form->Menu1->Peer());
    ASSERT_EQ(formPeer->bar, &bar);
    ASSERT_EQ(bar.items.size(), 2u);
    EXPECT_EQ(bar.items[0]->caption, u"&File");
    EXPECT_EQ(bar.items[1]->caption, u"&Help");

    // Counted from the current value, so redraws made while building the form are left out.
    const int redraws = bar.redraws;
    form->MHelp->PlaceAtRightEnd();
    // Moving a command to the right end redraws the bar once, and the bar peer records which items
    // stand there.
    EXPECT_EQ(bar.redraws, redraws + 1);
    EXPECT_EQ(bar.rightEnd, std::vector<TMenuItemPeer*>{&form->MHelp->Peer()});

    auto& file = static_cast<RecordedMenuItem&>(form->MFile->Peer());
    auto& open = static_cast<RecordedMenuItem&>(form->MOpen->Peer());
    EXPECT_EQ(open.caption, u"Open");
    // The submenu-opening report is what marks the submenu's captions.
    file.events.SubmenuOpening();
    EXPECT_EQ(open.caption, u"&Open");
    form->events.clear();
    open.events.Clicked();
    EXPECT_EQ(form->events, (Events{"menu MOpen"}));
    form->MOpen->SetChecked(true);
    EXPECT_TRUE(open.checked);
}

TEST_F(ModelTest, ReleaseFreesTheFormOnlyOnceTheBackendRunsTheDeferredCall)
{
    form->Show();
    // Release only schedules the deletion, so the form stays among the application's forms until
    // the deferred call runs.
    form->Release();
    EXPECT_EQ(application->Forms().size(), 1u);
    backend->RunDeferred();
    EXPECT_TRUE(application->Forms().empty());
}

TEST_F(ModelTest, AFormTheWindowSystemClosesIsHiddenUnlessItIsTheMainForm)
{
    TTestForm* main = nullptr;
    // The first form made by CreateForm becomes the main form; the fixture's own form was made
    // with TForm::Create.
    application->CreateForm(main);
    main->Show();
    form->Show();
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(application->Terminated());
    // Closing the main form ends the application, while closing any other form only hides it.
    main->Close();
    EXPECT_TRUE(application->Terminated());
    // Opening a URL is passed to the backend, which records it.
    EXPECT_TRUE(ShellOpenUrl(u"http://kvintor.example.org/"));
    EXPECT_EQ(backend->openedUrls, std::vector<std::u16string>{u"http://kvintor.example.org/"});
}

// Only the main form has a task-bar button; the others hide while it is minimized and come back
// with it, but for those closed before.
TEST_F(ModelTest, OtherFormsStayOffTheTaskbarAndGoWithTheMinimizedMainForm)
{
    TTestForm* main = nullptr;
    application->CreateForm(main);
    TTestForm* closed = TForm::Create<TTestForm>(nullptr);
    main->Show();
    form->Show();
    closed->Show();
    // Closed before the minimize, so the restore must not bring it back.
    closed->Close();
    auto& mainPeer = static_cast<RecordedForm&>(main->Peer());
    // Only the main form keeps a task-bar button.
    EXPECT_FALSE(mainPeer.offTaskbar);
    EXPECT_TRUE(formPeer->offTaskbar);
    // A minimize reported by the main form's peer hides the other shown forms, and the restore
    // shows them again.
    mainPeer.events.MinimizedChanged(true);
    EXPECT_FALSE(form->Visible());
    mainPeer.events.MinimizedChanged(false);
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(closed->Visible());
}

} // namespace
