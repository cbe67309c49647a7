/*
 * Checks behaviour that every backend must share, each test running once for each driver the test
 * parameter makes. The fixture builds the application over the driver's backend, collects message
 * box requests in boxes, and shows a TTestForm. Tests then act through the driver, which types,
 * pastes, presses keys and reports what the window system shows. Tests skip themselves when a
 * driver has no keyboard or shows no boxes. The form classes here describe their controls in
 * static TFormDescription tables, each entry tied to a member through Field and to handlers
 * through Handler.
 */
#include "backend_contract.h"

#include "base/exception.h"
#include "base/text.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>

// GetParam() yields a function that makes the driver, so the driver exists before its backend goes
// to the application. Pump lets the backend finish showing the form, and clearing events
// afterwards leaves only what each test causes.
BackendContract::BackendContract() : driver(GetParam()())
{
    application.emplace(driver->CreateBackend());
    application->SetTitle(u"Test Title");
    application->SetMessageBoxSink(
        [this](const TMessageBoxRequest& request) { boxes.push_back(request); });
    form = TForm::Create<TTestForm>(nullptr);
    form->Show();
    driver->Pump();
    form->events.clear();
}

BackendContract::~BackendContract()
{
    // The fixture's form is freed first, while the application that lists it still exists.
    delete form;
    // The other forms go with the application, and the backend with them.
    application.reset();
}

void BackendContract::Type(std::u16string_view keys) const
{
    // Each character reaches Edit1 as a separate key, so the form's key filter sees, and may
    // change, them one by one.
    for (const char16_t key : keys)
        driver->Type(*form->Edit1, key);
}

namespace {

using Events = std::vector<std::string>;

// Setting the key to 0 swallows it; setting another character types that instead. Typing "1a2x",
// Ctrl+V and Enter yields "1", nothing, "2", "9", nothing, nothing, giving "129". Then "d" turns
// into Backspace and deletes the 9. seen records each key before the filter changes it, and Text
// follows what is shown.
TEST_P(BackendContract, TypedKeysPassTheFilterWhichReplacesOrSwallowsThem)
{
    std::u16string seen;
    form->onKeyPress = [&](char16_t& key) {
        seen += key;
        if (key == u'a' || key == u'\x16' || key == u'\r')
            key = 0;
        else if (key == u'x')
            key = u'9';
        else if (key == u'd')
            key = u'\b';
    };
    form->Edit1->SetText(u"");
    Type(u"1a2x\x16\r");
    EXPECT_EQ(driver->ShownText(*form->Edit1), u"129") << "a, Ctrl+V and Enter swallowed";
    Type(u"d");
    EXPECT_EQ(driver->ShownText(*form->Edit1), u"12") << "the Backspace a key became deletes";
    Type(u"\b");
    EXPECT_EQ(seen, u"1a2x\x16\rd\b");
    EXPECT_EQ(form->Edit1->Text(), u"1");
}

// The form's events show it records "change <text>" before calling onChange. Backspace at caret 1
// of "5" empties the box, so the outer change records "change " and onChange sets "0". That nested
// change records "change 0" and "after 0" before the outer one adds its own "after 0". The caret
// left at 0 puts the typed 7 in front: "70".
TEST_P(BackendContract, ChangeMadeInsideChangeRunsNestedAndLeavesTheCaretAtZero)
{
    form->onChange = [this] {
        if (form->Edit1->Text().empty())
            form->Edit1->SetText(u"0");
        form->events.push_back("after " + TextToUtf8(form->Edit1->Text()));
    };
    form->Edit1->SetText(u"5");
    EXPECT_EQ(driver->Caret(*form->Edit1), 0) << "a change by the program leaves the caret at 0";
    form->events.clear();
    driver->PlaceCaret(*form->Edit1, 1);
    Type(u"\b");
    EXPECT_EQ(form->events, (Events{"change ", "change 0", "after 0", "after 0"}));
    EXPECT_EQ(driver->Caret(*form->Edit1), 0);
    Type(u"7");
    EXPECT_EQ(form->Edit1->Text(), u"70");
    EXPECT_EQ(driver->ShownText(*form->Edit1), u"70");
}

// Every way of pasting takes the clipboard's first line, as a key that typed it all would.
TEST_P(BackendContract, APasteInsertsTheFirstLineOverTheSelectionWithinTheLimit)
{
    // The box's designed length, 4, cuts what is left of the line.
    struct Case
    {
        const char* name;
        std::u16string_view clipboard;
        int start, end; // the selection; equal: the caret
        std::u16string_view text;
    };
    // Over "12", a paste of "17" and a break replaces the selected "12" with "17", whether the
    // break is CR LF, LF or CR. At caret 1, "3" lands between to give "132", and "123456" is cut
    // to the length 4, giving "1234". A clipboard that starts with a break inserts nothing,
    // keeping "12" at the caret and emptying a selection.
    for (const Case& c : {
             Case{"CR LF", u"17\r\n25", 0, 2, u"17"},
             Case{"LF", u"17\n25", 0, 2, u"17"},
             Case{"CR", u"17\r25", 0, 2, u"17"},
             Case{"at the caret", u"3\r\n4", 1, 1, u"132"},
             Case{"then the limit", u"123456\n7", 0, 2, u"1234"},
             Case{"a break first, at the caret", u"\r\n25", 2, 2, u"12"},
             Case{"a break first, over the selection", u"\r\n25", 0, 2, u""},
         }) {
        SCOPED_TRACE(c.name);
        form->Edit1->SetText(u"12");
        driver->Select(*form->Edit1, c.start, c.end);
        driver->Paste(*form->Edit1, c.clipboard, TPasteWay::ShiftInsert);
        EXPECT_EQ(driver->ShownText(*form->Edit1), c.text);
        EXPECT_EQ(form->Edit1->Text(), c.text);
    }
    // Ctrl+V, Shift+Insert and the context menu must all insert the same first line, "17".
    for (const TPasteWay way : {TPasteWay::CtrlV, TPasteWay::ShiftInsert, TPasteWay::ContextMenu}) {
        SCOPED_TRACE(int(way));
        form->Edit1->SetText(u"");
        driver->Paste(*form->Edit1, u"17\r25", way);
        EXPECT_EQ(form->Edit1->Text(), u"17");
    }
}

// A form of captioned controls: a label that names the edit box, one that names nothing, a
// button and a radio group.
class TCaptionsForm : public TForm
{
public:
    using TForm::TForm;
    // The description is built once and shared. Naming's FocusControl makes it the label that
    // names Edit, while Plain names nothing; the tab orders put Group first, then Button, then
    // Edit.
    static const TFormDescription& Description()
    {
        using F = TCaptionsForm;
        static const TFormDescription description{
            .Name = "CaptionsForm",
            .ClientWidth = 200,
            .ClientHeight = 120,
            .BorderStyle = TBorderStyle::Dialog,
            .Font = {.Name = u"Liberation Sans", .Height = -11},
            .Components =
                {
                    {.Name = "Naming",
                     .Kind = Field<&F::Naming>,
                     .Bounds = {8, 3, 60, 13},
                     .Text = u"&Number",
                     .FocusControl = "Edit"},
                    {.Name = "Edit",
                     .Kind = Field<&F::Edit>,
                     .Bounds = {80, 0, 49, 21},
                     .TabOrder = 2},
                    {.Name = "Plain", .Kind = Field<&F::Plain>, .Bounds = {8, 24, 60, 13}},
                    {.Name = "Button",
                     .Kind = Field<&F::Button>,
                     .Bounds = {150, 96, 39, 17},
                     .TabOrder = 1},
                    {.Name = "Group",
                     .Kind = Field<&F::Group>,
                     .Bounds = {0, 40, 140, 50},
                     .Items = {u"One", u"Two"},
                     .TabOrder = 0},
                },
        };
        return description;
    }

    // The tests use these right after Create, so creation fills them from the entries tied to them
    // by Field.
    TLabel* Naming = nullptr;
    TEdit* Edit = nullptr;
    TLabel* Plain = nullptr;
    TButton* Button = nullptr;
    TRadioGroup* Group = nullptr;
};

// "&" marks the access key in the captions of buttons, radio groups and their items, and of
// labels that focus another control; other labels show it as written.
TEST_P(BackendContract, AccessKeysAreMarkedWhereTheyWorkAndPlainLabelsShowTheAmpersand)
{
    TKeyboardDriver* keyboard = driver->Keyboard();
    if (keyboard == nullptr)
        GTEST_SKIP() << "this backend draws no captions";
    const std::unique_ptr<TCaptionsForm> captions(TForm::Create<TCaptionsForm>(nullptr));
    captions->Show();
    driver->Pump();
    struct Case
    {
        std::u16string_view caption;
        TShownCaption marked;
    };
    // A single & is dropped and marks the next character as the key, and && shows one & and marks
    // nothing. In "&&Ok&" the pair shows "&" and the trailing & has nothing after it, so no key is
    // marked; likewise in "Ends in &".
    for (const Case& c : {
             Case{u"&Ok", {u"Ok", u'O'}},
             Case{u"Fish && &Chips", {u"Fish & Chips", u'C'}},
             Case{u"&&Ok&", {u"&Ok&", 0}},
             Case{u"Ends in &", {u"Ends in &", 0}},
         }) {
        SCOPED_TRACE(TextToUtf8(c.caption));
        captions->Naming->SetCaption(c.caption);
        captions->Plain->SetCaption(c.caption);
        captions->Button->SetCaption(c.caption);
        captions->Group->SetCaption(c.caption);
        // Setting the Items text to the caption makes it the group's item 0, which the last check
        // reads.
        captions->Group->SetTextProperty("Items", c.caption);
        EXPECT_EQ(keyboard->DrawnCaption(*captions->Naming), c.marked) << "a label naming the box";
        // A label naming nothing shows the caption exactly as written, with no access key.
        EXPECT_EQ(keyboard->DrawnCaption(*captions->Plain),
                  (TShownCaption{std::u16string(c.caption)}))
            << "a label naming nothing";
        EXPECT_EQ(keyboard->DrawnCaption(*captions->Button), c.marked) << "a button";
        EXPECT_EQ(keyboard->DrawnCaption(*captions->Group), c.marked) << "a radio group";
        EXPECT_EQ(keyboard->DrawnCaption(*captions->Group, 0), c.marked) << "a radio group's item";
    }

    // Restoring "&Number" gives Naming the key N. Focus is first moved into the group so that
    // pressing N has to move it to Edit, the control the label names.
    captions->Naming->SetCaption(u"&Number");
    keyboard->Click(*captions->Group, 0);
    ASSERT_TRUE(keyboard->Focused(*captions->Group, 0));
    keyboard->PressAccessKey(*captions, u'N');
    EXPECT_TRUE(keyboard->Focused(*captions->Edit)) << "the label's key focuses what it names";
}

// The group is one tab stop, its selected button or the first while none is; the arrows move
// the selection through it, wrapping around, and the focus with it.
TEST_P(BackendContract, ARadioGroupIsOneTabStopAndItsArrowsMoveTheSelectionAround)
{
    TKeyboardDriver* keyboard = driver->Keyboard();
    if (keyboard == nullptr)
        GTEST_SKIP() << "this backend has no keyboard focus";
    // Tab order: Edit1, Button1, Group1.
    const auto tabIntoTheGroup = [this, keyboard] {
        // From Edit1, the first Tab reaches Button1 and the second reaches the group.
        keyboard->Focus(*form->Edit1);
        keyboard->Press(*form, TKey::Tab);
        keyboard->Press(*form, TKey::Tab);
    };
    tabIntoTheGroup();
    EXPECT_TRUE(keyboard->Focused(*form->Group1, 0)) << "nothing selected: entered at the first";
    EXPECT_EQ(form->Group1->ItemIndex(), -1);
    EXPECT_TRUE(form->events.empty()) << "the focus picks nothing";
    keyboard->Press(*form, TKey::Tab);
    EXPECT_TRUE(keyboard->Focused(*form->Edit1)) << "the other buttons are no tab stops";

    // Setting the index by program records no click, since the expected events begin with the
    // arrows. From item 1, Down picks 2, Down wraps to 0 and Up wraps back to 2.
    form->Group1->SetItemIndex(1);
    tabIntoTheGroup();
    EXPECT_TRUE(keyboard->Focused(*form->Group1, 1)) << "entered at the selected one";
    keyboard->Press(*form, TKey::Down);
    keyboard->Press(*form, TKey::Down);
    keyboard->Press(*form, TKey::Up);
    EXPECT_EQ(form->events, (Events{"click 2", "click 0", "click 2"}));
    EXPECT_TRUE(keyboard->Focused(*form->Group1, 2));
    keyboard->Press(*form, TKey::Tab);
    EXPECT_TRUE(keyboard->Focused(*form->Edit1));

    struct Case
    {
        const char* name;
        TKey key;
        int picked;
    };
    // With nothing selected, focus sits on button 0: Space selects that button, while Down moves
    // on to button 1.
    for (const Case& c : {Case{"Space", TKey::Space, 0}, Case{"Down", TKey::Down, 1}}) {
        SCOPED_TRACE(c.name);
        form->Group1->SetItemIndex(-1);
        tabIntoTheGroup();
        form->events.clear();
        keyboard->Press(*form, c.key);
        EXPECT_EQ(form->events, (Events{"click " + std::to_string(c.picked)}))
            << "unselected, the focused first button picks from itself";
        EXPECT_TRUE(keyboard->Focused(*form->Group1, c.picked));
    }

    // The one line "Only" leaves a single item. Clicking it selects it, and events are cleared
    // after so that only the arrows count.
    form->Group1->SetTextProperty("Items", u"Only");
    keyboard->Click(*form->Group1, 0);
    form->events.clear();
    for (const TKey key : {TKey::Down, TKey::Up})
        keyboard->Press(*form, key);
    EXPECT_TRUE(form->events.empty()) << "in a group of one the arrows pick nothing new";
    EXPECT_TRUE(keyboard->Focused(*form->Group1, 0));
}

class TClosingForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description()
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

    // Action arrives holding the form's default, which is kept in defaultAction before the handler
    // either throws or replaces it with chosen.
    void FormClose(TObject*, TCloseAction& Action)
    {
        defaultAction = Action;
        if (fail)
            throw Exception(u"Cannot close");
        Action = chosen;
    }

    std::optional<TCloseAction> defaultAction;
    TCloseAction chosen = TCloseAction::Hide;
    // When set, FormClose throws before Action is changed.
    bool fail = false;
};

// What a form's OnClose handler decides when the form is closed. The close box arrives as a
// close event, as Close() and Alt+F4 do.
TEST_P(BackendContract, TheCloseHandlersChoiceDecidesWhatTheCloseBoxDoes)
{
    struct Case
    {
        const char* name;
        TCloseAction chosen;
        bool fail;
        bool visible;
        bool freed;
    };
    // A form that is not the main one gets Hide as its default. A failing handler is reported in
    // one box and the form stays shown even though it would have chosen Free. Free is only carried
    // out by the next Pump.
    for (const Case& c : {
             Case{"None keeps it open", TCloseAction::None, false, true, false},
             Case{"Hide hides it", TCloseAction::Hide, false, false, false},
             Case{"Free frees it afterwards", TCloseAction::Free, false, false, true},
             Case{"a failing handler keeps it open", TCloseAction::Free, true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        auto* closing = TForm::Create<TClosingForm>(nullptr);
        closing->chosen = c.chosen;
        closing->fail = c.fail;
        closing->Show();
        driver->Pump();
        // Whether the form lives is read from Forms, without touching the form, which may already
        // be freed.
        const auto alive = [&] {
            return std::ranges::find(application->Forms(), closing) != application->Forms().end();
        };

        driver->PressCloseBox(*closing);

        ASSERT_TRUE(alive()) << "never freed inside the close event";
        EXPECT_EQ(closing->defaultAction, TCloseAction::Hide);
        EXPECT_EQ(closing->Visible(), c.visible);
        EXPECT_EQ(driver->Shown(*closing), c.visible);
        EXPECT_EQ(boxes.size(), c.fail ? 1u : 0u);
        driver->Pump();
        EXPECT_EQ(!alive(), c.freed);
        // Forms that survive are deleted here so the next case starts with only the fixture's
        // form.
        if (alive())
            delete closing;
    }
}

// The main form's handler gets Free as its default. None keeps the program running and the form
// shown, and a later Hide then terminates the application.
TEST_P(BackendContract, MainFormIsToldFreeAndNoneKeepsTheProgramRunning)
{
    TClosingForm* main = nullptr;
    application->CreateForm(main);
    main->Show();
    main->chosen = TCloseAction::None;
    main->Close();
    EXPECT_EQ(main->defaultAction, TCloseAction::Free);
    EXPECT_FALSE(application->Terminated());
    EXPECT_TRUE(main->Visible());

    main->chosen = TCloseAction::Hide;
    main->Close();
    EXPECT_TRUE(application->Terminated()) << "any closing of the main form but None ends it";
}

// A form 100 x 50 inside its frame, centred over the main one.
class TOverMainForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description()
    {
        static const TFormDescription description{
            .Name = "OverMainForm",
            .ClientWidth = 100,
            .ClientHeight = 50,
            .BorderStyle = TBorderStyle::Dialog,
            .Font = {.Name = u"Liberation Sans", .Height = -11},
            .Position = TPosition::MainFormCenter,
        };
        return description;
    }
};

// Where a length starts that is centred on another, the halves rounded towards zero.
int Centred(int start, int length, int centredLength)
{
    // Centred(0, 1920, 100) is 0 + 1820 / 2 = 910, and Centred(0, 100, 301) is 0 + -201 / 2 =
    // -100.
    return start + (length - centredLength) / 2;
}

TEST_P(BackendContract, AFormFirstShownIsCentredOnThePrimaryScreen)
{
    // The fixture's form was shown with no position set, and its whole frame, decorations
    // included, must be centred on the primary screen.
    const TBounds screen = driver->Screens().PrimaryScreen;
    const TBounds frame = driver->ShownFrame(*form);
    EXPECT_EQ(frame.Left, Centred(screen.Left, screen.Width, frame.Width));
    EXPECT_EQ(frame.Top, Centred(screen.Top, screen.Height, frame.Height));
}

// A form that sizes itself to its controls grows no larger than the work area, and one shown
// in the work area's middle that grows past its right edge comes back onto it.
TEST_P(BackendContract, AnAutoSizedFormStaysWithinTheWorkArea)
{
    const TBounds work = driver->Screens().WorkArea;
    // The form is moved to the work area's middle, and then a caption of 1000 'W' grows Label1 and
    // the form with it. EXPECT_GT confirms it grew past half the work area, so the remaining
    // checks test a form that had to come back onto the work area.
    driver->DragFrameTo(*form, work.Left + work.Width / 2, work.Top + work.Height / 2);
    driver->Pump();
    form->Label1->SetCaption(std::u16string(1000, u'W'));
    driver->Pump();
    const TBounds frame = driver->ShownFrame(*form);
    EXPECT_GT(frame.Width, work.Width / 2);
    EXPECT_GE(frame.Left, work.Left);
    EXPECT_GE(frame.Top, work.Top);
    EXPECT_LE(frame.Left + frame.Width, work.Left + work.Width) << frame.Left << "+" << frame.Width;
    EXPECT_LE(frame.Top + frame.Height, work.Top + work.Height) << frame.Top << "+" << frame.Height;
}

// Over a main window beyond the desktop's left or top edge the frame is moved onto that edge,
// where its title bar stays reachable; elsewhere it is centred on the main window's frame.
TEST_P(BackendContract, AFormOverTheMainOneIsCentredOnItsFrameAndKeptOnTheDesktop)
{
    TTestForm* main = nullptr;
    application->CreateForm(main);
    main->Show();
    driver->Pump();
    const TDesktop desktop = driver->Screens();
    // The main window's corner in the middle case lies a third of the way into the primary screen.
    const int middleLeft = desktop.PrimaryScreen.Left + desktop.PrimaryScreen.Width / 3;
    const int middleTop = desktop.PrimaryScreen.Top + desktop.PrimaryScreen.Height / 3;
    struct Case
    {
        const char* name;
        int mainLeft, mainTop;
        bool ontoLeft, ontoTop;
    };
    // The other two cases drag the main frame 150 pixels beyond the desktop's left edge or 100
    // above its top.
    for (const Case& c : {
             Case{"in the middle", middleLeft, middleTop, false, false},
             Case{"beyond the left edge", desktop.Left - 150, middleTop, true, false},
             Case{"beyond the top edge", middleLeft, desktop.Top - 100, false, true},
         }) {
        SCOPED_TRACE(c.name);
        driver->DragFrameTo(*main, c.mainLeft, c.mainTop);
        driver->Pump();
        // Where the window system let it go: Qt's offscreen one keeps a window that would
        // leave the screen 2 pixels further in.
        const TBounds mainFrame = driver->ShownFrame(*main);

        const std::unique_ptr<TOverMainForm> over(TForm::Create<TOverMainForm>(nullptr));
        over->Show();
        driver->Pump();
        const TBounds frame = driver->ShownFrame(*over);
        const int centredLeft = Centred(mainFrame.Left, mainFrame.Width, frame.Width);
        const int centredTop = Centred(mainFrame.Top, mainFrame.Height, frame.Height);
        // These checks confirm each case really puts the centred position beyond the edge it
        // names, so the expectations that follow test the move onto the edge and not plain
        // centring.
        ASSERT_EQ(centredLeft < desktop.Left, c.ontoLeft);
        ASSERT_EQ(centredTop < desktop.Top, c.ontoTop);
        EXPECT_EQ(frame.Left, c.ontoLeft ? desktop.Left : centredLeft);
        EXPECT_EQ(frame.Top, c.ontoTop ? desktop.Top : centredTop);
    }
}

// The margins a form's peer reports, which the centring counts on, are those of the frame the
// window system shows around the window: a window with a menu bar, and a small dialog.
TEST_P(BackendContract, TheReportedFrameMarginsAreThoseOfTheShownFrame)
{
    const std::unique_ptr<TOverMainForm> dialog(TForm::Create<TOverMainForm>(nullptr));
    dialog->Show();
    driver->Pump();
    for (const TForm* shown : std::initializer_list<const TForm*>{form, dialog.get()}) {
        SCOPED_TRACE(shown->Name());
        const std::optional<TSize> margins = shown->Peer().FrameMargins();
        ASSERT_TRUE(margins) << "a shown window is framed";
        const TBounds frame = driver->ShownFrame(*shown);
        const TBounds window = driver->ShownWindow(*shown);
        EXPECT_EQ(window.Width, shown->Peer().WindowSize().Width);
        EXPECT_EQ(window.Height, shown->Peer().WindowSize().Height);
        // Each margin is the frame's size minus the window's in that dimension, and the window
        // must lie wholly within the frame.
        EXPECT_EQ(frame.Width - window.Width, margins->Width);
        EXPECT_EQ(frame.Height - window.Height, margins->Height);
        EXPECT_GE(window.Left, frame.Left);
        EXPECT_GE(window.Top, frame.Top);
        EXPECT_LE(window.Left + window.Width, frame.Left + frame.Width);
        EXPECT_LE(window.Top + window.Height, frame.Top + frame.Height);
    }
}

// An edit box and a button in the tab order, then a selectable result and a link, which take
// their places after them.
class TFocusForm : public TForm
{
public:
    using TForm::TForm;
    // Only Edit1 and Button1 have tab orders. Result1 has SelectableText and Link1 an OnClick
    // handler, while Plain1 has neither, and the test expects Tab to pass it by.
    static const TFormDescription& Description()
    {
        using F = TFocusForm;
        static const TFormDescription description{
            .Name = "FocusForm",
            .ClientWidth = 200,
            .ClientHeight = 100,
            .BorderStyle = TBorderStyle::Dialog,
            .Font = {.Name = u"Liberation Sans", .Height = -11},
            .Components =
                {
                    {.Name = "Edit1",
                     .Kind = Field<&F::Edit1>,
                     .Bounds = {100, 0, 49, 21},
                     .Text = u"0",
                     .TabOrder = 0},
                    {.Name = "Result1",
                     .Kind = Field<&F::Result1>,
                     .Bounds = {100, 30, 7, 13},
                     .Text = u"4620",
                     .SelectableText = true},
                    {.Name = "Plain1",
                     .Kind = Field<&F::Plain1>,
                     .Bounds = {0, 30, 7, 13},
                     .Text = u"Plain"},
                    {.Name = "Link1",
                     .Kind = Field<&F::Link1>,
                     .Bounds = {0, 50, 7, 13},
                     .Text = u"example.org",
                     .OnClick = Handler<&F::Link1Click>},
                    {.Name = "Button1",
                     .Kind = Field<&F::Button1>,
                     .Bounds = {150, 70, 39, 17},
                     .Text = u"Ok",
                     .TabOrder = 1},
                },
        };
        return description;
    }
    // Counts each click on the link, whether from the mouse or from a key.
    void Link1Click(TObject*) { ++clicks; }

    TEdit* Edit1 = nullptr;
    TLabel* Result1 = nullptr;
    TLabel* Plain1 = nullptr;
    TLabel* Link1 = nullptr;
    TButton* Button1 = nullptr;
    int clicks = 0;
};

// Tab goes round the edit box, the button, the result and the link; the plain label is passed
// by. Ctrl+C copies the result that Tab entered, and Enter and Space click the link.
TEST_P(BackendContract, TabReachesSelectableTextAndLinksWhichTakeTheirKeys)
{
    TKeyboardDriver* keyboard = driver->Keyboard();
    if (keyboard == nullptr)
        GTEST_SKIP() << "this backend has no keyboard";
    const std::unique_ptr<TFocusForm> focusForm(TForm::Create<TFocusForm>(nullptr));
    focusForm->Show();
    driver->Pump();
    // Focus starts on Edit1, tab order 0, so the first Tab lands on Button1. The chain then
    // reaches the result and the link and wraps back to Edit1 and Button1.
    keyboard->Press(*focusForm, TKey::Tab);
    const std::vector<const TControl*> chain{focusForm->Button1, focusForm->Result1,
                                             focusForm->Link1, focusForm->Edit1,
                                             focusForm->Button1};
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0)
            keyboard->Press(*focusForm, TKey::Tab);
        const TControl* focused = keyboard->FocusedControl(*focusForm);
        ASSERT_EQ(focused, chain[i])
            << "step " << i << ": " << (focused ? focused->Name() : std::string("nothing"));
    }
    keyboard->Press(*focusForm, TKey::Tab);
    ASSERT_EQ(keyboard->FocusedControl(*focusForm), focusForm->Result1)
        << keyboard->FocusedControl(*focusForm)->Name();
    // Ctrl+C copies the selectable result's text and must not count as a link click.
    keyboard->Press(*focusForm, TKey::CtrlC);
    EXPECT_EQ(keyboard->ClipboardText(), u"4620");
    EXPECT_EQ(focusForm->clicks, 0);

    keyboard->Press(*focusForm, TKey::Tab);
    ASSERT_EQ(keyboard->FocusedControl(*focusForm), focusForm->Link1);
    // Enter and Space each click the link once. Afterwards the form is still visible and no box
    // was reported, so neither key closed the form or raised an error.
    keyboard->Press(*focusForm, TKey::Enter);
    EXPECT_EQ(focusForm->clicks, 1);
    keyboard->Press(*focusForm, TKey::Space);
    EXPECT_EQ(focusForm->clicks, 2);
    EXPECT_TRUE(focusForm->Visible());
    EXPECT_TRUE(boxes.empty());
}

TEST_P(BackendContract, AMessageBoxKeepsInputFromEveryWindowUntilItIsClosed)
{
    auto* other = TForm::Create<TTestForm>(nullptr);
    other->Show();
    driver->Pump();
    // ShowBox shows the request over the given forms and returns what was seen while it was open,
    // or nothing when the backend shows no boxes.
    const std::optional<TShownBox> shown = driver->ShowBox(
        application->Backend(),
        {.Caption = u"Box Title", .Text = u"<b>not bold</b>.", .Icon = TMessageBoxIcon::Error},
        application->Forms());
    if (!shown)
        GTEST_SKIP() << "this backend shows no boxes";
    EXPECT_EQ(shown->Caption, u"Box Title");
    EXPECT_EQ(shown->Text, u"<b>not bold</b>.");
    EXPECT_TRUE(shown->ErrorIcon);
    // The markup comes through unchanged, so it is shown as plain text. WindowsTakeInput is false
    // because no window took input while the box was open, and after ShowBox returns both forms
    // take input again.
    EXPECT_TRUE(shown->PlainText);
    EXPECT_FALSE(shown->WindowsTakeInput);
    EXPECT_TRUE(driver->TakesInput(*form));
    EXPECT_TRUE(driver->TakesInput(*other));
    delete other;
}

} // namespace
