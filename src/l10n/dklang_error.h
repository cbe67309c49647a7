#pragma once

#include "forms/sysutils.h"

// A failure of the localization layer: a malformed language file, or a constant the program's
// table does not hold.
class EDKLangError : public Exception
{
public:
    using Exception::Exception;
};
