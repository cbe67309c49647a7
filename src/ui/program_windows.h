#pragma once

// The program's windows, each by its description, in the order a language file lists their
// sections: the one list that the translators' tool and the tests take them from. A new window
// goes here.

#include "forms/description.h"

#include <span>

using TDescriptionOf = const TFormDescription& (*)();

std::span<const TDescriptionOf> ProgramWindowDescriptions();
