#pragma once

// The path made absolute as the system does it, or as given if it cannot be.

#include "platform/system_path.h"

SystemPath FullPath(const SystemPath& path);
