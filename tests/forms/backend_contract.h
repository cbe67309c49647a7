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

// Keys pressed in a form's focused control.
enum class TKey { Tab, Enter, Space, CtrlC };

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
    // Presses the key in the form's focused control as the keyboard does (the window active);
    // false from a backend with no keyboard.
    virtual bool Press(const TForm& form, TKey key) = 0;
    // The control that has the form's focus, or null.
    virtual const TControl* Focused(const TForm& form) = 0;
    virtual std::u16string ClipboardText() = 0;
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
