#pragma once

#include "forms/classes.h"

// Asks for the current visual styles. The backend's toolkit draws with the system's current
// style (Qt) or is told so by the program's manifest (Win32), so the component itself does
// nothing.
class TXPManifest : public TComponent
{
public:
    using TComponent::TComponent;
};
