#include "ui/program_windows.h"

#include "ui/info.h"
#include "ui/kvintor_calculator.h"

#include <array>

std::span<const TDescriptionOf> ProgramWindowDescriptions()
{
    static constexpr std::array<TDescriptionOf, 2> windows{&TKvintorForm::Description,
                                                           &TInfoForm::Description};
    return windows;
}
