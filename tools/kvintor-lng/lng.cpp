// kvintor-lng: reads language files as the program does, for translators and their scripts.
// The entry points (main.cpp, main_win32.cpp) hand it the arguments in UTF-8.

#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view Program = "kvintor-lng";

std::string Usage()
{
    std::string text = "Usage: " + std::string(Program) +
                       " COMMAND ARGUMENTS\n"
                       "Reads Kvintor Calculator language files (.lng) as the program does.\n\n"
                       "Commands:\n";
    for (const LngCommand& command : LngCommands()) {
        std::string call = "  " + std::string(command.name) + " " + std::string(command.arguments);
        call.resize(std::max<std::size_t>(call.size() + 2, 20), ' ');
        text += call + std::string(command.summary) + "\n";
    }
    text +=
        "\nExit status: 0 done, 1 a file cannot be read or is malformed, 2 a wrong call.\n"
        "Output is UTF-8; error messages go to standard error as the program would show them.\n";
    return text;
}

int WrongCall(const std::string& message)
{
    const std::string text =
        std::string(Program) + ": " + message + "\nTry '" + std::string(Program) + " --help'.\n";
    std::fputs(text.c_str(), stderr);
    return 2;
}

} // namespace

int RunKvintorLng(const CommandArguments& arguments)
{
    if (arguments.empty())
        return WrongCall("no command given");
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    const auto commands = LngCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const LngCommand& c) { return c.name == arguments[0]; });
    if (command == commands.end())
        return WrongCall("unknown command '" + std::string(arguments[0]) + "'");
    try {
        return command->run(CommandArguments(arguments.begin() + 1, arguments.end()));
    } catch (const UsageError& error) {
        return WrongCall(std::string(command->name) + " " + error.what());
    }
}
