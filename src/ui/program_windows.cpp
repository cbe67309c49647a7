/*
 * Hands out one static array of the three windows' description getters as a span that stays valid
 * for the whole run.
 */
#include "ui/program_windows.h"

#include "ui/index_position.h"
#include "ui/info.h"
#include "ui/kvintor_calculator.h"

#include <array>

std::span<const TDescriptionOf> ProgramWindowDescriptions()
{
    static constexpr std::array<TDescriptionOf, 3> windows{
        &TKvintorForm::Description, &TInfoForm::Description, &TPositionForm::Description};
    return windows;
}
