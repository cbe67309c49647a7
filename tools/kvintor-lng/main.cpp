// The POSIX entry point: the arguments are the system's bytes, UTF-8 in a UTF-8 locale.

#include "commands.h"

#include <algorithm>

int main(int argc, char** argv)
{
    return RunKvintorLng(CommandArguments(argv + std::min(argc, 1), argv + argc));
}
