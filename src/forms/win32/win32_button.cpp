#include "forms/win32/win32_control.h"

namespace {

class Win32ButtonPeer final : public Win32ControlPeer<TButtonPeer>
{
public:
    Win32ButtonPeer(Win32FormPeer& form, TButtonEvents& events)
        : Win32ControlPeer(form), events_(events)
    {}

    void MakeWindows() override
    {
        window_ = CreateChild(L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, caption_,
                              bounds_, FontHandle());
    }
    std::vector<HWND> TabStops() const override { return Windows(); }

    void Command(HWND, WORD code) override
    {
        if (code == BN_CLICKED)
            events_.Clicked();
    }

    void SetCaption(std::u16string_view caption) override
    {
        caption_ = caption;
        if (window_)
            ShowWindowText(window_, caption_);
    }

private:
    TButtonEvents& events_;
    std::u16string caption_;
};

} // namespace

std::unique_ptr<TButtonPeer> Win32Backend::CreateButton(TFormPeer& form, TButtonEvents& events)
{
    return NewControl<Win32ButtonPeer>(form, events);
}
