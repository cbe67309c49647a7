#pragma once

// A small form with one component of every kind, and a component kind defined outside the
// library that records its hooks.

#include "forms/extctrls.h"
#include "forms/forms.h"
#include "forms/menus.h"
#include "forms/stdctrls.h"

#include <functional>
#include <string>
#include <vector>

// Records Loaded and destruction into a log shared by the test; throws from Loaded on request.
class TProbe : public TComponent
{
public:
    using TComponent::TComponent;
    ~TProbe() override;
    void Loaded() override;

    static std::vector<std::string>* log;
    static bool failLoaded;
};

class TTestForm : public TForm
{
public:
    using TForm::TForm;
    static const TFormDescription& Description();

    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    TRadioGroup* Group1 = nullptr;
    TButton* Button1 = nullptr;
    TMainMenu* Menu1 = nullptr;
    TMenuItem* MFile = nullptr;
    TMenuItem* MOpen = nullptr;
    TMenuItem* MSave = nullptr;
    TMenuItem* MHelp = nullptr;
    TProbe* Probe1 = nullptr;

    void FormCreate(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit1KeyPress(TObject* Sender, char16_t& Key);
    void Group1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void MenuClick(TObject* Sender);

    // What the handlers saw, and what they should do.
    std::vector<std::string> events;
    static std::function<void(TTestForm&)> onCreate;
    std::function<void()> onChange;
    std::function<void(char16_t&)> onKeyPress;
};
