#pragma once

#include "forms/peers.h"

#include <memory>

// The window system the program shows its windows on; each system's file defines it.
std::unique_ptr<TBackend> CreateProgramBackend(const char* programName);
