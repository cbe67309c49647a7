// The POSIX entry point: the arguments are the system's bytes, UTF-8 in a UTF-8 locale.

#include "commands.h"

#include <algorithm>

std::filesystem::path PathOf(std::string_view argument)
{
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

int main(int argc, char** argv)
{
    return RunKvintorLng(CommandArguments(argv + std::min(argc, 1), argv + argc));
}
