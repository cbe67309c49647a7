#pragma once

// The parts every Win32 control peer shares, for the backend's control files.

#include "forms/win32/win32_peers.h"

#include <memory>
#include <vector>

// The parts every control peer shares: one main window, its font and its place.
template <class Interface> class Win32ControlPeer : public Interface, public Win32Control
{
public:
    using Win32Control::Win32Control;
    ~Win32ControlPeer() override
    {
        if (window_)
            DestroyWindow(window_);
    }

    std::vector<HWND> Windows() const override
    {
        return window_ ? std::vector<HWND>{window_} : std::vector<HWND>{};
    }

    void SetFont(const TFontDesc& font) override
    {
        font_ = Win32Font(font, Form().Dpi());
        if (window_)
            ApplyFont();
    }
    void SetBounds(const TBounds& bounds) override
    {
        bounds_ = bounds;
        if (window_)
            Reposition();
    }
    // The system names every control itself, by its own text or by the label standing before
    // it in z-order (the form puts each naming label there): the same captions the model
    // derives its names from.
    void SetAccessibleName(std::u16string_view) override {}
    void Reposition() override { Form().PlaceChild(window_, bounds_); }
    void DpiChanged() override
    {
        font_.Rescale(Form().Dpi());
        if (!window_)
            return;
        ApplyFont();
        Reposition();
    }

protected:
    HFONT FontHandle() const { return font_.Handle() ? font_.Handle() : Form().Font(); }
    virtual void ApplyFont()
    {
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    }

    HWND window_ = nullptr;
    TBounds bounds_;

private:
    Win32Font font_;
};

// A control of a form already shown makes its windows at once; the others are made with the
// form's window (Win32FormPeer::MakeWindow).
template <class Peer, class Events>
std::unique_ptr<Peer> NewControl(TFormPeer& form, Events& events)
{
    auto peer = std::make_unique<Peer>(static_cast<Win32FormPeer&>(form), events);
    if (peer->Form().Window())
        peer->MakeWindows();
    return peer;
}
