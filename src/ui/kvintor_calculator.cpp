#include "ui/kvintor_calculator.h"

#include "base/text.h"
#include "calc/animation_range.h"
#include "l10n/language_manager.h"
#include "platform/language_name.h"
#include "ui/index_position.h"
#include "ui/info.h"
#include "ui/number_box.h"

#include <algorithm>
#include <optional>
#include <string>

TKvintorForm* KvintorForm = nullptr;

namespace {

constexpr TFontDesc Tahoma{.Name = u"Tahoma", .Height = -11};
constexpr TFontDesc TahomaBold{.Name = u"Tahoma", .Height = -11, .Style = TFontStyle::Bold};

} // namespace

const TFormDescription& TKvintorForm::Description()
{
    using F = TKvintorForm;
    static const TFormDescription description{
        .Name = "KvintorForm",
        .Caption = u"Kvintor Calculator",
        .LangEntry = 1,
        .ClientWidth = 193,
        .ClientHeight = 136,
        .AutoSize = true,
        .BorderStyle = TBorderStyle::Single,
        .BorderIcons = {.SystemMenu = true, .Minimize = true},
        .BorderWidth = 2,
        .Font = Tahoma,
        .Position = TPosition::ScreenCenter,
        .Menu = "HlavniMenu",
        .OnCreate = Handler<&F::FormCreate>,
        .Components =
            {
                {.Name = "TCislo",
                 .Kind = Field<&F::TCislo>,
                 .Bounds = {8, 3, 71, 13},
                 .Text = u"Číslo animace :",
                 .LangEntry = 2,
                 .FocusControl = "CisloAnimace"},
                {.Name = "CisloAnimace",
                 .Kind = Field<&F::CisloAnimace>,
                 .Bounds = {128, 0, 49, 21},
                 .Text = u"0",
                 .MaxLength = 4,
                 .TabOrder = 0,
                 .OnChange = Handler<&F::CisloAnimaceChange>,
                 .OnKeyPress = Handler<&F::CisloAnimaceKeyPress>},
                {.Name = "RTyp",
                 .Kind = Field<&F::RTyp>,
                 .Bounds = {0, 27, 193, 65},
                 .Text = u" Typ animace : ",
                 .LangEntry = 5,
                 .Items = {u"High Detail", u"Low Detail", u"Human and Equipment"},
                 .ItemsLangEntry = 6,
                 .ItemIndex = -1,
                 .TabOrder = 1,
                 .OnClick = Handler<&F::CisloAnimaceChange>},
                {.Name = "TPrvni",
                 .Kind = Field<&F::TPrvni>,
                 .Bounds = {8, 107, 106, 13},
                 .Text = u"První pozice animace :",
                 .LangEntry = 3,
                 .FocusControl = "TPrvniPozice"},
                {.Name = "TPosledni",
                 .Kind = Field<&F::TPosledni>,
                 .Bounds = {8, 123, 121, 13},
                 .Text = u"Poslední pozice animace :",
                 .LangEntry = 4,
                 .FocusControl = "TPosledniPozice"},
                {.Name = "TPrvniPozice",
                 .Kind = Field<&F::TPrvniPozice>,
                 .Bounds = {136, 107, 7, 13},
                 .Text = u"0",
                 .Font = TahomaBold,
                 .SelectableText = true},
                {.Name = "TPosledniPozice",
                 .Kind = Field<&F::TPosledniPozice>,
                 .Bounds = {136, 123, 7, 13},
                 .Text = u"0",
                 .Font = TahomaBold,
                 .SelectableText = true},
                {.Name = "HlavniMenu", .Kind = Field<&F::HlavniMenu>},
                {.Name = "MSoubor",
                 .Kind = Field<&F::MSoubor>,
                 .Parent = "HlavniMenu",
                 .Text = u"Soubor",
                 .LangEntry = 7},
                {.Name = "MPozice",
                 .Kind = Field<&F::MPozice>,
                 .Parent = "MSoubor",
                 .Text = u"Pozice v indexu…",
                 .LangEntry = 13,
                 .OnClick = Handler<&F::MPoziceClick>},
                {.Name = "MKonec",
                 .Kind = Field<&F::MKonec>,
                 .Parent = "MSoubor",
                 .Text = u"Konec",
                 .LangEntry = 8,
                 .OnClick = Handler<&F::MKonecClick>},
                {.Name = "Jazyk1",
                 .Kind = Field<&F::Jazyk1>,
                 .Parent = "HlavniMenu",
                 .Text = u"Jazyk",
                 .LangEntry = 10},
                {.Name = "LangCZ",
                 .Kind = Field<&F::LangCZ>,
                 .Parent = "Jazyk1",
                 .Text = u"Čeština",
                 .LangEntry = 11,
                 .OnClick = Handler<&F::LangClick>,
                 .Tag = LangCzech},
                {.Name = "LangENG",
                 .Kind = Field<&F::LangENG>,
                 .Parent = "Jazyk1",
                 .Text = u"English",
                 .LangEntry = 12,
                 .OnClick = Handler<&F::LangClick>,
                 .Tag = LangEnglish},
                {.Name = "MInfo",
                 .Kind = Field<&F::MInfo>,
                 .Parent = "HlavniMenu",
                 .Text = u"Info",
                 .LangEntry = 9,
                 .OnClick = Handler<&F::MInfoClick>},
                {.Name = "XPManifest1", .Kind = Field<&F::XPManifest1>},
                {.Name = "DKLanguageController1",
                 .Kind = LanguageControllerField<&F::DKLanguageController1>},
            },
    };
    return description;
}

void TKvintorForm::FormCreate(TObject*)
{
    MInfo->PlaceAtRightEnd();

    TDKLanguageManager& manager = LangManager();
    manager.SetDesignedLanguage(LangCzech);
    // The files that cannot be used are reported in one box once the main window shows, and
    // start-up goes on without them.
    if (const std::optional<Exception> failures =
            FailureReport(manager.FindLanguageFiles(LanguageFolder(), u"*.lng", false)))
        Application->HandleExceptionOnceShown(*failures);
    // The other registered languages follow the designed two, named in their own language. The
    // translation table does not know them: they keep their names in every language.
    for (const LANGID language : manager.RegisteredLanguages()) {
        if (std::ranges::any_of(Jazyk1->Items(),
                                [&](const TMenuItem* item) { return item->Tag() == language; }))
            continue;
        const std::string name = "Lang" + std::to_string(language);
        const std::u16string caption = NativeLanguageName(language);
        CreateComponent({.Name = name,
                         .Kind = Unbound<TMenuItem>,
                         .Parent = "Jazyk1",
                         .Text = caption,
                         .OnClick = Handler<&TKvintorForm::LangClick>,
                         .Tag = language});
    }
    manager.SelectLanguage(LangCzech);
    LangCZ->SetChecked(true);
}

void TKvintorForm::CisloAnimaceKeyPress(TObject*, char16_t& Key)
{
    AdmitDigitsAndBackspace(Key);
}

void TKvintorForm::CisloAnimaceChange(TObject*)
{
    const std::int32_t number = ReadNumberBox(*CisloAnimace);
    const TAnimationRange range = ComputeAnimationRange(number, RTyp->ItemIndex());
    TPrvniPozice->SetCaption(IntToText(range.First));
    TPosledniPozice->SetCaption(IntToText(range.Last));
}

// One window for the whole run, like a tool palette: closing only hides it, and it comes back
// with what it held.
void TKvintorForm::MPoziceClick(TObject*)
{
    if (PositionForm == nullptr)
        PositionForm = TForm::Create<TPositionForm>(nullptr);
    PositionForm->Show();
    // After the events that showing it again posts: a window system may put the box's own caret
    // back then, which would undo the selection that lets the first digit typed replace the text.
    Backend().Defer([] {
        if (PositionForm)
            PositionForm->PoziceVIndexu->SetFocus();
    });
}

void TKvintorForm::MKonecClick(TObject*)
{
    KvintorForm->Close();
}

// A new About window each time, owned by no one and not remembered: it frees itself.
void TKvintorForm::MInfoClick(TObject*)
{
    TForm::Create<TInfoForm>(nullptr)->Show();
}

// The marks show the last choice, also when the language fell back to Czech; an error from
// reading the file leaves them as they were.
void TKvintorForm::LangClick(TObject* Sender)
{
    const auto* chosen = static_cast<TMenuItem*>(Sender);
    LangManager().SelectLanguage(LANGID(chosen->Tag()));
    for (TMenuItem* item : Jazyk1->Items())
        item->SetChecked(item == chosen);
}
