#pragma once

#include "forms/classes.h"

// Asks for the current visual styles. Qt always draws with the platform's current style, so
// there is nothing for it to do here.
class TXPManifest : public TComponent
{
public:
    using TComponent::TComponent;
};
