#include "ui/info.h"

#include "base/text.h"
#include "l10n/language_manager.h"
#include "platform/executable_path.h"
#include "platform/version_info.h"

#include <optional>

namespace {

constexpr TFontDesc MsSansSerif{.Name = u"MS Sans Serif", .Height = -11};
constexpr TFontDesc MsSansSerifBold{
    .Name = u"MS Sans Serif", .Height = -11, .Style = TFontStyle::Bold};
constexpr TFontDesc ArialBlack{.Name = u"Arial Black", .Height = -16};

} // namespace

std::u16string GetVersionText(const SystemPath& file)
{
    const std::optional<FixedVersionPart> fixed = ReadFixedVersionPart(ReadVersionRecord(file));
    if (!fixed)
        return {};
    // The build number is left out on purpose: users see major.minor.release.
    return IntToText(fixed->productVersionHigh >> 16) + u'.' +
           IntToText(fixed->productVersionHigh & 0xFFFF) + u'.' +
           IntToText(fixed->productVersionLow >> 16);
}

const TFormDescription& TInfoForm::Description()
{
    using F = TInfoForm;
    static const TFormDescription description{
        .Name = "InfoForm",
        .Caption = u"Informace o programu",
        .LangEntry = 1,
        .ClientWidth = 193,
        .ClientHeight = 93,
        .AutoSize = true,
        .BorderStyle = TBorderStyle::Dialog,
        .Font = MsSansSerif,
        .Position = TPosition::MainFormCenter,
        .OnCreate = Handler<&F::FormCreate>,
        .OnClose = Handler<&F::FormClose>,
        // The auto-sized labels' widths are those of these texts in the designed font; the
        // form scales its whole layout by how much wider the font in use shows them.
        .Components =
            {
                {.Name = "TextCopy",
                 .Kind = Field<&F::TextCopy>,
                 .Bounds = {0, 0, 174, 23},
                 .Text = u"Kvintor Calculator",
                 .LangEntry = 2,
                 .Font = ArialBlack},
                // Fixed at the window's width whatever its text, so it sets that width.
                {.Name = "VypisVerze",
                 .Kind = Field<&F::VypisVerze>,
                 .Bounds = {0, 24, 193, 13},
                 .Text = u"Verze",
                 .LangEntry = 3,
                 .AutoSize = false,
                 .Layout = TTextLayout::Center},
                // Centred within its own width, which is its text's: it shows at the left.
                {.Name = "Copyright",
                 .Kind = Field<&F::Copyright>,
                 .Bounds = {0, 40, 124, 13},
                 .Text = u"Copyright (c) 2026 Kvintor",
                 .LangEntry = 4,
                 .Alignment = TAlignment::Center},
                {.Name = "OTormelin",
                 .Kind = Field<&F::OTormelin>,
                 .Bounds = {0, 64, 106, 13},
                 .Text = u"kvintor.example.org",
                 .LangEntry = 5,
                 .Font = MsSansSerifBold,
                 .Cursor = TCursor::HandPoint,
                 .OnClick = Handler<&F::OTormelinClick>},
                {.Name = "OBrasko",
                 .Kind = Field<&F::OBrasko>,
                 .Bounds = {0, 80, 114, 13},
                 .Text = u"animace.example.net",
                 .LangEntry = 6,
                 .Font = MsSansSerifBold,
                 .Cursor = TCursor::HandPoint,
                 .OnClick = Handler<&F::OBraskoClick>},
                {.Name = "TlacitkoOK",
                 .Kind = Field<&F::TlacitkoOK>,
                 .Bounds = {148, 72, 39, 17},
                 .Text = u"Ok",
                 .LangEntry = 7,
                 .TabOrder = 0,
                 .OnClick = Handler<&F::TlacitkoOKClick>},
                {.Name = "XPManifest1", .Kind = Field<&F::XPManifest1>},
                {.Name = "DKLanguageController1",
                 .Kind = LanguageControllerField<&F::DKLanguageController1>},
            },
    };
    return description;
}

void TInfoForm::FormCreate(TObject*)
{
    // A language change puts the table's bare "Verze" into the label; compose it again so the
    // number stays.
    DKLanguageController1->OnLanguageChanged = [this](TObject*) { ShowVersion(); };
    versionText_ = GetVersionText(ExecutablePath());
    ShowVersion();
}

void TInfoForm::ShowVersion()
{
    VypisVerze->SetCaption(LangManager().LookupConstant("version") + u' ' + versionText_);
}

// However the window is closed it is freed: a hidden About window is never shown again.
void TInfoForm::FormClose(TObject*, TCloseAction& Action)
{
    Action = TCloseAction::Free;
}

void TInfoForm::TlacitkoOKClick(TObject*)
{
    Close();
    Release();
}

// The browser's answer is not ours to report; the window stays open either way.
void TInfoForm::OTormelinClick(TObject*)
{
    ShellOpenUrl(FirstSiteAddress);
}

void TInfoForm::OBraskoClick(TObject*)
{
    ShellOpenUrl(SecondSiteAddress);
}
