/*
 * Gives each control a peer on its form, places it from its designed bounds through the form's
 * scale, and turns a caption into the name assistive technology reads. ReadDescription must run
 * first: it stores the form and makes the peer that UpdateGeometry, SetFocus and SetBoundsRect
 * use. UpdateGeometry scales the designed bounds and records the result as the shown bounds.
 */
#include "forms/controls.h"

#include "forms/forms.h"

TControl::~TControl() = default;

void TControl::ReadDescription(const TComponentRow& row, TForm& form)
{
    form_ = &form;
    bounds_ = row.Bounds;
    tabOrder_ = row.TabOrder;
    // CreatePeer belongs to the subclass; the peer is made inside the form's own peer, so the
    // form's peer must exist before its rows are read.
    peer_ = CreatePeer(form.Backend(), form.Peer());
    if (row.Font)
        peer_->SetFont(*row.Font);
}

void TControl::UpdateGeometry()
{
    // A control not yet read from a row has no form to scale by and no peer, so it stays unplaced.
    if (form_ == nullptr)
        return;
    SetBoundsRect({form_->ScaleX(bounds_.Left), form_->ScaleY(bounds_.Top),
                   form_->ScaleX(bounds_.Width), form_->ScaleY(bounds_.Height)});
}

void TControl::SetFocus()
{
    if (form_ != nullptr)
        form_->Peer().FocusFirst({peer_.get()});
}

void TControl::SetBoundsRect(const TBounds& bounds)
{
    shown_ = bounds;
    peer_->SetBounds(bounds);
}

void TControl::MeasureFontFit(double&, double&) const {}

namespace {

// The separators and the line-breaking controls.
bool IsBlank(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace

std::u16string ShownCaption(std::u16string_view caption, bool accessKeyMarks)
{
    if (!accessKeyMarks)
        return std::u16string(caption);
    std::u16string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A final "&" marks nothing and shows as it is.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

std::u16string AccessibleNameOfCaption(std::u16string_view caption, bool accessKeyMarks)
{
    const std::u16string name = ShownCaption(caption, accessKeyMarks);
    std::size_t end = name.size();
    // Trailing blanks and colons go first, in any mix, then leading blanks only: " Typ : " gives
    // "Typ", while a leading colon stays.
    while (end > 0 && (IsBlank(name[end - 1]) || name[end - 1] == u':'))
        --end;
    std::size_t begin = 0;
    while (begin < end && IsBlank(name[begin]))
        ++begin;
    return name.substr(begin, end - begin);
}
