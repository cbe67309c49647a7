// What a form's OnClose handler decides when the form is closed, by Close() or by the window
// system (close box, Alt+F4), which both arrive as a close event.

#include "forms_test_support.h"

#include "base/exception.h"

#include <QPointer>
#include <QTest>

#include <optional>

namespace {

class TClosingForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description();

    // Records the action proposed before the handler changes it. A throw leaves Action as
    // proposed; otherwise Action becomes the test's chosen value.
    void FormClose(TObject*, TCloseAction& Action)
    {
        defaultAction = Action;
        if (fail)
            throw Exception(u"Cannot close");
        Action = chosen;
    }

    std::optional<TCloseAction> defaultAction;
    TCloseAction chosen = TCloseAction::Hide;
    bool fail = false;
};

const TFormDescription& TClosingForm::Description()
{
    static const TFormDescription description{
        .Name = "ClosingForm",
        .ClientWidth = 100,
        .ClientHeight = 40,
        .BorderStyle = TBorderStyle::Dialog,
        .Font = {.Name = u"Liberation Sans", .Height = -11},
        .OnClose = Handler<&TClosingForm::FormClose>,
    };
    return description;
}

// Runs the deletions deferred while the form closed, so a QPointer reflects a Free action before
// it is checked.
void ProcessDeferredFrees()
{
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

class CloseActionTest : public FormsTest
{
};

TEST_F(CloseActionTest, TheHandlersChoiceDecidesWhatClosingDoes)
{
    struct Case
    {
        const char* name;
        TCloseAction chosen;
        bool fail;
        bool visible;
        bool freed;
    };
    for (const Case& c : {
             Case{"None keeps it open", TCloseAction::None, false, true, false},
             Case{"Hide hides it", TCloseAction::Hide, false, false, false},
             Case{"Free frees it afterwards", TCloseAction::Free, false, false, true},
             Case{"a failing handler keeps it open", TCloseAction::Free, true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        TClosingForm* form = TForm::Create<TClosingForm>(nullptr);
        form->chosen = c.chosen;
        form->fail = c.fail;
        form->Show();
        // QPointer becomes null when the widget is deleted, so the test can tell whether Free took
        // effect without touching a freed form.
        QPointer<QWidget> window = QtWindowOf(form);

        window->close(); // as the window system's close box does

        ASSERT_TRUE(window) << "never freed inside the close event";
        EXPECT_EQ(form->defaultAction, TCloseAction::Hide);
        EXPECT_EQ(form->Visible(), c.visible);
        // A throwing handler produces exactly one error box, recorded by the fixture instead of
        // shown.
        EXPECT_EQ(boxes.size(), c.fail ? 1u : 0u);
        ProcessDeferredFrees();
        EXPECT_EQ(window.isNull(), c.freed);
        // Only forms still alive are deleted here, so each case starts without a leftover window.
        if (window)
            delete form;
    }
}

TEST_F(CloseActionTest, MainFormIsToldFreeAndNoneKeepsTheProgramRunning)
{
    // For the form made through CreateForm, the proposed action is Free, not Hide. Choosing None
    // keeps both the window and the application running.
    TClosingForm* main = nullptr;
    application.CreateForm(main);
    main->Show();
    main->chosen = TCloseAction::None;
    main->Close();
    EXPECT_EQ(main->defaultAction, TCloseAction::Free);
    EXPECT_FALSE(application.Terminated());
    EXPECT_TRUE(main->Visible());

    main->chosen = TCloseAction::Hide;
    main->Close();
    EXPECT_TRUE(application.Terminated()) << "any closing of the main form but None ends it";
}

} // namespace
