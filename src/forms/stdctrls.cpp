/*
 * Labels, edit boxes and buttons on the model side each create their backend peer, take their
 * settings from a component row, and turn the peer's reports into calls to handlers bound on the
 * form through Dispatch. A label keeps its FocusControl name from the row and resolves it in
 * Loaded by looking it up on the form. From there it either ties itself to a focusable target as
 * its buddy or marks a target label as labelled by it, and it keeps the target's accessible name
 * in step with its caption.
 */
#include "forms/stdctrls.h"

#include "forms/forms.h"

#include <algorithm>
#include <stdexcept>

std::unique_ptr<TControlPeer> TLabel::CreatePeer(TBackend& backend, TFormPeer& form)
{
    return backend.CreateLabel(form, *this);
}

void TLabel::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    autoSize_ = row.AutoSize;
    LabelPeer().SetAlignment(row.Alignment, row.Layout);
    LabelPeer().SetCursor(row.Cursor);
    selectable_ = row.SelectableText;
    if (selectable_)
        LabelPeer().MakeSelectable();
    OnClick = BindHandler(form, row.OnClick);
    if (TakesFocus())
        LabelPeer().MakeTabStop();
    focusControlName_ = row.FocusControl;
    caption_ = row.Text;
    LabelPeer().SetCaption(caption_);
}

void TLabel::Loaded()
{
    if (focusControlName_.empty())
        return;
    // A name that finds nothing, or finds a component that is not a control, gives a null target
    // here, and both throw below.
    auto* target = dynamic_cast<TControl*>(Form()->FindComponent(focusControlName_));
    if (target == nullptr || target == this)
        throw std::logic_error("A label's FocusControl is not among its form's other controls");
    focusControl_ = target;
    buddy_ = target->TakesFocus();
    LabelPeer().SetFocusControl(target->Peer(), buddy_);
    if (buddy_) {
        // A buddy shows an access-key mark as an underline, which may change the text's width.
        if (autoSize_) {
            UpdateGeometry();
            Form()->AdjustSize();
        }
    } else if (auto* label = dynamic_cast<TLabel*>(target)) {
        label->LabelPeer().SetLabelledBy(LabelPeer());
    }
    UpdateAccessibleName();
}

void TLabel::CaptionChanged()
{
    LabelPeer().SetCaption(caption_);
    UpdateAccessibleName();
    if (autoSize_ && Form()) {
        UpdateGeometry();
        Form()->AdjustSize();
    }
}

void TLabel::UpdateAccessibleName()
{
    // A label keeps the name of what it shows; it is tied to its caption by the relations only.
    if (focusControl_ && !dynamic_cast<TLabel*>(focusControl_))
        focusControl_->Peer().SetAccessibleName(AccessibleNameOfCaption(caption_, buddy_));
}

void TLabel::Clicked()
{
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}

void TLabel::UpdateGeometry()
{
    // Without auto-size, or before the label sits on a form, the control's general geometry
    // applies.
    if (!autoSize_ || Form() == nullptr) {
        TControl::UpdateGeometry();
        return;
    }
    const TSize text = LabelPeer().NaturalSize();
    // The position is scaled from the designed one, but the size is the text's natural size as the
    // peer measures it now.
    SetBoundsRect({Form()->ScaleX(DesignedBounds().Left), Form()->ScaleY(DesignedBounds().Top),
                   text.Width, text.Height});
}

void TLabel::MeasureFontFit(double& scaleX, double& scaleY) const
{
    // An auto-sized label's designed size is its text's size in the designed font.
    const TBounds& designed = DesignedBounds();
    if (!autoSize_ || caption_.empty() || designed.Width <= 0 || designed.Height <= 0)
        return;
    const TSize text = LabelPeer().NaturalSize();
    // For example, a designed width of 100 and a measured text width of 120 raise scaleX to 1.2,
    // unless it is already higher.
    scaleX = std::max(scaleX, double(text.Width) / designed.Width);
    scaleY = std::max(scaleY, double(text.Height) / designed.Height);
}

std::unique_ptr<TControlPeer> TEdit::CreatePeer(TBackend& backend, TFormPeer& form)
{
    return backend.CreateEdit(form, *this);
}

void TEdit::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    // A negative maximum length in the row is passed on as 0.
    EditPeer().SetMaxLength(std::max(row.MaxLength, 0));
    // Loading raises no change: the text is in place before the handlers are.
    SetText(row.Text);
    OnChange = BindHandler(form, row.OnChange);
    OnKeyPress = BindHandler(form, row.OnKeyPress);
}

void TEdit::SetText(std::u16string_view text)
{
    // The peer reports the text it shows, cut to the maximum length, through TextChanged.
    if (text != text_)
        EditPeer().SetText(text);
}

void TEdit::TextChanged(std::u16string_view text)
{
    // The peer reports again after every SetText, so an unchanged text must not raise OnChange.
    if (text == text_)
        return;
    text_ = text;
    if (OnChange)
        Dispatch([&] { OnChange(this); });
}

std::optional<char16_t> TEdit::KeyTyped(char16_t key)
{
    if (!OnKeyPress)
        return key;
    // If Dispatch returns false or the key is 0 after the handler runs, nothing is typed;
    // otherwise the key is returned as it then stands.
    if (!Dispatch([&] { OnKeyPress(this, key); }) || key == 0)
        return std::nullopt;
    return key;
}

std::unique_ptr<TControlPeer> TButton::CreatePeer(TBackend& backend, TFormPeer& form)
{
    return backend.CreateButton(form, *this);
}

void TButton::ReadDescription(const TComponentRow& row, TForm& form)
{
    TControl::ReadDescription(row, form);
    SetCaption(row.Text);
    OnClick = BindHandler(form, row.OnClick);
}

void TButton::CaptionChanged()
{
    static_cast<TButtonPeer&>(Peer()).SetCaption(caption_);
}

void TButton::Clicked()
{
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}
