#pragma once

// The Qt Widgets backend of the component model.

#include "forms/peers.h"

#include <memory>
#include <string_view>

// Qt is given the program name alone: the program reads no command-line arguments. Uses the Qt
// application object when one exists already (tests), else owns one. desktopFileName lets
// Wayland compositors match the windows to the installed desktop entry and its icon.
std::unique_ptr<TBackend> CreateQtBackend(const char* programName,
                                          std::u16string_view desktopFileName = {});
