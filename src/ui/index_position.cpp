/*
 * Shows, for the number typed into PoziceVIndexu, the animation that ComputeAnimationAtPosition
 * finds there: its number, its type's name, the entry's place in it, and, from
 * ComputeAnimationRange, its first and last positions. Every edit of the box recomputes all five
 * results, and FormCreate does the same once so they are shown before anything is typed. The type
 * is kept in shownClass_ as a number, and ShowClassName turns it into a name from the main
 * window's RTyp list. It runs after each computation and again on every language change, so the
 * name follows the current language without recomputing.
 */
#include "ui/index_position.h"

#include "base/text.h"
#include "ui/kvintor_calculator.h"
#include "ui/number_box.h"

#include <optional>

// Cleared by the destructor when it names the destroyed form, so holders see null rather than a
// dangling form.
TPositionForm* PositionForm = nullptr;

namespace {

constexpr TFontDesc Tahoma{.Name = u"Tahoma", .Height = -11};
// Only the first and last positions use the bold font, which sets them apart from the other
// results.
constexpr TFontDesc TahomaBold{.Name = u"Tahoma", .Height = -11, .Style = TFontStyle::Bold};

} // namespace

// Leaves the global alone when it already names another form.
TPositionForm::~TPositionForm()
{
    if (PositionForm == this)
        PositionForm = nullptr;
}

const TFormDescription& TPositionForm::Description()
{
    using F = TPositionForm;
    // The main window's margins and columns: captions at 8, the box at 128, results at 136, the
    // rows below the box 16 pixels apart. FormCreate fills the results.
    static const TFormDescription description{
        .Name = "PositionForm",
        .Caption = u"Pozice v indexu",
        .LangEntry = 1,
        .ClientWidth = 193,
        .ClientHeight = 107,
        .AutoSize = true,
        .BorderStyle = TBorderStyle::Dialog,
        .BorderWidth = 2,
        .Font = Tahoma,
        .Position = TPosition::MainFormCenter,
        .OnCreate = Handler<&F::FormCreate>,
        .Components =
            {
                {.Name = "TPozice",
                 .Kind = Field<&F::TPozice>,
                 .Bounds = {8, 3, 84, 13},
                 .Text = u"Pozice v indexu :",
                 .LangEntry = 2,
                 .FocusControl = "PoziceVIndexu"},
                // Seven characters hold every position of the largest typable animation.
                {.Name = "PoziceVIndexu",
                 .Kind = Field<&F::PoziceVIndexu>,
                 .Bounds = {128, 0, 65, 21},
                 .Text = u"0",
                 .MaxLength = 7,
                 .TabOrder = 0,
                 .OnChange = Handler<&F::PoziceVIndexuChange>,
                 .OnKeyPress = Handler<&F::PoziceVIndexuKeyPress>},
                {.Name = "TCislo",
                 .Kind = Field<&F::TCislo>,
                 .Bounds = {8, 30, 71, 13},
                 .Text = u"Číslo animace :",
                 .LangEntry = 3,
                 .FocusControl = "TCisloAnimace"},
                {.Name = "TTyp",
                 .Kind = Field<&F::TTyp>,
                 .Bounds = {8, 46, 64, 13},
                 .Text = u"Typ animace :",
                 .LangEntry = 4,
                 .FocusControl = "TTypAnimace"},
                {.Name = "TZaznam",
                 .Kind = Field<&F::TZaznam>,
                 .Bounds = {8, 62, 92, 13},
                 .Text = u"Záznam v animaci :",
                 .LangEntry = 5,
                 .FocusControl = "TZaznamVAnimaci"},
                {.Name = "TPrvni",
                 .Kind = Field<&F::TPrvni>,
                 .Bounds = {8, 78, 106, 13},
                 .Text = u"První pozice animace :",
                 .LangEntry = 6,
                 .FocusControl = "TPrvniPozice"},
                {.Name = "TPosledni",
                 .Kind = Field<&F::TPosledni>,
                 .Bounds = {8, 94, 121, 13},
                 .Text = u"Poslední pozice animace :",
                 .LangEntry = 7,
                 .FocusControl = "TPosledniPozice"},
                {.Name = "TCisloAnimace",
                 .Kind = Field<&F::TCisloAnimace>,
                 .Bounds = {136, 30, 0, 13},
                 .SelectableText = true},
                {.Name = "TTypAnimace",
                 .Kind = Field<&F::TTypAnimace>,
                 .Bounds = {136, 46, 0, 13},
                 .SelectableText = true},
                {.Name = "TZaznamVAnimaci",
                 .Kind = Field<&F::TZaznamVAnimaci>,
                 .Bounds = {136, 62, 0, 13},
                 .SelectableText = true},
                {.Name = "TPrvniPozice",
                 .Kind = Field<&F::TPrvniPozice>,
                 .Bounds = {136, 78, 0, 13},
                 .Font = TahomaBold,
                 .SelectableText = true},
                {.Name = "TPosledniPozice",
                 .Kind = Field<&F::TPosledniPozice>,
                 .Bounds = {136, 94, 0, 13},
                 .Font = TahomaBold,
                 .SelectableText = true},
                {.Name = "XPManifest1", .Kind = Field<&F::XPManifest1>},
                {.Name = "DKLanguageController1",
                 .Kind = LanguageControllerField<&F::DKLanguageController1>},
            },
    };
    // Built on the first call only; every call returns the same object.
    return description;
}

void TPositionForm::FormCreate(TObject*)
{
    // The manager translates the main window before this one, which it made later, so the
    // main window's list is already the new language's here.
    DKLanguageController1->OnLanguageChanged = [this](TObject*) { ShowClassName(); };
    // The box starts with "0", so this fills the results before any key is pressed.
    PoziceVIndexuChange(this);
}

void TPositionForm::PoziceVIndexuKeyPress(TObject*, char16_t& Key)
{
    AdmitDigitsAndBackspace(Key);
}

void TPositionForm::PoziceVIndexuChange(TObject*)
{
    const std::int32_t position = ReadNumberBox(*PoziceVIndexu);
    const std::optional<TAnimationEntry> entry = ComputeAnimationAtPosition(position);
    // With no entry, all five results are emptied and shownClass_ is reset, so a later language
    // change does not bring back the last entry's type name.
    if (!entry) {
        shownClass_ = atNone;
        for (TLabel* result :
             {TCisloAnimace, TTypAnimace, TZaznamVAnimaci, TPrvniPozice, TPosledniPozice})
            result->SetCaption(u"");
        return;
    }
    // The range is derived from the animation's number and type, not from the typed position.
    const TAnimationRange range = ComputeAnimationRange(entry->Number, entry->AnimationType);
    // Set before ShowClassName, which reads it; the language handler reads it again later.
    shownClass_ = entry->AnimationType;
    TCisloAnimace->SetCaption(IntToText(entry->Number));
    ShowClassName();
    TZaznamVAnimaci->SetCaption(IntToText(entry->Place));
    TPrvniPozice->SetCaption(IntToText(range.First));
    TPosledniPozice->SetCaption(IntToText(range.Last));
}

// Called after each computation and from OnLanguageChanged; with no main window, the caption is
// emptied.
void TPositionForm::ShowClassName()
{
    // A language file's list may be shorter than the classes: the name is then left empty, as
    // the main window then shows no button for the class either.
    const std::vector<std::u16string>* names = KvintorForm ? &KvintorForm->RTyp->Items() : nullptr;
    // For example, with three names in the list, class 1 shows the second name and class 3 shows
    // an empty caption; a negative class also gives an empty one.
    const bool named = names && shownClass_ >= 0 && std::size_t(shownClass_) < names->size();
    TTypAnimace->SetCaption(named ? (*names)[std::size_t(shownClass_)] : std::u16string());
}
