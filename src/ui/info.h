#pragma once

// The About window: the program's name, its version as the running executable's own version
// record gives it, a copyright line and two web links. Each "Info" click creates a new one with
// no owner; it frees itself when closed, by Ok or by the window's own ways of closing.
// Texts: the designed Czech ones, or the current language's through DKLanguageController1; the
// version label is composed here from the constant "version" and the version text.

#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "forms/xpman.h"
#include "l10n/language_controller.h"
#include "platform/system_path.h"

#include <string>
#include <string_view>

// "major.minor.release" of the product version in the file's version record; empty when the
// file has no readable record. Never raises.
std::u16string GetVersionText(const SystemPath& FileName);

// The addresses the two links open; they are ours and never come from a language file.
inline constexpr std::u16string_view FirstSiteAddress = u"http://kvintor.example.org/";
inline constexpr std::u16string_view SecondSiteAddress = u"http://animace.example.net/";

class TInfoForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description();

    TLabel* TextCopy = nullptr;
    TLabel* VypisVerze = nullptr;
    TLabel* Copyright = nullptr;
    TLabel* OTormelin = nullptr;
    TLabel* OBrasko = nullptr;
    TButton* TlacitkoOK = nullptr;
    TXPManifest* XPManifest1 = nullptr;
    TDKLanguageController* DKLanguageController1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void TlacitkoOKClick(TObject* Sender);
    void OTormelinClick(TObject* Sender);
    void OBraskoClick(TObject* Sender);

private:
    // The constant "version" of the current language, a blank, and the version text.
    void ShowVersion();

    std::u16string versionText_;
};
