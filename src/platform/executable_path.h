#pragma once

#include "platform/system_path.h"

// The running executable's full path, symbolic links resolved.
// Raises std::system_error when the system cannot tell it.
SystemPath ExecutablePath();
