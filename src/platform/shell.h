#pragma once

// The shell's "open" of a web address: the user's default browser shows it.

#include <QString>

// Hands address (a full URL such as "http://host/") to the desktop; true when the desktop
// accepted it. Returns at once; what the browser then does is not reported.
bool ShellOpenUrl(const QString& address);
