#pragma once

// The seam between the component model and a window system. Every model object that shows
// something owns one peer made by the application's backend; the peer only shows what the model
// tells it and reports what the user did through the model's narrow event interfaces below.
// A backend (forms/qt/, forms/win32/) implements TBackend and every *Peer class of this header,
// one file per peer, named alike in each backend (qt_edit.cpp, win32_edit.cpp), the control's
// factory beside it; to the rest of the program it offers only the function that makes it, and
// to its tests what reaches its widgets or windows.
//
// Implemented features:
//  [X] Forms: caption, border and its icons, font, menu bar, a fixed client size, centring on
//      the screen or over another form, windows kept off the task bar, tab order, first focus.
//  [X] Labels: plain text, alignment, hand cursor, selectable text, Tab stops, the control they
//      name (taking the focus by the caption's access key when it can), their natural size.
//  [X] Edit boxes: text, maximum length, typed characters through the model's key filter.
//  [X] Push buttons; radio groups of one column of buttons in a frame.
//  [X] Menus: a bar of items with submenus, checks and separators.
//  [X] Message boxes; URLs handed to the desktop's browser; the event loop, deferred calls.
//  [X] Accessibility: the names the model gives, labels named by their text and related both
//      ways to what they name, labels with a click handler read as links with a default action.
//
// Behaviours every backend honours. The backend contract (tests/forms/backend_contract.cpp)
// holds every backend to each one that it drives; a backend's own tests hold it to the others.
//  - Keys: every character an edit box would type, the control characters of Ctrl+letter,
//    Backspace, Enter and Escape included, goes through TEditEvents::KeyTyped first; what comes
//    back is typed instead, nothing swallows it. Character 8 deletes as Backspace does. An Alt
//    chord that no menu takes types nothing; composed input and drops type nothing either.
//  - Pastes (keys, context menu) insert the text up to its first CR or LF, replacing the
//    selection, cut by the maximum length.
//  - TextChanged reports every change of the shown text, by the user or by SetText; a SetText
//    made inside TextChanged is reported at once, nested, and leaves the caret at 0.
//  - Closing (close box, Alt+F4, Close) asks TFormEvents::CloseRequested; false keeps the window.
//  - Placing: centred frame, moved onto the desktop's left and top edges where it would leave
//    them. The desktop's work area is the system's own, so that the model can keep an
//    auto-sized window within it.
//  - ShowMessageBox returns when the box is closed; meanwhile no other window of the program
//    takes input. Its text is plain text.
//  - Access keys: "&" marks the key in the captions of buttons, radio groups, menu items and
//    labels that take the focus for another control; other labels show "&" as it is.
//  - A radio group has one tab stop, the selected button (the first while none is); the arrow
//    keys move the selection, wrapping around, and report it through ItemSelected.
//  - Labels are drawn beneath every other control: where a label's text runs under an edit box,
//    a button or a selectable label, that control stays whole on the screen, at every change.
//  - A label made a Tab stop shows its focus as the system shows it on such a control: its
//    selectable text selected whole when Tab enters it (Ctrl+C copies it), a link framed
//    (Enter and Space click it).
//
// Tips, from the backends there are:
//  - A radio button's whole box is its hit area, not only its circle and text (Qt's is not).
//  - The toolkit's own paste is replaced: Win32's stops at an LF only, Qt's takes every line;
//    the keys, the context menu and a middle-button paste all go through the replacement.
//  - Composed input and drops insert past the key filter: the edit box takes neither.
//  - Toolkits read captions their own way: Qt drops a final lone "&" and a title's "[*]", so
//    both are doubled; a label that names a control stands directly before it where the system
//    takes access keys and names from the windows' order (Win32).

#include "forms/peer_types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the peers report, implemented by the model objects.

class TFormEvents
{
public:
    // The window system asks the window to close (close box, Alt+F4, Close()); false keeps it.
    virtual bool CloseRequested() = 0;
    virtual void MinimizedChanged(bool minimized) = 0;
    // The window was moved or framed: its frame's margins may be known now.
    virtual void FrameChanged() = 0;

protected:
    ~TFormEvents() = default;
};

class TLabelEvents
{
public:
    virtual void Clicked() = 0;
    // A label with a click handler is a link for assistive technology.
    virtual bool IsLink() const = 0;

protected:
    ~TLabelEvents() = default;
};

class TEditEvents
{
public:
    // The shown text changed, by the user or by SetText.
    virtual void TextChanged(std::u16string_view text) = 0;
    // A character the user is about to type (printable ones, and the control characters of
    // Ctrl+letter, Backspace, Enter and Escape): what to type instead, or nothing to swallow it.
    // The peer types the key as usual when it comes back unchanged.
    virtual std::optional<char16_t> KeyTyped(char16_t key) = 0;

protected:
    ~TEditEvents() = default;
};

class TButtonEvents
{
public:
    virtual void Clicked() = 0;

protected:
    ~TButtonEvents() = default;
};

class TRadioGroupEvents
{
public:
    // The user picked the item (the peer has focused its button already).
    virtual void ItemSelected(int index) = 0;

protected:
    ~TRadioGroupEvents() = default;
};

class TMenuItemEvents
{
public:
    virtual void Clicked() = 0;
    // The item's submenu is about to open.
    virtual void SubmenuOpening() = 0;

protected:
    ~TMenuItemEvents() = default;
};

// The text a caption shows (what names a label for assistive technology), as Windows shows it:
// without the access-key marks where it shows them as marks ("&&" is a plain "&", a final "&"
// stays).
std::u16string ShownCaption(std::u16string_view caption, bool accessKeyMarks);

// A model object shown by a peer of its own (a form, a control, a menu or its item): what the
// backends' test accessors take besides the peer itself.
template <class Object>
concept ShownByPeer = requires(const Object& object)
{
    object.Peer();
};

// The peers.

class TControlPeer
{
public:
    virtual ~TControlPeer() = default;
    virtual void SetFont(const TFontDesc& font) = 0;
    // Position and size on the form's client area, in pixels.
    virtual void SetBounds(const TBounds& bounds) = 0;
    // What assistive technology calls the control.
    virtual void SetAccessibleName(std::u16string_view name) = 0;
};

// A label is named for assistive technology by the text it shows.
class TLabelPeer : public TControlPeer
{
public:
    // Plain text, never rich text.
    virtual void SetCaption(std::u16string_view caption) = 0;
    virtual void SetAlignment(TAlignment alignment, TTextLayout layout) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // The mouse may then select the text for copying (Ctrl+C, a context menu); the label takes
    // the focus on a click for that.
    virtual void MakeSelectable() = 0;
    // Tab stops at the label, as the form's tab order places it. Entered by Tab, selectable text
    // shows itself selected whole; a link shows a focus frame and clicks on Enter or Space.
    virtual void MakeTabStop() = 0;
    // The control this label names. A buddy takes the focus through the caption's access key,
    // whose mark then shows as an underline.
    virtual void SetFocusControl(TControlPeer& control, bool buddy) = 0;
    // The label that names this one.
    virtual void SetLabelledBy(TLabelPeer& label) = 0;
    // The size the caption takes in the label's font.
    virtual TSize NaturalSize() const = 0;
};

class TEditPeer : public TControlPeer
{
public:
    // Shows the text, cut to the maximum length, with the caret at position 0. A paste inserts
    // the pasted text up to its first line break (CR or LF).
    virtual void SetText(std::u16string_view text) = 0;
    virtual void SetMaxLength(int maxLength) = 0; // 0: no limit
};

class TButtonPeer : public TControlPeer
{
public:
    virtual void SetCaption(std::u16string_view caption) = 0;
};

class TRadioGroupPeer : public TControlPeer
{
public:
    virtual void SetCaption(std::u16string_view caption) = 0;
    // One button per item in a column; a button that had the focus passes it to the tab stop.
    virtual void SetItems(const std::vector<std::u16string>& items, int itemIndex) = 0;
    // The selected button is the only tab stop, the first one while none is (-1).
    virtual void ShowSelection(int itemIndex) = 0;
};

class TMenuItemPeer
{
public:
    virtual ~TMenuItemPeer() = default;
    // "-" shows a separator.
    virtual void SetCaption(std::u16string_view caption) = 0;
    virtual void SetChecked(bool checked) = 0;
    // The first child makes the item a submenu.
    virtual void AddChild(TMenuItemPeer& child) = 0;
    virtual void RemoveChild(TMenuItemPeer& child) = 0;
};

class TMenuBarPeer
{
public:
    virtual ~TMenuBarPeer() = default;
    virtual void AddItem(TMenuItemPeer& item) = 0;
    virtual void RemoveItem(TMenuItemPeer& item) = 0;
    // The item, one of the bar's, and those after it stand at the bar's right end from now on,
    // through every later rebuild of the bar; the bar is drawn again.
    virtual void PlaceAtRightEnd(TMenuItemPeer& item) = 0;
    // Lays the bar out again from its items' captions.
    virtual void Redraw() = 0;
};

class TFormPeer
{
public:
    virtual ~TFormPeer() = default;
    virtual void SetCaption(std::u16string_view caption) = 0;
    virtual void SetBorder(TBorderStyle style, const TBorderIcons& icons) = 0;
    // The font of the client area; the menu bar keeps the system's menu font.
    virtual void SetFont(const TFontDesc& font) = 0;
    virtual void SetMenuBar(TMenuBarPeer& bar) = 0;
    // A client area of that size inside the menu bar and a margin of borderWidth; the window
    // takes the size that holds them and cannot be resized.
    virtual void Arrange(int borderWidth, TSize client) = 0;
    // The window's size inside the frame that the window system draws around it (title bar and
    // borders; a system that draws the menu bar with them counts the bar as frame).
    virtual TSize WindowSize() const = 0;
    // How much wider and taller than the window its frame is; none until the window system has
    // framed the window (a window manager frames it only once it is shown).
    virtual std::optional<TSize> FrameMargins() const = 0;
    // Where the frame stands on the desktop, and its size; none while the window does not exist.
    virtual std::optional<TBounds> FrameBounds() const = 0;
    // Puts the frame's top-left corner there; a window not shown yet is shown there.
    virtual void MoveFrameTo(int left, int top) = 0;
    // A window beside the main one: no task-bar button or pager entry of its own, and no tie to
    // the main window, which can come in front of it. The model hides and shows it with the
    // main window.
    virtual void KeepOffTaskbar() = 0;
    virtual void SetVisible(bool visible) = 0;
    // Raises and activates the shown window.
    virtual void BringToFront() = 0;
    // Asks the window to close as the window system would; CloseRequested decides.
    virtual void Close() = 0;
    virtual bool Visible() const = 0;
    // Tab moves through these controls in this order.
    virtual void SetTabOrder(const std::vector<TControlPeer*>& controls) = 0;
    // Focuses the first of these that takes the focus now, as Tab would enter it.
    virtual void FocusFirst(const std::vector<TControlPeer*>& controls) = 0;
};

// What a message box shows, over its one button, Ok; the application passes every box through
// one sink.
enum class TMessageBoxIcon { None, Error };
struct TMessageBoxRequest
{
    std::u16string Caption;
    std::u16string Text;
    TMessageBoxIcon Icon = TMessageBoxIcon::None;
};

// The screens, in desktop pixels.
struct TDesktop
{
    TBounds PrimaryScreen;
    // The top-left corner of all screens together.
    int Left = 0;
    int Top = 0;
    // The primary screen without the task bar and the panels docked at its edges.
    TBounds WorkArea;
};

// A window system: it makes the peers and runs the program's event loop.
class TBackend
{
public:
    virtual ~TBackend() = default;

    virtual std::unique_ptr<TFormPeer> CreateForm(TFormEvents& events) = 0;
    // Controls are shown on the form's client area as soon as they are made.
    virtual std::unique_ptr<TLabelPeer> CreateLabel(TFormPeer& form, TLabelEvents& events) = 0;
    virtual std::unique_ptr<TEditPeer> CreateEdit(TFormPeer& form, TEditEvents& events) = 0;
    virtual std::unique_ptr<TButtonPeer> CreateButton(TFormPeer& form, TButtonEvents& events) = 0;
    virtual std::unique_ptr<TRadioGroupPeer> CreateRadioGroup(TFormPeer& form,
                                                              TRadioGroupEvents& events) = 0;
    virtual std::unique_ptr<TMenuBarPeer> CreateMenuBar() = 0;
    virtual std::unique_ptr<TMenuItemPeer> CreateMenuItem(TMenuItemEvents& events) = 0;

    // None without a screen.
    virtual std::optional<TDesktop> Desktop() const = 0;

    // Modal to the program's windows, the text shown as plain text.
    virtual void ShowMessageBox(const TMessageBoxRequest& request) = 0;
    // Hands a full URL such as "http://host/" to the desktop's browser; true when the desktop
    // accepted it.
    virtual bool OpenUrl(std::u16string_view address) = 0;

    // Runs the event loop until Quit.
    virtual void Run() = 0;
    virtual void Quit() = 0;
    // Calls call once the event being handled is done.
    virtual void Defer(std::function<void()> call) = 0;
};
