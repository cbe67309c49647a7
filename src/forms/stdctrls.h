#pragma once

// Labels, the single-line edit box and the push button.

#include "forms/controls.h"

// Plain text only. With AutoSize the label takes its text's size and keeps its left edge.
//
// Assistive technology: every label is named by the text it shows. A label with a FocusControl
// is tied to it by the label/labelled relations and, unless that control is a label too, gives
// it its accessible name from the caption (without the blanks and colon around the words), kept
// in step with every caption change. A FocusControl that takes the focus is the label's buddy
// (an access-key mark in the caption then focuses it). A label with an OnClick is a link: role
// Link, with a press action that clicks it. A label with SelectableText lets the mouse select
// its text for copying, and takes the focus on a click so that Ctrl+C reaches it.
// Both are Tab stops, so that the keyboard reaches what the mouse does: a link clicks on Enter
// or Space, and selectable text entered by Tab is selected whole for Ctrl+C. Other labels take
// no focus. Every label is drawn beneath the form's other controls.
class TLabel : public TCaptioned<TControl>, private TLabelEvents
{
public:
    using TCaptioned::TCaptioned;

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    // Finds the FocusControl among the form's components; a name it lacks is a logic_error.
    void Loaded() override;
    // Raised by a click on the label (link labels).
    TNotifyEvent OnClick;

    bool TakesFocus() const override { return selectable_ || bool(OnClick); }
    void UpdateGeometry() override;
    void MeasureFontFit(double& scaleX, double& scaleY) const override;

private:
    std::unique_ptr<TControlPeer> CreatePeer(TBackend& backend, TFormPeer& form) override;
    TLabelPeer& LabelPeer() const { return static_cast<TLabelPeer&>(Peer()); }
    void CaptionChanged() override;
    // Names the FocusControl after the caption.
    void UpdateAccessibleName();

    void Clicked() override;
    bool IsLink() const override { return bool(OnClick); }

    bool autoSize_ = true;
    bool selectable_ = false;
    std::string focusControlName_;
    TControl* focusControl_ = nullptr;
    bool buddy_ = false;
};

// OnChange runs at once on every change of the text, also a programmatic one, nested in the
// code that made it; setting an equal text raises none. OnKeyPress sees every typed character
// (printable ones, and the control characters of Ctrl+letter, Backspace, Enter and Escape);
// set to 0 it is swallowed, changed it is typed instead; character 8 (Backspace, Ctrl+H)
// deletes as Backspace does, on every system. Keys that type nothing (arrows, Delete,
// Shift+Insert...) and the context menu act as usual. A paste keeps the text up to its first
// line break, so that the box never holds one. The box takes no drops.
class TEdit : public TControl, private TEditEvents
{
public:
    using TControl::TControl;

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    const std::u16string& Text() const { return text_; }
    // Leaves the caret at position 0 after a change.
    void SetText(std::u16string_view text);
    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

private:
    std::unique_ptr<TControlPeer> CreatePeer(TBackend& backend, TFormPeer& form) override;
    TEditPeer& EditPeer() const { return static_cast<TEditPeer&>(Peer()); }

    void TextChanged(std::u16string_view text) override;
    std::optional<char16_t> KeyTyped(char16_t key) override;

    std::u16string text_;
};

// Enter or Space on the focused button clicks it; it is never a default or cancel button.
class TButton : public TCaptioned<TControl>, private TButtonEvents
{
public:
    using TCaptioned::TCaptioned;

    void ReadDescription(const TComponentRow& row, TForm& form) override;
    TNotifyEvent OnClick;

private:
    std::unique_ptr<TControlPeer> CreatePeer(TBackend& backend, TFormPeer& form) override;
    void CaptionChanged() override;
    void Clicked() override;
};
