#pragma once

// One suite that holds every backend to the behaviours forms/peers.h asks of it, on the same
// small form, each backend through a driver that plays the user and the window system. Each
// test program instantiates it with its backend's driver.

#include "test_form.h"

#include "forms/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the user meets in a message box while it is shown.
struct TShownBox
{
    std::u16string Caption;
    std::u16string Text;
    bool ErrorIcon = false;
    bool PlainText = false;
    // Whether any of the program's windows took input meanwhile.
    bool WindowsTakeInput = true;
};

// The ways of pasting into an edit box.
enum class TPasteWay { CtrlV, ShiftInsert, ContextMenu };

// Keys pressed where a form's focus is.
enum class TKey { Tab, Down, Up, Space, Enter, CtrlC };

// What the window system shows of a caption, and the key its access-key mark gives (0: none).
struct TShownCaption
{
    std::u16string Text;
    char16_t AccessKey = 0;

    bool operator==(const TShownCaption&) const = default;
};

// Plays the keyboard on a backend with a keyboard focus, and reads the captions it draws.
class TKeyboardDriver
{
public:
    virtual ~TKeyboardDriver() = default;

    // Presses the key where the form's focus is, as the keyboard does.
    virtual void Press(const TForm& form, TKey key) = 0;
    // Presses Alt with the letter, as the user does for an access key.
    virtual void PressAccessKey(const TForm& form, char16_t letter) = 0;
    // Gives the control the focus, as a click would.
    virtual void Focus(const TControl& control) = 0;
    // Whether the control, or a radio group's item (item >= 0), has the focus.
    virtual bool Focused(const TControl& control, int item = -1) = 0;
    // The control that has the form's focus, or null.
    virtual const TControl* FocusedControl(const TForm& form) = 0;
    virtual std::u16string ClipboardText() = 0;
    // Clicks a radio group's item.
    virtual void Click(const TRadioGroup& group, int item) = 0;
    // What the window system shows of the control's caption, or of a radio group's item.
    virtual TShownCaption DrawnCaption(const TControl& control, int item = -1) = 0;
};

class TBackendDriver
{
public:
    virtual ~TBackendDriver() = default;

    virtual std::unique_ptr<TBackend> CreateBackend() = 0;
    // Types key into the shown edit box as the keyboard does: a character, or the control
    // character of Backspace (8), Enter (13) or Ctrl+letter.
    virtual void Type(const TEdit& edit, char16_t key) = 0;
    virtual void PlaceCaret(const TEdit& edit, int position) = 0;
    virtual int Caret(const TEdit& edit) = 0;
    // What the edit box shows.
    virtual std::u16string ShownText(const TEdit& edit) = 0;
    // Asks the window to close as its close box does.
    virtual void PressCloseBox(const TForm& form) = 0;
    // Whether the window system shows the form's window.
    virtual bool Shown(const TForm& form) = 0;
    // Handles what the event loop would: deferred calls and posted events.
    virtual void Pump() = 0;
    // Whether the form's window takes the user's input now.
    virtual bool TakesInput(const TForm& form) = 0;
    // Shows the box through the backend, reads it while it is shown and presses its Ok; none
    // from a backend that shows no boxes.
    virtual std::optional<TShownBox> ShowBox(TBackend& backend, const TMessageBoxRequest& request,
                                             const std::vector<TForm*>& windows) = 0;
    // The screens as the window system lays them out.
    virtual TDesktop Screens() = 0;
    // Where the window system shows the form's frame, and the window inside it, on the desktop.
    virtual TBounds ShownFrame(const TForm& form) = 0;
    virtual TBounds ShownWindow(const TForm& form) = 0;
    // Moves the shown frame's top-left corner there, as the user's drag of the title bar does.
    virtual void DragFrameTo(const TForm& form, int left, int top) = 0;

    // Selects the edit box's characters from start to end.
    virtual void Select(const TEdit& edit, int start, int end) = 0;
    // Puts text on the clipboard and pastes it into the edit box that way.
    virtual void Paste(const TEdit& edit, std::u16string_view clipboard, TPasteWay way) = 0;

    // The keyboard and the drawn captions; none from a backend that has neither (the recording
    // one).
    virtual TKeyboardDriver* Keyboard() = 0;
};

using BackendDriverFactory = std::unique_ptr<TBackendDriver> (*)();

class BackendContract : public ::testing::TestWithParam<BackendDriverFactory>
{
protected:
    BackendContract();
    ~BackendContract() override;

    void Type(std::u16string_view keys) const;

    std::unique_ptr<TBackendDriver> driver;
    std::optional<TApplication> application;
    std::vector<TMessageBoxRequest> boxes;
    TTestForm* form = nullptr;
};
