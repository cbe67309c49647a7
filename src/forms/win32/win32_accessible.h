#pragma once

// What assistive technology reads of a control's window beyond the system's own object, which
// names a control by its text or by the label before it, reads a link label as plain text with
// no action, and knows no labels.

#include "forms/win32/win32_peers.h"

#include <optional>
#include <string>

struct Win32AccessibleAnswers
{
    // The model's name; none leaves the system's.
    std::optional<std::u16string> Name;
    // A link's role and state, and a default action that clicks it (as STN_CLICKED does).
    bool Link = false;
    // The windows of the label that names this control, and of the control this label names.
    HWND LabelledBy = nullptr;
    HWND LabelFor = nullptr;

    bool Any() const { return Name || Link || LabelledBy || LabelFor; }
};

// The answer to WM_GETOBJECT for the client object of a control's window: the system's object of
// the window with these answers; 0 when the system's accessibility library is not at hand.
LRESULT AccessibleObject(HWND window, WPARAM wParam, const Win32AccessibleAnswers& answers);
