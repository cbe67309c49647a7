#include "forms/win32/win32_accessible_link.h"
#include "forms/win32/win32_peers.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>

Win32Control::Win32Control(Win32FormPeer& form) : form_(form)
{
    form_.AddControl(*this);
}

Win32Control::~Win32Control()
{
    form_.RemoveControl(*this);
}

HWND Win32Control::CreateChild(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                               std::u16string_view text, const TBounds& bounds, HFONT font)
{
    const RECT place = form_.ChildRect(bounds);
    const HWND child = CreateWindowExW(
        extendedStyle, windowClass, Wide(std::u16string(text)), WS_CHILD | WS_VISIBLE | style,
        place.left, place.top, place.right - place.left, place.bottom - place.top, form_.Window(),
        reinterpret_cast<HMENU>(UINT_PTR(form_.NewChildId())), form_.Backend().Instance(), nullptr);
    SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

Win32Control& Win32ControlOf(TControlPeer& peer)
{
    return dynamic_cast<Win32Control&>(peer);
}

namespace {

// The height of a line in font, in the model's pixels (96 dots per inch).
int LineHeight(const Win32FormPeer& form, HFONT font)
{
    const HDC context = form.Backend().MeasuringContext();
    const HGDIOBJ previous = SelectObject(context, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    return MulDiv(metrics.tmHeight, 96, form.Dpi());
}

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

// Labels ----------------------------------------------------------------------------------------

class Win32LabelPeer final : public Win32ControlPeer<TLabelPeer>
{
public:
    Win32LabelPeer(Win32FormPeer& form, TLabelEvents& events)
        : Win32ControlPeer(form), events_(events)
    {}
    ~Win32LabelPeer() override
    {
        if (window_)
            RemoveWindowSubclass(window_, &LabelProcedure, 0);
    }

    void MakeWindows() override
    {
        window_ = CreateChild(selectable_ ? L"EDIT" : L"STATIC", Style(), 0, caption_,
                              ShownBounds(), FontHandle());
        if (selectable_)
            SendMessageW(window_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        SetWindowSubclass(window_, &LabelProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
    }

    void Command(HWND, WORD code) override
    {
        if (code == STN_CLICKED)
            events_.Clicked();
    }

    void SetCaption(std::u16string_view caption) override
    {
        caption_ = caption;
        if (window_)
            ShowWindowText(window_, caption_);
    }
    void SetAlignment(TAlignment alignment, TTextLayout layout) override
    {
        alignment_ = alignment;
        layout_ = layout;
        ApplyStyle();
    }
    void SetCursor(TCursor cursor) override { handCursor_ = cursor == TCursor::HandPoint; }
    void MakeSelectable() override
    {
        // A borderless read-only edit box on the button face looks like the label and lets
        // the mouse select its text; Ctrl+C and its context menu copy. It is no Tab stop.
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
        Win32ControlOf(control).namingLabel = this;
        Form().ApplyZOrder();
    }
    // The labelling label stands before this one in z-order already (SetFocusControl).
    void SetLabelledBy(TLabelPeer&) override {}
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
        const auto* peer = reinterpret_cast<const Win32LabelPeer*>(data);
        if (message == WM_SETCURSOR && peer->handCursor_) {
            ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        // A link reads as one, with a default action; like every label it is no Tab stop.
        if (message == WM_GETOBJECT && DWORD(lParam) == DWORD(OBJID_CLIENT) &&
            peer->events_.IsLink() && !peer->selectable_)
            if (const LRESULT link = AccessibleLinkObject(window, wParam))
                return link;
        return DefSubclassProc(window, message, wParam, lParam);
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
        if (selectable_) {
            DWORD style = ES_READONLY | ES_AUTOHSCROLL | WS_GROUP;
            if (alignment_ == TAlignment::Center)
                style |= ES_CENTER;
            else if (alignment_ == TAlignment::RightJustify)
                style |= ES_RIGHT;
            return style;
        }
        DWORD style = SS_NOTIFY | WS_GROUP;
        switch (alignment_) {
        case TAlignment::LeftJustify:
            style |= SS_LEFTNOWORDWRAP;
            break;
        case TAlignment::Center:
            style |= SS_CENTER;
            break;
        case TAlignment::RightJustify:
            style |= SS_RIGHT;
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
    std::u16string caption_;
    TAlignment alignment_ = TAlignment::LeftJustify;
    TTextLayout layout_ = TTextLayout::Top;
    bool handCursor_ = false;
    bool buddy_ = false;
    bool selectable_ = false;
};

// The edit box ----------------------------------------------------------------------------------

class Win32EditPeer final : public Win32ControlPeer<TEditPeer>
{
public:
    Win32EditPeer(Win32FormPeer& form, TEditEvents& events)
        : Win32ControlPeer(form), events_(events)
    {}
    ~Win32EditPeer() override
    {
        if (window_)
            RemoveWindowSubclass(window_, &EditProcedure, 0);
    }

    void MakeWindows() override
    {
        window_ = CreateChild(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP,
                              WS_EX_CLIENTEDGE, text_, bounds_, FontHandle());
        // Composed input would insert its result past the key filter: every character must
        // come as WM_CHAR.
        ImmAssociateContext(window_, nullptr);
        SetWindowSubclass(window_, &EditProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
        ApplyMaxLength();
    }
    std::vector<HWND> TabStops() const override { return Windows(); }

    void Command(HWND, WORD code) override
    {
        if (code == EN_CHANGE && !settingText_)
            events_.TextChanged(WindowText(window_));
    }

    void SetText(std::u16string_view text) override
    {
        // The limit holds for typing and pasting only; a text set is cut here.
        if (maxLength_ > 0 && text.size() > std::size_t(maxLength_))
            text = text.substr(0, std::size_t(maxLength_));
        if (!window_) {
            text_ = text;
            events_.TextChanged(text_);
            return;
        }
        settingText_ = true;
        ShowWindowText(window_, text);
        settingText_ = false;
        SendMessageW(window_, EM_SETSEL, 0, 0);
        events_.TextChanged(WindowText(window_));
    }
    void SetMaxLength(int maxLength) override
    {
        maxLength_ = maxLength;
        if (window_)
            ApplyMaxLength();
    }

private:
    // 0 is the system's own "no limit".
    void ApplyMaxLength()
    {
        SendMessageW(window_, EM_LIMITTEXT, WPARAM(std::max(maxLength_, 0)), 0);
    }

    // Every character the box would get passes the key filter first, the control characters
    // of its clipboard and undo keys too (Ctrl+V is character 22); Shift+Insert and the
    // context menu paste without typing a character.
    static LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data)
    {
        // The system's box pastes on Shift+Insert without a WM_PASTE.
        const bool shiftInsert = message == WM_KEYDOWN && wParam == VK_INSERT &&
                                 GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_MENU) >= 0;
        if (message == WM_PASTE || shiftInsert) {
            PasteFirstLine(window);
            return 0;
        }
        if (message != WM_CHAR)
            return DefSubclassProc(window, message, wParam, lParam);
        auto* peer = reinterpret_cast<Win32EditPeer*>(data);
        const auto typed = char16_t(wParam);
        const std::optional<char16_t> key = peer->events_.KeyTyped(typed);
        if (!key)
            return 0;
        // The system's box ignores character 8 while Ctrl is held (Ctrl+H).
        if (*key == u'\b' && GetKeyState(VK_CONTROL) < 0) {
            DeleteAsBackspace(window);
            return 0;
        }
        if (*key == typed || *key == u'\b' || *key >= 0x20)
            return DefSubclassProc(window, WM_CHAR, WPARAM(*key), lParam);
        return 0;
    }

    // A single-line box never holds a line break: the clipboard's text up to its first CR or LF
    // replaces the selection, as an undoable change within the length limit. The system's own
    // paste stops at an LF only.
    static void PasteFirstLine(HWND window)
    {
        if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window))
            return;
        std::u16string line;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
            if (const auto* text = static_cast<const char16_t*>(GlobalLock(data))) {
                // Another program wrote it: the block's size bounds it, not a terminator.
                const std::u16string_view whole(text, GlobalSize(data) / sizeof(char16_t));
                line = whole.substr(0, whole.find_first_of(std::u16string_view(u"\0\r\n", 3)));
                GlobalUnlock(data);
            }
        CloseClipboard();
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(line)));
    }

    // The selection, or else the character before the caret, as an undoable change.
    static void DeleteAsBackspace(HWND window)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        if (start == end) {
            if (start == 0)
                return;
            SendMessageW(window, EM_SETSEL, start - 1, start);
        }
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L""));
    }

    TEditEvents& events_;
    // The text the window is made with.
    std::u16string text_;
    int maxLength_ = 0;
    bool settingText_ = false;
};

// The push button -------------------------------------------------------------------------------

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

// The radio group -------------------------------------------------------------------------------

// A group box, and its radio buttons as the next siblings: the dialog manager moves through
// them with the arrow keys, wrapping around, and Tab reaches the one that is a tab stop: the
// selected one, or the first while none is.
class Win32RadioGroupPeer final : public Win32ControlPeer<TRadioGroupPeer>
{
public:
    Win32RadioGroupPeer(Win32FormPeer& form, TRadioGroupEvents& events)
        : Win32ControlPeer(form), events_(events)
    {}
    ~Win32RadioGroupPeer() override { DestroyButtons(); }

    void MakeWindows() override
    {
        window_ =
            CreateChild(L"BUTTON", BS_GROUPBOX | WS_GROUP, 0, caption_, bounds_, FontHandle());
        MakeButtons();
    }
    std::vector<HWND> Windows() const override
    {
        std::vector<HWND> windows = Win32ControlPeer::Windows();
        windows.insert(windows.end(), buttons_.begin(), buttons_.end());
        return windows;
    }
    std::vector<HWND> TabStops() const override { return buttons_; }

    void Command(HWND child, WORD code) override
    {
        const auto at = std::ranges::find(buttons_, child);
        if (code != BN_CLICKED || at == buttons_.end())
            return;
        // A click checks the button before it tells; one still unchecked only got the focus,
        // which the system reports as a click too, and Tab must not pick.
        if (SendMessageW(child, BM_GETCHECK, 0, 0) != BST_CHECKED)
            return;
        const int index = int(at - buttons_.begin());
        if (index != selected_)
            events_.ItemSelected(index);
    }

    void Reposition() override
    {
        Win32ControlPeer::Reposition();
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            Form().PlaceChild(buttons_[i], ButtonBounds(i));
    }

    void SetCaption(std::u16string_view caption) override
    {
        caption_ = caption;
        if (window_)
            ShowWindowText(window_, caption_);
    }

    void SetItems(const std::vector<std::u16string>& items, int itemIndex) override
    {
        items_ = items;
        if (!window_) {
            selected_ = itemIndex;
            return;
        }
        const bool hadFocus = std::ranges::find(buttons_, GetFocus()) != buttons_.end();
        // As many items as buttons (a translation): the buttons keep their windows, place and
        // order; making them anew would cost the start-up, which translates every window once.
        const bool kept = !buttons_.empty() && items.size() == buttons_.size();
        if (kept) {
            for (std::size_t i = 0; i < items.size(); ++i)
                ShowWindowText(buttons_[i], items[i]);
            ShowSelection(itemIndex);
        } else {
            DestroyButtons();
            selected_ = itemIndex;
            MakeButtons();
        }
        if (hadFocus && !buttons_.empty())
            SetFocus(buttons_[std::size_t(TabStop())]);
    }

    void ShowSelection(int itemIndex) override
    {
        selected_ = itemIndex;
        for (int i = 0; i < int(buttons_.size()); ++i) {
            const HWND button = buttons_[std::size_t(i)];
            const bool selected = i == itemIndex;
            SendMessageW(button, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
            LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
            style = i == TabStop() ? style | WS_TABSTOP : style & ~LONG_PTR(WS_TABSTOP);
            SetWindowLongPtrW(button, GWL_STYLE, style);
        }
    }

protected:
    void ApplyFont() override
    {
        Win32ControlPeer::ApplyFont();
        for (const HWND button : buttons_)
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle()), TRUE);
    }

private:
    // One column below the caption, the rows sharing the height evenly.
    TBounds ButtonBounds(std::size_t index) const
    {
        const int top = LineHeight(Form(), FontHandle());
        const int rowHeight = std::max(1, (bounds_.Height - top - 2) / int(items_.size()));
        return {bounds_.Left + 8, bounds_.Top + top + int(index) * rowHeight,
                std::max(0, bounds_.Width - 12), rowHeight};
    }

    int TabStop() const { return std::max(selected_, 0); }

    // The buttons of the items, the selected one checked; one tab stop.
    void MakeButtons()
    {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const bool selected = int(i) == selected_;
            // The first one starts the group that the arrow keys move through.
            const HWND button = CreateChild(L"BUTTON",
                                            BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0) |
                                                (int(i) == TabStop() ? WS_TABSTOP : 0),
                                            0, items_[i], ButtonBounds(i), FontHandle());
            if (selected)
                SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
            buttons_.push_back(button);
        }
    }

    void DestroyButtons()
    {
        for (const HWND button : buttons_)
            DestroyWindow(button);
        buttons_.clear();
    }

    TRadioGroupEvents& events_;
    std::u16string caption_;
    std::vector<std::u16string> items_;
    std::vector<HWND> buttons_;
    int selected_ = -1;
};

// A control of a form already shown makes its windows at once; the others are made with the
// form's window (Win32FormPeer::MakeWindow).
template <class Peer, class Events>
std::unique_ptr<Peer> NewControl(Win32FormPeer& form, Events& events)
{
    auto peer = std::make_unique<Peer>(form, events);
    if (form.Window())
        peer->MakeWindows();
    return peer;
}

} // namespace

std::unique_ptr<TLabelPeer> CreateWin32Label(Win32FormPeer& form, TLabelEvents& events)
{
    return NewControl<Win32LabelPeer>(form, events);
}

std::unique_ptr<TEditPeer> CreateWin32Edit(Win32FormPeer& form, TEditEvents& events)
{
    return NewControl<Win32EditPeer>(form, events);
}

std::unique_ptr<TButtonPeer> CreateWin32Button(Win32FormPeer& form, TButtonEvents& events)
{
    return NewControl<Win32ButtonPeer>(form, events);
}

std::unique_ptr<TRadioGroupPeer> CreateWin32RadioGroup(Win32FormPeer& form,
                                                       TRadioGroupEvents& events)
{
    return NewControl<Win32RadioGroupPeer>(form, events);
}
