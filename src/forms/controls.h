#pragma once

// Visual components: each one owns the peer that shows it, placed on its form's client area at
// the designed position, scaled by the form where its stand-in font is wider.

#include "forms/classes.h"
#include "forms/description.h"
#include "forms/peers.h"

#include <memory>

class TForm;

class TControl : public TComponent
{
public:
    using TComponent::TComponent;
    ~TControl() override;

    // Makes the peer on the form's client area.
    void ReadDescription(const TComponentRow& row, TForm& form) override;

    TControlPeer& Peer() const { return *peer_; }
    TForm* Form() const { return form_; }
    // Position and size at 96 dots per inch, before the form's font scaling.
    const TBounds& DesignedBounds() const { return bounds_; }
    // Where the control stands on the client area now, in pixels.
    const TBounds& BoundsRect() const { return shown_; }
    int TabOrder() const { return tabOrder_; }
    // Whether Tab may stop at it at all; one with no TabOrder follows those with one.
    virtual bool TakesFocus() const { return true; }
    // Focuses the control as Tab would enter it (an edit box's text selected whole).
    void SetFocus();

    // Places the control from the designed bounds and the form's scale.
    virtual void UpdateGeometry();
    // How much wider and taller the shown text is than the designed size gave room for;
    // the form scales its layout by the largest of these.
    virtual void MeasureFontFit(double& scaleX, double& scaleY) const;

protected:
    virtual std::unique_ptr<TControlPeer> CreatePeer(TBackend& backend, TFormPeer& form) = 0;
    void SetBoundsRect(const TBounds& bounds);

private:
    std::unique_ptr<TControlPeer> peer_;
    TForm* form_ = nullptr;
    TBounds bounds_;
    TBounds shown_;
    int tabOrder_ = -1;
};

// What assistive technology should call a control labelled by caption: without the access-key
// marks where the caption shows them as marks ("&&" is a plain "&"), and without the blanks and
// colon around the words (" Typ animace : " gives "Typ animace").
std::u16string AccessibleNameOfCaption(std::u16string_view caption, bool accessKeyMarks);
