#pragma once

// The main window. Data flows one way: the number typed into CisloAnimace and the class picked
// in RTyp -> ComputeAnimationRange (calc) -> the two result labels. The window keeps no state
// of its own beyond what its components show. Texts: a language file in Lang -> LangManager ->
// DKLanguageController1 -> the captions and the class names. Jazyk1 offers Czech, English and,
// after them, every other language a file registered at start-up, each item a row whose Tag is
// its LANGID. "Soubor" also opens the one index position window (index_position.h).

#include "forms/extctrls.h"
#include "forms/forms.h"
#include "forms/menus.h"
#include "forms/stdctrls.h"
#include "forms/xpman.h"
#include "l10n/language_controller.h"

class TKvintorForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description();

    TLabel* TCislo = nullptr;
    TEdit* CisloAnimace = nullptr;
    TRadioGroup* RTyp = nullptr;
    TLabel* TPrvni = nullptr;
    TLabel* TPosledni = nullptr;
    TLabel* TPrvniPozice = nullptr;
    TLabel* TPosledniPozice = nullptr;
    TMainMenu* HlavniMenu = nullptr;
    TMenuItem* MSoubor = nullptr;
    TMenuItem* MPozice = nullptr;
    TMenuItem* MKonec = nullptr;
    TMenuItem* Jazyk1 = nullptr;
    TMenuItem* LangCZ = nullptr;
    TMenuItem* LangENG = nullptr;
    TMenuItem* MInfo = nullptr;
    TXPManifest* XPManifest1 = nullptr;
    TDKLanguageController* DKLanguageController1 = nullptr;

    void FormCreate(TObject* Sender);
    void CisloAnimaceKeyPress(TObject* Sender, char16_t& Key);
    void CisloAnimaceChange(TObject* Sender);
    void MPoziceClick(TObject* Sender);
    void MKonecClick(TObject* Sender);
    void MInfoClick(TObject* Sender);
    // Every item of the Jazyk1 menu: selects the language its Tag holds.
    void LangClick(TObject* Sender);
};

extern TKvintorForm* KvintorForm;
