#include "forms/win32/win32_control.h"

#include <commctrl.h>

#include <optional>

namespace {

class Win32LabelPeer final : public Win32CaptionedPeer<TLabelPeer>
{
public:
    Win32LabelPeer(Win32FormPeer& form, TLabelEvents& events)
        : Win32CaptionedPeer(form), events_(events)
    {}
    ~Win32LabelPeer() override
    {
        if (window_)
            RemoveWindowSubclass(window_, &LabelProcedure, 0);
    }

    void MakeWindows() override
    {
        MakeMainWindow(selectable_ ? L"EDIT" : L"STATIC", Style(), 0, caption_, ShownBounds());
        if (selectable_)
            SendMessageW(window_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        SetWindowSubclass(window_, &LabelProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }

    void Command(HWND, WORD code) override
    {
        if (code == STN_CLICKED)
            events_.Clicked();
    }

    void SetAlignment(TAlignment alignment, TTextLayout layout) override
    {
        alignment_ = alignment;
        layout_ = layout;
        ApplyStyle();
    }
    void SetCursor(TCursor cursor) override { handCursor_ = cursor == TCursor::HandPoint; }
    void MakeTabStop() override
    {
        tabStop_ = true;
        ApplyStyle();
    }
    // A result's read-only box is a window as the edit box is, and stays above the labels.
    bool DrawnBeneath() const override { return !selectable_; }
    void MakeSelectable() override
    {
        // A borderless read-only edit box on the button face looks like the label and lets
        // the mouse select its text; Ctrl+C and its context menu copy. Entered by Tab, the
        // system selects its whole text.
        if (selectable_)
            return;
        selectable_ = true;
        if (!window_)
            return;
        RemoveWindowSubclass(window_, &LabelProcedure, 0);
        DestroyWindow(window_);
        MakeWindows();
        Form().ApplyZOrder();
    }
    void SetFocusControl(TControlPeer& control, bool buddy) override
    {
        buddy_ = buddy;
        ApplyStyle();
        focusControl_ = &Win32ControlOf(control);
        focusControl_->namingLabel = this;
        Form().ApplyZOrder();
    }
    // The labelling label's SetFocusControl has put it before this one in z-order too.
    void SetLabelledBy(TLabelPeer& label) override { namingLabel = &Win32ControlOf(label); }
    void Reposition() override { Form().PlaceChild(window_, ShownBounds()); }
    TSize NaturalSize() const override
    {
        const HDC context = Form().Backend().MeasuringContext();
        const HGDIOBJ previous = SelectObject(context, FontHandle());
        SIZE size{};
        if (caption_.empty()) {
            TEXTMETRICW metrics{};
            GetTextMetricsW(context, &metrics);
            size.cy = metrics.tmHeight;
        } else {
            RECT box{0, 0, 0, 0};
            DrawTextW(context, Wide(caption_), int(caption_.size()), &box,
                      DT_CALCRECT | (ShowsAccessKey() ? 0 : DT_NOPREFIX));
            size = {box.right - box.left, box.bottom - box.top};
        }
        SelectObject(context, previous);
        const int dpi = Form().Dpi();
        return {(int(size.cx) * 96 + dpi - 1) / dpi, (int(size.cy) * 96 + dpi - 1) / dpi};
    }

private:
    static LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR data)
    {
        auto* peer = reinterpret_cast<Win32LabelPeer*>(data);
        if (message == WM_SETCURSOR && peer->handCursor_) {
            ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        if (peer->IsLinkTabStop())
            if (const std::optional<LRESULT> handled =
                    peer->HandleLinkKeyOrFocus(window, message, wParam, lParam))
                return *handled;
        if (!peer->selectable_) {
            if (message == WM_PAINT) {
                peer->PaintBeneathControls(window);
                return 0;
            }
            // The system's label draws a new text at once, where it stands; it is drawn when
            // it is painted instead.
            if (message == WM_SETTEXT) {
                const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
                InvalidateRect(window, nullptr, TRUE);
                return result;
            }
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    // Its window region keeps it from the controls over it, but Wine draws a child window
    // without it: the parts under them are also left out of the drawing itself. A focused link
    // is framed as the system frames a focused button, the frame hidden until the keyboard is
    // used.
    void PaintBeneathControls(HWND window)
    {
        PAINTSTRUCT paint;
        const HDC context = BeginPaint(window, &paint);
        const RECT place = Form().PlaceOf(window);
        for (RECT covered : Form().CoveringPlaces()) {
            OffsetRect(&covered, -place.left, -place.top);
            ExcludeClipRect(context, covered.left, covered.top, covered.right, covered.bottom);
        }
        DefSubclassProc(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context), PRF_CLIENT);
        const bool hidden = SendMessageW(window, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS;
        if (IsLinkTabStop() && GetFocus() == window && !hidden) {
            RECT box;
            GetClientRect(window, &box);
            DrawFocusRect(context, &box);
        }
        EndPaint(window, &paint);
    }

    bool IsLinkTabStop() const { return tabStop_ && !selectable_ && events_.IsLink(); }

    // A link that Tab reaches: Enter and Space click it, and its focus frame follows the focus.
    std::optional<LRESULT> HandleLinkKeyOrFocus(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
    {
        const auto isPress = [](UINT key) { return key == VK_RETURN || key == VK_SPACE; };
        switch (message) {
        case WM_GETDLGCODE: {
            // The dialog manager would take Enter for the window's Ok.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = DefSubclassProc(window, message, wParam, lParam);
            if (key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
                key->wParam == VK_RETURN)
                return code | DLGC_WANTMESSAGE;
            return code;
        }
        case WM_KEYDOWN:
            if (!isPress(UINT(wParam)))
                return std::nullopt;
            // Held down, the key repeats: the link opens once.
            if (!(lParam & (1 << 30)))
                events_.Clicked();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_UPDATEUISTATE: {
            // The focus frame comes or goes.
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        default:
            return std::nullopt;
        }
    }

    // Named by what it shows, as on the screen: the system would take another label's text for a
    // label that one names. A link reads as one, with a default action.
    Win32AccessibleAnswers AccessibleAnswers() const override
    {
        Win32AccessibleAnswers answers = Win32CaptionedPeer::AccessibleAnswers();
        answers.Name = ShownCaption(caption_, ShowsAccessKey());
        answers.Link = events_.IsLink() && !selectable_;
        answers.LabelFor = MainWindowOf(focusControl_);
        return answers;
    }

    static constexpr int SelectableCaretRoom = 10;

    // An edit box keeps room for the caret after the text, which would otherwise push the
    // text's last pixels out of sight.
    TBounds ShownBounds() const
    {
        TBounds shown = bounds_;
        if (selectable_)
            shown.Width += SelectableCaretRoom;
        return shown;
    }

    // Only a buddy shows an access-key mark; every other caption is plain text.
    bool ShowsAccessKey() const { return buddy_ && !selectable_; }

    DWORD Style() const
    {
        const DWORD tabStop = tabStop_ ? WS_TABSTOP : 0;
        if (selectable_) {
            DWORD style = ES_READONLY | ES_AUTOHSCROLL | WS_GROUP | tabStop;
            if (alignment_ == TAlignment::Center)
                style |= ES_CENTER;
            return style;
        }
        DWORD style = SS_NOTIFY | WS_GROUP | tabStop;
        switch (alignment_) {
        case TAlignment::LeftJustify:
            style |= SS_LEFTNOWORDWRAP;
            break;
        case TAlignment::Center:
            style |= SS_CENTER;
            break;
        }
        if (layout_ == TTextLayout::Center)
            style |= SS_CENTERIMAGE;
        if (!ShowsAccessKey())
            style |= SS_NOPREFIX;
        return style;
    }

    void ApplyStyle()
    {
        if (!window_)
            return;
        const LONG_PTR kept = GetWindowLongPtrW(window_, GWL_STYLE) & (WS_CHILD | WS_VISIBLE);
        SetWindowLongPtrW(window_, GWL_STYLE, kept | LONG_PTR(Style()));
        InvalidateRect(window_, nullptr, TRUE);
    }

    TLabelEvents& events_;
    Win32Control* focusControl_ = nullptr;
    TAlignment alignment_ = TAlignment::LeftJustify;
    TTextLayout layout_ = TTextLayout::Top;
    bool handCursor_ = false;
    bool tabStop_ = false;
    bool buddy_ = false;
    bool selectable_ = false;
};

} // namespace

std::unique_ptr<TLabelPeer> Win32Backend::CreateLabel(TFormPeer& form, TLabelEvents& events)
{
    return NewControl<Win32LabelPeer>(form, events);
}
