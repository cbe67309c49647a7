#pragma once

// The index position window: the way back from a position in the game's animation index to the
// animation that owns it. The position typed into PoziceVIndexu -> ComputeAnimationAtPosition
// (calc) -> the number, the class's name, the entry's place, and the run that holds it
// (ComputeAnimationRange) in the result labels. The class names are the main window's list in
// the current language. One window for the run, opened from "Soubor" with no owner; closing it
// hides it. Texts: the designed Czech ones, or the current language's through
// DKLanguageController1.

#include "calc/animation_range.h"
#include "forms/forms.h"
#include "forms/stdctrls.h"
#include "forms/xpman.h"
#include "l10n/language_controller.h"

class TPositionForm : public TForm
{
public:
    using TForm::TForm;
    ~TPositionForm() override;
    static const TFormDescription& Description();

    TLabel* TPozice = nullptr;
    TEdit* PoziceVIndexu = nullptr;
    TLabel* TCislo = nullptr;
    TLabel* TCisloAnimace = nullptr;
    TLabel* TTyp = nullptr;
    TLabel* TTypAnimace = nullptr;
    TLabel* TZaznam = nullptr;
    TLabel* TZaznamVAnimaci = nullptr;
    TLabel* TPrvni = nullptr;
    TLabel* TPrvniPozice = nullptr;
    TLabel* TPosledni = nullptr;
    TLabel* TPosledniPozice = nullptr;
    TXPManifest* XPManifest1 = nullptr;
    TDKLanguageController* DKLanguageController1 = nullptr;

    void FormCreate(TObject* Sender);
    void PoziceVIndexuKeyPress(TObject* Sender, char16_t& Key);
    void PoziceVIndexuChange(TObject* Sender);

private:
    // The current language's name of the class shown, once the main window has taken it.
    void ShowClassName();

    TAnimationType shownClass_ = atNone;
};

// The one index position window, while it exists.
extern TPositionForm* PositionForm;
