#pragma once

// What assistive technology reads of a link label: the system's own object of a STATIC reads as
// plain text with no action.

#include "forms/win32/win32_peers.h"

// The answer to WM_GETOBJECT for the client object of a link label's window: the system's object
// of the window with the role of a link and a default action that clicks it (as STN_CLICKED
// does); 0 when the system's accessibility library is not at hand.
LRESULT AccessibleLinkObject(HWND window, WPARAM wParam);
