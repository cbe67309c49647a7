/*
 * A push button peer: MakeWindows makes a tab-stopping BUTTON with the caption and bounds, and the
 * form routes each WM_COMMAND from it to Command, which passes only clicks on to the model.
 */
#include "forms/win32/win32_control.h"

namespace {

class Win32ButtonPeer final : public Win32CaptionedPeer<TButtonPeer>
{
public:
    Win32ButtonPeer(Win32FormPeer& form, TButtonEvents& events)
        : Win32CaptionedPeer(form), events_(events)
    {}

    void MakeWindows() override
    {
        MakeMainWindow(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, caption_, bounds_);
    }
    std::vector<HWND> TabStops() const override { return Windows(); }

    void Command(HWND, WORD code) override
    {
        if (code == BN_CLICKED)
            events_.Clicked();
    }

private:
    TButtonEvents& events_;
};

} // namespace

std::unique_ptr<TButtonPeer> Win32Backend::CreateButton(TFormPeer& form, TButtonEvents& events)
{
    return NewControl<Win32ButtonPeer>(form, events);
}
