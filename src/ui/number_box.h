#pragma once

// The rules every number box of the program follows, so that the main window's animation number
// and the index position take the same keys and pastes and fail alike.

#include "forms/stdctrls.h"

#include <cstdint>

// The key press filter: digits and Backspace pass, every other typed character is swallowed
// (pastes do not come as typed characters and still work).
void AdmitDigitsAndBackspace(char16_t& key);

// The box's number for its change handler. An emptied box shows "0" first, which runs the
// handler once more, nested, for "0". A text that is no integer raises EConvertError.
std::int32_t ReadNumberBox(TEdit& box);
