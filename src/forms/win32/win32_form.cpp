#include "forms/win32/win32_peers.h"

#include <algorithm>

namespace {

constexpr wchar_t FormWindowClass[] = L"KvintorForm";

// Every form has a title bar. No WS_CLIPCHILDREN: a group box paints only its frame and
// caption, and the form's own background must fill the rest of it.
constexpr DWORD CommonStyle = WS_OVERLAPPED | WS_CAPTION;

bool TakesFocusNow(HWND window)
{
    return IsWindowVisible(window) && IsWindowEnabled(window) &&
           (GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP);
}

// An edit box entered by Tab shows its whole text selected, as the dialog manager does it.
void FocusAsTabDoes(HWND control)
{
    SetFocus(control);
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

// The frame of those styles around a client area of that size at dpi: Windows 10's metrics of
// that resolution where the system has them, else the system's own.
RECT FrameAround(DWORD style, DWORD extendedStyle, BOOL menu, int width, int height, int dpi)
{
    RECT frame{0, 0, width, height};
    static const auto adjustForDpi =
        User32Function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&frame, style, menu, extendedStyle, UINT(dpi)))
        AdjustWindowRectEx(&frame, style, menu, extendedStyle);
    return frame;
}

} // namespace

void Win32FormPeer::RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Win32FormPeer::WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = FormWindowClass;
    // A second backend in one process (tests) finds the class registered already.
    RegisterClassExW(&windowClass);
}

// The window is made when first shown, with its caption, frame, bar, size, place and owner,
// and then its controls: the system computes the frame once instead of again for each of them,
// and every control is made where it stays.
Win32FormPeer::Win32FormPeer(Win32Backend& backend, TFormEvents& events)
    : backend_(backend), events_(events), style_(CommonStyle | WS_SYSMENU | WS_MINIMIZEBOX),
      dpi_(DpiOf(nullptr))
{
    backend_.AddForm(*this);
}

Win32FormPeer::~Win32FormPeer()
{
    backend_.RemoveForm(*this);
    if (window_ == nullptr)
        return;
    // The bar belongs to its peer, which frees it: the window must not destroy it.
    SetMenu(window_, nullptr);
    DestroyWindow(window_);
}

SIZE Win32FormPeer::ClientSize() const
{
    return {ScaleToDpi(client_.Width + 2 * margin_, dpi_),
            ScaleToDpi(client_.Height + 2 * margin_, dpi_)};
}

RECT Win32FormPeer::Frame() const
{
    const SIZE client = ClientSize();
    return FrameAround(style_, extendedStyle_, menuBar_ != nullptr, client.cx, client.cy, dpi_);
}

void Win32FormPeer::MakeWindow()
{
    const RECT frame = Frame();
    const POINT place = place_.value_or(POINT{CW_USEDEFAULT, CW_USEDEFAULT});
    CreateWindowExW(extendedStyle_, FormWindowClass, Wide(caption_), style_, place.x, place.y,
                    frame.right - frame.left, frame.bottom - frame.top, owner_,
                    menuBar_ ? menuBar_->MenuHandle() : nullptr, backend_.Instance(), this);
    if (menuBar_)
        menuBar_->AttachTo(window_);
    // Put on a screen of another resolution than the system's: the fonts and the size follow.
    if (const int dpi = DpiOf(window_); dpi != dpi_)
        TakeDpi(dpi);
    FitFrame();
    for (Win32Control* control : ZOrder())
        control->MakeWindows();
    CutAwayCovered();
}

void Win32FormPeer::TakeDpi(int dpi)
{
    dpi_ = dpi;
    font_.Rescale(dpi_);
    for (Win32Control* control : controls_)
        control->DpiChanged();
}

void Win32FormPeer::FitFrame()
{
    const SIZE client = ClientSize();
    const RECT frame = Frame();
    // A resize costs the system as much when the size stays: only a new size is asked for.
    RECT shownFrame;
    RECT shownClient;
    GetWindowRect(window_, &shownFrame);
    GetClientRect(window_, &shownClient);
    if (shownFrame.right - shownFrame.left == frame.right - frame.left &&
        shownClient.right == client.cx && shownClient.bottom == client.cy)
        return;
    SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The calculation assumes a bar of one line; one that wraps takes from the client area.
    GetClientRect(window_, &shownClient);
    if (shownClient.bottom < client.cy)
        SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left,
                     frame.bottom - frame.top + client.cy - shownClient.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK Win32FormPeer::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* peer = static_cast<Win32FormPeer*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        peer->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
    } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    auto* peer = reinterpret_cast<Win32FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return peer->Handle(message, wParam, lParam);
}

LRESULT Win32FormPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        // Freeing is the model's business: the window is only hidden here.
        if (events_.CloseRequested())
            ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) {
            const bool minimized = wParam == SIZE_MINIMIZED;
            if (minimized != minimized_) {
                minimized_ = minimized;
                events_.MinimizedChanged(minimized);
            }
        }
        return 0;
    case WM_COMMAND:
        if (lParam != 0) {
            const auto child = reinterpret_cast<HWND>(lParam);
            if (auto* control =
                    reinterpret_cast<Win32Control*>(GetWindowLongPtrW(child, GWLP_USERDATA));
                control && GetParent(child) == window_)
                control->Command(child, HIWORD(wParam));
        } else if (HIWORD(wParam) == 0) {
            if (LOWORD(wParam) == IDOK)
                ClickFocusedButton();
            else if (LOWORD(wParam) != IDCANCEL) // Escape does nothing
                backend_.MenuCommand(LOWORD(wParam));
        }
        return 0;
    case WM_GETMINMAXINFO: {
        // The system keeps a captioned window at least SM_CXMINTRACK wide, which would widen
        // a small form's client area; the user cannot resize it, so its own size is the least.
        DefWindowProcW(window_, message, wParam, lParam);
        const RECT frame = Frame();
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize =
            POINT{frame.right - frame.left, frame.bottom - frame.top};
        return 0;
    }
    case WM_DPICHANGED: {
        // Moved onto a screen of another resolution: the system proposes the new place, the
        // size follows from the client area at the new resolution.
        TakeDpi(HIWORD(wParam));
        const auto* proposed = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window_, nullptr, proposed->left, proposed->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Arrange(margin_, client_);
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // The dialog manager moves the focus through this message, as a dialog's own window
        // procedure would take it: to the given control, or to the next or previous tab stop
        // (a label's access key moves past the label to its control this way).
        const HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                           : GetNextDlgTabItem(window_, GetFocus(), wParam != 0);
        if (target && IsChild(window_, target))
            FocusAsTabDoes(target);
        return 0;
    }
    case WM_INITMENUPOPUP:
        backend_.SubmenuOpening(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_CTLCOLORSTATIC: {
        // Labels, the read-only text of the results, the radio buttons and their frame all
        // stand on the button face.
        const auto context = reinterpret_cast<HDC>(wParam);
        SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(context, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
        // A plain window, unlike a dialog, forgets its focused control when another window
        // (a message box) is activated: keep it here and give it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            RememberFocus();
        } else if (focused_ && IsWindow(focused_) && IsChild(window_, focused_)) {
            SetFocus(focused_);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        if (focused_ && IsWindow(focused_) && IsChild(window_, focused_)) {
            SetFocus(focused_);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32FormPeer::RememberFocus()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(window_, focus))
        focused_ = focus;
}

void Win32FormPeer::ClickFocusedButton()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(window_, focus) &&
        (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        SendMessageW(focus, BM_CLICK, 0, 0);
}

RECT Win32FormPeer::ChildRect(const TBounds& bounds) const
{
    const int left = ScaleToDpi(margin_ + bounds.Left, dpi_);
    const int top = ScaleToDpi(margin_ + bounds.Top, dpi_);
    return {left, top, left + ScaleToDpi(bounds.Width, dpi_),
            top + ScaleToDpi(bounds.Height, dpi_)};
}

void Win32FormPeer::PlaceChild(HWND child, const TBounds& bounds) const
{
    // Every layout pass places every control, most of them where they are already, and a move
    // costs the system far more than asking where the window is.
    const RECT wanted = ChildRect(bounds);
    const RECT shown = PlaceOf(child);
    if (EqualRect(&shown, &wanted))
        return;
    // A label is cut to its new place before it gets there, so that it never shows over a
    // control; a control that moved cuts the labels afterwards.
    const auto* control =
        reinterpret_cast<const Win32Control*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    const bool beneath = control && control->DrawnBeneath();
    if (beneath)
        CutAway(child, wanted, CoveringPlaces());
    SetWindowPos(child, nullptr, wanted.left, wanted.top, wanted.right - wanted.left,
                 wanted.bottom - wanted.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!beneath)
        CutAwayCovered();
}

RECT Win32FormPeer::PlaceOf(HWND child) const
{
    RECT place;
    GetWindowRect(child, &place);
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::vector<RECT> Win32FormPeer::CoveringPlaces() const
{
    std::vector<RECT> covering;
    for (const Win32Control* control : controls_)
        if (!control->DrawnBeneath())
            for (const HWND window : control->Windows())
                covering.push_back(PlaceOf(window));
    return covering;
}

void Win32FormPeer::CutAwayCovered() const
{
    if (window_ == nullptr)
        return;
    const std::vector<RECT> covering = CoveringPlaces();
    for (const Win32Control* control : controls_)
        if (control->DrawnBeneath())
            for (const HWND window : control->Windows())
                CutAway(window, PlaceOf(window), covering);
}

void Win32FormPeer::CutAway(HWND child, const RECT& place, const std::vector<RECT>& covering)
{
    // The system passes the mouse through where a window's region leaves it out, and Windows
    // clips the window's drawing to it (a label clips its own drawing as well, for Wine).
    HRGN region = nullptr;
    for (const RECT& other : covering) {
        RECT overlap;
        if (!IntersectRect(&overlap, &place, &other))
            continue;
        if (region == nullptr)
            region = CreateRectRgn(0, 0, place.right - place.left, place.bottom - place.top);
        OffsetRect(&overlap, -place.left, -place.top);
        const HRGN cut = CreateRectRgnIndirect(&overlap);
        CombineRgn(region, region, cut, RGN_DIFF);
        DeleteObject(cut);
    }
    // Setting a region costs a redraw: only a new one is set.
    const HRGN shown = CreateRectRgn(0, 0, 0, 0);
    const bool hasRegion = GetWindowRgn(child, shown) != ERROR;
    const bool same = region ? hasRegion && EqualRgn(region, shown) : !hasRegion;
    DeleteObject(shown);
    if (same) {
        if (region)
            DeleteObject(region);
        return;
    }
    // The system owns the region from here on.
    SetWindowRgn(child, region, TRUE);
}

void Win32FormPeer::AddControl(Win32Control& control)
{
    controls_.push_back(&control);
}

void Win32FormPeer::RemoveControl(Win32Control& control)
{
    std::erase(controls_, &control);
    std::erase(tabOrder_, &control);
    for (Win32Control* other : controls_)
        if (other->namingLabel == &control)
            other->namingLabel = nullptr;
}

std::vector<Win32Control*> Win32FormPeer::ZOrder() const
{
    std::vector<Win32Control*> order;
    const auto add = [&](Win32Control* control) {
        if (std::ranges::find(order, control) == order.end())
            order.push_back(control);
    };
    for (Win32Control* control : tabOrder_) {
        if (control->namingLabel)
            add(control->namingLabel);
        add(control);
    }
    for (Win32Control* control : controls_) {
        if (control->namingLabel) {
            add(control->namingLabel);
            add(control);
        }
    }
    for (Win32Control* control : controls_)
        add(control);
    return order;
}

void Win32FormPeer::ApplyZOrder()
{
    // Before the form is first shown there are no windows: they are made in this order then.
    if (window_ == nullptr)
        return;
    HWND after = HWND_TOP;
    for (const Win32Control* control : ZOrder()) {
        for (const HWND window : control->Windows()) {
            // The order is applied again after every change to it, and each move costs the
            // system a full repositioning of the window: only those out of place are moved.
            if (GetWindow(window, GW_HWNDPREV) != (after == HWND_TOP ? nullptr : after))
                SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = window;
        }
    }
    // Windows made again (a label made selectable) stand where the old ones stood.
    CutAwayCovered();
}

void Win32FormPeer::SetCaption(std::u16string_view caption)
{
    caption_ = caption;
    if (window_)
        ShowWindowText(window_, caption_);
}

void Win32FormPeer::SetBorder(TBorderStyle style, const TBorderIcons& icons)
{
    DWORD windowStyle = CommonStyle;
    DWORD extendedStyle = 0;
    if (style == TBorderStyle::Dialog) {
        windowStyle |= WS_SYSMENU;
        extendedStyle |= WS_EX_DLGMODALFRAME;
    } else {
        if (icons.SystemMenu)
            windowStyle |= WS_SYSMENU;
        if (icons.Minimize)
            windowStyle |= WS_MINIMIZEBOX;
    }
    // A frame change costs the system a full repositioning: none when the frame stays.
    if (windowStyle == style_ && extendedStyle == extendedStyle_)
        return;
    style_ = windowStyle;
    extendedStyle_ = extendedStyle;
    if (window_ == nullptr)
        return;
    SetWindowLongPtrW(window_, GWL_STYLE, LONG_PTR(windowStyle));
    SetWindowLongPtrW(window_, GWL_EXSTYLE, LONG_PTR(extendedStyle));
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::SetFont(const TFontDesc& font)
{
    font_ = Win32Font(font, dpi_);
}

void Win32FormPeer::SetMenuBar(TMenuBarPeer& bar)
{
    menuBar_ = &static_cast<Win32MenuBarPeer&>(bar);
    if (window_ == nullptr)
        return;
    menuBar_->AttachTo(window_);
    SetMenu(window_, menuBar_->MenuHandle());
}

void Win32FormPeer::Arrange(int borderWidth, TSize client)
{
    margin_ = borderWidth;
    client_ = client;
    // Not shown yet: the window is made at this size when it is.
    if (window_ == nullptr)
        return;
    FitFrame();
    for (Win32Control* control : controls_)
        control->Reposition();
}

TSize Win32FormPeer::WindowSize() const
{
    const SIZE client = ClientSize();
    return {int(client.cx), int(client.cy)};
}

std::optional<TSize> Win32FormPeer::FrameMargins() const
{
    // Known before the window is made: the system computes it from the styles and the bar.
    RECT frame = Frame();
    if (window_)
        GetWindowRect(window_, &frame);
    const SIZE client = ClientSize();
    return TSize{int(frame.right - frame.left - client.cx),
                 int(frame.bottom - frame.top - client.cy)};
}

std::optional<TBounds> Win32FormPeer::FrameBounds() const
{
    if (window_ == nullptr)
        return std::nullopt;
    RECT frame;
    GetWindowRect(window_, &frame);
    return TBounds{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

void Win32FormPeer::MoveFrameTo(int left, int top)
{
    if (window_ == nullptr) {
        place_ = POINT{left, top};
        return;
    }
    SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::KeepOffTaskbar()
{
    // An owned window has no task-bar button. Its owner is the backend's hidden window, never
    // the main one, which an owned window would always stay above. The model names it when it
    // first shows the window, before it is made; one named later is set through
    // GWLP_HWNDPARENT.
    const HWND owner = backend_.HiddenOwner();
    if (window_ == nullptr)
        owner_ = owner;
    else if (GetWindow(window_, GW_OWNER) != owner)
        SetWindowLongPtrW(window_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void Win32FormPeer::SetVisible(bool visible)
{
    if (window_ == nullptr) {
        if (!visible)
            return;
        MakeWindow();
    } else if (visible && !IsWindowVisible(window_) && GetMenu(window_)) {
        // The bar's changes while the window was hidden, measured once
        // (Win32MenuBarPeer::Redraw); a bar of another height changes the frame.
        DrawMenuBar(window_);
        FitFrame();
    }
    ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void Win32FormPeer::BringToFront()
{
    SetForegroundWindow(window_);
}

void Win32FormPeer::Close()
{
    // Never shown, the form is asked all the same.
    if (window_ == nullptr)
        events_.CloseRequested();
    else
        SendMessageW(window_, WM_CLOSE, 0, 0);
}

bool Win32FormPeer::Visible() const
{
    return IsWindowVisible(window_);
}

void Win32FormPeer::SetTabOrder(const std::vector<TControlPeer*>& controls)
{
    tabOrder_.clear();
    for (TControlPeer* control : controls)
        tabOrder_.push_back(&Win32ControlOf(*control));
    ApplyZOrder();
}

void Win32FormPeer::FocusFirst(const std::vector<TControlPeer*>& controls)
{
    for (TControlPeer* control : controls) {
        for (const HWND stop : Win32ControlOf(*control).TabStops()) {
            if (!TakesFocusNow(stop))
                continue;
            FocusAsTabDoes(stop);
            focused_ = stop;
            return;
        }
    }
}

std::unique_ptr<TFormPeer> Win32Backend::CreateForm(TFormEvents& events)
{
    return std::make_unique<Win32FormPeer>(*this, events);
}

HWND Win32WindowOf(const TFormPeer& form)
{
    return static_cast<const Win32FormPeer&>(form).Window();
}
