#include "forms/win32/win32_control.h"

#include "base/exception.h"

#include <algorithm>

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

// A group box, and its radio buttons as the next siblings: the dialog manager moves through
// them with the arrow keys, wrapping around, and Tab reaches the one that is a tab stop: the
// selected one, or the first while none is.
class Win32RadioGroupPeer final : public Win32CaptionedPeer<TRadioGroupPeer>
{
public:
    Win32RadioGroupPeer(Win32FormPeer& form, TRadioGroupEvents& events)
        : Win32CaptionedPeer(form), events_(events)
    {}
    ~Win32RadioGroupPeer() override { DestroyButtons(); }

    void MakeWindows() override
    {
        MakeMainWindow(L"BUTTON", BS_GROUPBOX | WS_GROUP, 0, caption_, bounds_);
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
            // Out of window handles or memory: a group short of buttons would pick wrong classes.
            if (button == nullptr)
                throw Exception(u"Cannot create the window of a radio button");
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
    std::vector<std::u16string> items_;
    std::vector<HWND> buttons_;
    int selected_ = -1;
};

} // namespace

std::unique_ptr<TRadioGroupPeer> Win32Backend::CreateRadioGroup(TFormPeer& form,
                                                                TRadioGroupEvents& events)
{
    return NewControl<Win32RadioGroupPeer>(form, events);
}

// The windows after the group box.
std::vector<HWND> Win32ButtonsOf(const TControlPeer& group)
{
    std::vector<HWND> windows = dynamic_cast<const Win32Control&>(group).Windows();
    if (!windows.empty())
        windows.erase(windows.begin());
    return windows;
}
