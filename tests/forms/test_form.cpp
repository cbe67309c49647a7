/*
 * Defines the test form's static hooks and its description, and the handlers that append what they
 * saw to the form's events. A test reads those events, or the probe's shared log, to learn the
 * order in which the library called them.
 */
#include "test_form.h"

#include "base/exception.h"
#include "base/text.h"

// Stays null unless a test points it at a vector; a null log makes the probe record nothing.
std::vector<std::string>* TProbe::log = nullptr;
bool TProbe::failLoaded = false;
std::function<void(TTestForm&)> TTestForm::onCreate;

TProbe::~TProbe()
{
    if (log)
        log->push_back("destroyed " + Name());
}

// The entry is logged before any throw, so a failing Loaded still leaves its line in the log.
void TProbe::Loaded()
{
    if (log)
        log->push_back("loaded " + Name() + " of " + Owner()->Name());
    if (failLoaded)
        throw Exception(u"Probe failed");
}

// The Parent and Menu fields name other components by their Name. TabOrder puts Edit1 first,
// Button1 second and Group1 third, which differs from the order in which they are listed.
const TFormDescription& TTestForm::Description()
{
    using F = TTestForm;
    // A function-local static, built on the first call and shared by every TTestForm afterwards.
    static const TFormDescription description{
        .Name = "TestForm",
        .Caption = u"Test Čaption",
        .ClientWidth = 200,
        .ClientHeight = 120,
        .AutoSize = true,
        .BorderWidth = 2,
        .Font = {.Name = u"Liberation Sans", .Height = -11},
        .Position = TPosition::ScreenCenter,
        .Menu = "Menu1",
        .OnCreate = Handler<&F::FormCreate>,
        .Components =
            {
                {.Name = "Label1",
                 .Kind = Field<&F::Label1>,
                 .Bounds = {8, 3, 40, 13},
                 .Text = u"<b>Label</b>"},
                {.Name = "Edit1",
                 .Kind = Field<&F::Edit1>,
                 .Bounds = {100, 0, 49, 21},
                 .Text = u"0",
                 .MaxLength = 4,
                 .TabOrder = 0,
                 .OnChange = Handler<&F::Edit1Change>,
                 .OnKeyPress = Handler<&F::Edit1KeyPress>},
                {.Name = "Group1",
                 .Kind = Field<&F::Group1>,
                 .Bounds = {0, 27, 193, 65},
                 .Text = u" Group ",
                 .Items = {u"One", u"Two", u"Three"},
                 .TabOrder = 2,
                 .OnClick = Handler<&F::Group1Click>},
                {.Name = "Button1",
                 .Kind = Field<&F::Button1>,
                 .Bounds = {150, 96, 39, 17},
                 .Text = u"Ok",
                 .TabOrder = 1,
                 .OnClick = Handler<&F::Button1Click>},
                {.Name = "Menu1", .Kind = Field<&F::Menu1>},
                {.Name = "MFile", .Kind = Field<&F::MFile>, .Parent = "Menu1", .Text = u"File"},
                {.Name = "MOpen",
                 .Kind = Field<&F::MOpen>,
                 .Parent = "MFile",
                 .Text = u"Open",
                 .OnClick = Handler<&F::MenuClick>},
                {.Name = "MSave",
                 .Kind = Field<&F::MSave>,
                 .Parent = "MFile",
                 .Text = u"Save",
                 .OnClick = Handler<&F::MenuClick>},
                {.Name = "MHelp",
                 .Kind = Field<&F::MHelp>,
                 .Parent = "Menu1",
                 .Text = u"Help",
                 .OnClick = Handler<&F::MenuClick>},
                {.Name = "Probe1", .Kind = Field<&F::Probe1>},
            },
    };
    return description;
}

// "create" is recorded before the hook runs, so anything the hook records comes after it.
void TTestForm::FormCreate(TObject*)
{
    events.push_back("create");
    // onCreate is static, so it applies to every TTestForm created while it is set.
    if (onCreate)
        onCreate(*this);
}

void TTestForm::Edit1Change(TObject*)
{
    // Records the text as it stands when the change is reported; onChange runs only after that.
    events.push_back("change " + TextToUtf8(Edit1->Text()));
    if (onChange)
        onChange();
}

void TTestForm::Edit1KeyPress(TObject*, char16_t& Key)
{
    // Key is passed by reference, so the hook can rewrite it.
    if (onKeyPress)
        onKeyPress(Key);
}

void TTestForm::Group1Click(TObject*)
{
    events.push_back("click " + std::to_string(Group1->ItemIndex()));
}

void TTestForm::Button1Click(TObject*)
{
    events.push_back("button");
}

// Shared by MOpen, MSave and MHelp, which are told apart by the sender's name, for example "menu
// MSave".
void TTestForm::MenuClick(TObject* Sender)
{
    events.push_back("menu " + static_cast<TComponent*>(Sender)->Name());
}
