#pragma once

// The parts every Win32 control peer shares, for the backend's control files.

#include "forms/win32/win32_accessible.h"
#include "forms/win32/win32_peers.h"

#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The parts every control peer shares: one main window, its font and its place.
template <class Interface> class Win32ControlPeer : public Interface, public Win32Control
{
public:
    using Win32Control::Win32Control;
    ~Win32ControlPeer() override
    {
        if (!window_)
            return;
        RemoveWindowSubclass(window_, &AccessibilityProcedure, 0);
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
    // The system would name the control by its own text or by the label before it, with the
    // blanks, colons and access-key marks the model's name leaves out.
    void SetAccessibleName(std::u16string_view name) override { accessibleName_ = name; }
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
    // The control's main window, made with the control's font, answering assistive technology.
    void MakeMainWindow(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                        std::u16string_view text, const TBounds& bounds)
    {
        window_ = CreateChild(windowClass, style, extendedStyle, text, bounds, FontHandle());
        SetWindowSubclass(window_, &AccessibilityProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    // What assistive technology reads of the main window beyond the system's own object: the
    // model's name and the label that names the control.
    virtual Win32AccessibleAnswers AccessibleAnswers() const
    {
        Win32AccessibleAnswers answers;
        answers.Name = accessibleName_;
        answers.LabelledBy = MainWindowOf(namingLabel);
        return answers;
    }
    static HWND MainWindowOf(const Win32Control* control)
    {
        if (control == nullptr)
            return nullptr;
        const std::vector<HWND> windows = control->Windows();
        return windows.empty() ? nullptr : windows.front();
    }

    HFONT FontHandle() const { return font_.Handle() ? font_.Handle() : Form().Font(); }
    virtual void ApplyFont()
    {
        SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    }

    HWND window_ = nullptr;
    TBounds bounds_;

private:
    static LRESULT CALLBACK AccessibilityProcedure(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR, DWORD_PTR data)
    {
        if (message == WM_GETOBJECT && DWORD(lParam) == DWORD(OBJID_CLIENT)) {
            const auto* peer = reinterpret_cast<const Win32ControlPeer*>(data);
            if (const Win32AccessibleAnswers answers = peer->AccessibleAnswers(); answers.Any())
                if (const LRESULT object = AccessibleObject(window, wParam, answers))
                    return object;
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    Win32Font font_;
    std::optional<std::u16string> accessibleName_;
};

// A control that shows a caption in its main window.
template <class Interface> class Win32CaptionedPeer : public Win32ControlPeer<Interface>
{
public:
    using Win32ControlPeer<Interface>::Win32ControlPeer;

    void SetCaption(std::u16string_view caption) override
    {
        caption_ = caption;
        if (this->window_)
            ShowWindowText(this->window_, caption_);
    }

protected:
    std::u16string caption_;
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
