#pragma once

// The Win32 peers behind the component model's objects, for the backend's own files.

#include "forms/peers.h"
#include "forms/win32/win32_backend.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// char16_t and wchar_t are both UTF-16 here: texts pass as they are.
inline const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
std::u16string WindowText(HWND window);
void ShowWindowText(HWND window, std::u16string_view text);

// A function of user32 that older systems lack, or null there.
FARPROC User32Function(const char* name);
template <class Function> Function User32Function(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(User32Function(name)));
}

// Positions, sizes and fonts are designed at 96 dots per inch.
int DpiOf(HWND window);
inline int ScaleToDpi(int designed, int dpi)
{
    return MulDiv(designed, dpi, 96);
}

// A font made by name, deleted with its owner; it keeps its description to be made again for
// another resolution.
class Win32Font
{
public:
    Win32Font() = default;
    Win32Font(const TFontDesc& font, int dpi);
    Win32Font(Win32Font&& other) noexcept;
    Win32Font& operator=(Win32Font&& other) noexcept;
    ~Win32Font();
    HFONT Handle() const { return handle_; }
    // Made again for dpi, if it was made at all; the old handle is deleted.
    void Rescale(int dpi);

private:
    HFONT Make(int dpi) const;

    std::u16string name_;
    TFontDesc font_;
    HFONT handle_ = nullptr;
};

class Win32Backend;
class Win32FormPeer;
class Win32MenuBarPeer;
class Win32MenuItemPeer;

// What every control peer is besides its model interface: windows on the form's client area.
class Win32Control
{
public:
    explicit Win32Control(Win32FormPeer& form);
    virtual ~Win32Control();
    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    Win32FormPeer& Form() const { return form_; }
    // Makes its windows with everything set so far, in place. A form makes the windows of all
    // its controls at once, in their z-order, when it is first shown: every window is then
    // made where it stays, as it stays, with no later moves or changes to pay for.
    virtual void MakeWindows() = 0;
    // Its windows, in the z-order they keep among themselves; the first one names the control.
    // None before they are made.
    virtual std::vector<HWND> Windows() const = 0;
    // The windows Tab may stop at, in order (some may refuse the focus for now).
    virtual std::vector<HWND> TabStops() const { return {}; }
    // A notification (WM_COMMAND) from one of its windows.
    virtual void Command(HWND, WORD) {}
    // Places its windows again, after the form's margin or resolution changed.
    virtual void Reposition() = 0;
    // Takes the form's new resolution: fonts made again, windows placed again.
    virtual void DpiChanged() = 0;
    // Drawn beneath the other controls, as a label is: where their windows lie over its own,
    // its window is cut away, for drawing and for the mouse.
    virtual bool DrawnBeneath() const { return false; }

    // The label that names this control, standing directly before it in z-order: the system's
    // access keys and assistive technology both take a control's label from there.
    Win32Control* namingLabel = nullptr;

protected:
    // A child window of the form at bounds, showing text in font, reporting to this control.
    HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
                     std::u16string_view text, const TBounds& bounds, HFONT font);

private:
    Win32FormPeer& form_;
};

Win32Control& Win32ControlOf(TControlPeer& peer);

class Win32FormPeer final : public TFormPeer
{
public:
    Win32FormPeer(Win32Backend& backend, TFormEvents& events);
    ~Win32FormPeer() override;

    Win32Backend& Backend() const { return backend_; }
    // Null until the form is first shown; a control added later makes its windows at once.
    HWND Window() const { return window_; }
    int Dpi() const { return dpi_; }
    // The font of the client area.
    HFONT Font() const { return font_.Handle(); }
    // Where a child at bounds given in the model's pixels stands on the client area.
    RECT ChildRect(const TBounds& bounds) const;
    // Places a child at bounds given in the model's pixels on the client area.
    void PlaceChild(HWND child, const TBounds& bounds) const;
    void AddControl(Win32Control& control);
    void RemoveControl(Win32Control& control);
    // Orders the children as the tab order and the naming labels ask.
    void ApplyZOrder();
    // Cuts the windows of the controls drawn beneath the others where those lie over them.
    void CutAwayCovered() const;
    // Where the child stands on the client area, in the window's pixels.
    RECT PlaceOf(HWND child) const;
    // Where the windows of the controls not drawn beneath stand.
    std::vector<RECT> CoveringPlaces() const;
    // The identifier of a new child window (WM_COMMAND's, GetDlgCtrlID's).
    UINT NewChildId() { return nextChildId_++; }

    void SetCaption(std::u16string_view caption) override;
    void SetBorder(TBorderStyle style, const TBorderIcons& icons) override;
    void SetFont(const TFontDesc& font) override;
    void SetMenuBar(TMenuBarPeer& bar) override;
    void Arrange(int borderWidth, TSize client) override;
    TSize WindowSize() const override;
    std::optional<TSize> FrameMargins() const override;
    std::optional<TBounds> FrameBounds() const override;
    void MoveFrameTo(int left, int top) override;
    void KeepOffTaskbar() override;
    void SetVisible(bool visible) override;
    void BringToFront() override;
    void Close() override;
    bool Visible() const override;
    void SetTabOrder(const std::vector<TControlPeer*>& controls) override;
    void FocusFirst(const std::vector<TControlPeer*>& controls) override;

    static void RegisterWindowClass(HINSTANCE instance);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The Enter key's command from the dialog manager: clicks the focused push button.
    void ClickFocusedButton();
    // The control that has the focus, to give it back when the window is activated again.
    void RememberFocus();
    // The arranged client area with its margin, at the window's resolution.
    SIZE ClientSize() const;
    // The frame around it.
    RECT Frame() const;
    // The window, made with everything set so far, and the controls' windows.
    void MakeWindow();
    // The frame's size made to hold the arranged client area below the bar.
    void FitFrame();
    // The window's new resolution: the fonts made again, the controls placed again.
    void TakeDpi(int dpi);
    // Cuts the child's window, which would stand at place, where these rectangles cover it.
    static void CutAway(HWND child, const RECT& place, const std::vector<RECT>& covering);
    // The controls in z-order: the tab stops in their order, each after its label; then the
    // other labelled controls after theirs; then the rest in the order they came.
    std::vector<Win32Control*> ZOrder() const;

    Win32Backend& backend_;
    TFormEvents& events_;
    HWND window_ = nullptr;
    std::u16string caption_;
    DWORD style_;
    DWORD extendedStyle_ = 0;
    Win32MenuBarPeer* menuBar_ = nullptr;
    HWND owner_ = nullptr;
    // Where the window is made, once the model has placed it.
    std::optional<POINT> place_;
    // The system's resolution until the window is made, then the window's own.
    int dpi_ = 96;
    Win32Font font_;
    int margin_ = 0;
    TSize client_;
    // Above the dialog manager's IDOK and IDCANCEL, which must name no control here.
    UINT nextChildId_ = 100;
    bool minimized_ = false;
    HWND focused_ = nullptr;
    std::vector<Win32Control*> controls_;
    std::vector<Win32Control*> tabOrder_;
};

// The bar and every submenu keep their entries in the order of their peers, position for
// position, so that an entry is found by its peer's place.
class Win32MenuContainer
{
public:
    virtual HMENU MenuHandle() const = 0;
    // After the entries changed: the bar is drawn again.
    virtual void EntriesChanged() {}

    int PositionOf(const Win32MenuItemPeer& item) const;
    // Takes the item's entry out, leaving its submenu alive.
    void Forget(Win32MenuItemPeer& item);

protected:
    ~Win32MenuContainer() = default;

    void Append(Win32MenuItemPeer& item);
    // The entries' peers no longer point here; the menu is going.
    void LetEntriesGo();

private:
    std::vector<Win32MenuItemPeer*> entries_;
};

class Win32MenuItemPeer final : public TMenuItemPeer, public Win32MenuContainer
{
public:
    Win32MenuItemPeer(Win32Backend& backend, TMenuItemEvents& events);
    ~Win32MenuItemPeer() override;

    TMenuItemEvents& Events() const { return events_; }
    UINT Command() const { return command_; }
    HMENU Submenu() const { return submenu_; }
    // The entry's record as the item gives it, for inserting it into a menu.
    MENUITEMINFOW EntryRecord() const;
    void PlaceIn(Win32MenuContainer* container) { container_ = container; }

    void SetCaption(std::u16string_view caption) override;
    void SetChecked(bool checked) override;
    void AddChild(TMenuItemPeer& child) override;
    void RemoveChild(TMenuItemPeer& child) override;

    HMENU MenuHandle() const override { return submenu_; }

private:
    // Writes the given parts of the item's record into its entry, if it has one.
    void UpdateEntry(UINT mask);

    Win32Backend& backend_;
    TMenuItemEvents& events_;
    UINT command_ = 0;
    std::u16string caption_;
    bool checked_ = false;
    HMENU submenu_ = nullptr;
    Win32MenuContainer* container_ = nullptr;
};

class Win32MenuBarPeer final : public TMenuBarPeer, public Win32MenuContainer
{
public:
    Win32MenuBarPeer();
    ~Win32MenuBarPeer() override;

    // The window whose bar this is.
    void AttachTo(HWND window) { window_ = window; }

    void AddItem(TMenuItemPeer& item) override;
    void RemoveItem(TMenuItemPeer& item) override;
    void PlaceAtRightEnd(TMenuItemPeer& item) override;
    void Redraw() override;

    HMENU MenuHandle() const override { return bar_; }
    void EntriesChanged() override { Redraw(); }

private:
    HMENU bar_ = nullptr;
    HWND window_ = nullptr;
};

class Win32Backend final : public TBackend
{
public:
    Win32Backend();
    ~Win32Backend() override;

    HINSTANCE Instance() const { return instance_; }
    // A device context of the screen for measuring text, with no window to ask for one.
    HDC MeasuringContext() const { return measuringContext_; }

    std::unique_ptr<TFormPeer> CreateForm(TFormEvents& events) override;
    std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& form, TLabelEvents& events) override;
    std::unique_ptr<TEditPeer> CreateEdit(TFormPeer& form, TEditEvents& events) override;
    std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& form, TButtonEvents& events) override;
    std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& form,
                                                      TRadioGroupEvents& events) override;
    std::unique_ptr<TMenuBarPeer> CreateMenuBar() override;
    std::unique_ptr<TMenuItemPeer> CreateMenuItem(TMenuItemEvents& events) override;

    std::optional<TDesktop> Desktop() const override;
    void ShowMessageBox(const TMessageBoxRequest& request) override;
    bool OpenUrl(std::u16string_view address) override;
    void Run() override;
    void Quit() override;
    void Defer(std::function<void()> call) override;

    // The owner of the windows beside the main one, never shown; made on first use.
    HWND HiddenOwner();

    // The program's windows, for the message loop and modal boxes.
    void AddForm(Win32FormPeer& form) { forms_.push_back(&form); }
    void RemoveForm(Win32FormPeer& form);
    Win32FormPeer* FormOf(HWND window) const;

    // Menu commands and submenus, reported to the window that shows the bar.
    UINT AddCommand(Win32MenuItemPeer& item);
    void RemoveCommand(UINT command);
    void AddSubmenu(HMENU submenu, Win32MenuItemPeer& item) { submenus_[submenu] = &item; }
    void RemoveSubmenu(HMENU submenu) { submenus_.erase(submenu); }
    void MenuCommand(UINT command) const;
    void SubmenuOpening(HMENU submenu) const;

private:
    static LRESULT CALLBACK DeferredProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam);

    HINSTANCE instance_ = nullptr;
    HDC measuringContext_ = nullptr;
    HWND deferredWindow_ = nullptr;
    HWND hiddenOwner_ = nullptr;
    std::deque<std::function<void()>> deferred_;
    std::vector<Win32FormPeer*> forms_;
    UINT nextCommand_ = 1000;
    std::map<UINT, Win32MenuItemPeer*> commands_;
    std::map<HMENU, Win32MenuItemPeer*> submenus_;
};
