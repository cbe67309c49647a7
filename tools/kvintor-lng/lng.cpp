// kvintor-lng: reads language files as the program does, for translators and their scripts, and
// converts them to and from the formats of translation tools.
// The entry points (main.cpp, main_win32.cpp) hand it the arguments in UTF-8.

#include "commands.h"
#include "printable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {

constexpr std::string_view Program = "kvintor-lng";

std::string Usage()
{
    std::string text = "Usage: " + std::string(Program) +
                       " COMMAND ARGUMENTS\n"
                       "       " +
                       std::string(Program) +
                       " --help | --version\n"
                       "Reads Kvintor Calculator language files (.lng) as the program does, and "
                       "converts them\nto and from gettext PO and XLIFF 1.2 for translation "
                       "tools.\n\n"
                       "Commands:\n";
    // Summaries in a column of their own, wrapped to 80 characters.
    constexpr std::size_t column = 31;
    for (const LngCommand& command : LngCommands()) {
        std::string line = "  " + std::string(command.name) + " " + std::string(command.arguments);
        // Pads to column 31, or two spaces past longer arguments. "  check [--strict] FILE..." is
        // 26 characters long and becomes 31.
        line.resize(std::max(line.size() + 2, column), ' ');
        // Words are placed greedily. The first goes right at the column, and each later one
        // follows a space unless it would pass 80 characters. Then the line is flushed and a new
        // one starts with 31 spaces.
        for (std::string_view words = command.summary; !words.empty();) {
            const std::size_t end = words.find(' ');
            const std::string_view word = words.substr(0, end);
            words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
            if (line.size() > column && line.size() + 1 + word.size() > 80) {
                text += line + "\n";
                line = std::string(column, ' ');
            } else if (line.size() > column) {
                line += ' ';
            }
            line += word;
        }
        text += line + "\n";
    }
    text +=
        "\n"
        "Every command prints to standard output. The keys of PO (msgctxt) and XLIFF (the unit's\n"
        "id) are SECTION/NUMBER for a window's entry and $CONSTANTS/NAME for a constant. PO and\n"
        "XLIFF files are UTF-8; untranslated and fuzzy texts are left out of the language file,\n"
        "so that the program shows its own. po2lng and xliff2lng take the LANGID from --langid,\n"
        "else from the file's language (PO: Language, XLIFF: target-language).\n"
        "\n"
        "  kvintor-lng pot > kvintor.pot\n"
        "  msginit --locale=de_DE --input=kvintor.pot --output=de.po\n"
        "  kvintor-lng po2lng de.po > German.lng\n"
        "  kvintor-lng check --strict German.lng\n"
        "\n"
        "Exit status: 0 done, 1 a file cannot be read or is malformed (with --strict, also a\n"
        "warning) or the output cannot be written, 2 a wrong call.\n"
        "Output is UTF-8, language files UTF-16; messages go to standard error as the program\n"
        "would show them, with control characters written as \\u001b.\n";
    return text;
}

int WrongCall(const std::string& message)
{
    // Every wrong call ends in status 2, with a hint to --help on standard error.
    WriteError(std::string(Program) + ": " + Printable(message) + "\nTry '" + std::string(Program) +
               " --help'.\n");
    return 2;
}

int Run(const CommandArguments& arguments)
{
    // No arguments at all is a wrong call, not a request for help.
    if (arguments.empty())
        return WrongCall("no command given");
    // --help and --version count only as the first argument, before any command is looked up.
    if (arguments[0] == "--help" || arguments[0] == "-h") {
        WriteOutput(Usage());
        return 0;
    }
    if (arguments[0] == "--version") {
        // KVINTOR_VERSION is pasted in as a string literal.
        WriteOutput(std::string(Program) + " (Kvintor Calculator) " KVINTOR_VERSION "\n");
        return 0;
    }
    const auto commands = LngCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const LngCommand& c) { return c.name == arguments[0]; });
    if (command == commands.end())
        return WrongCall("unknown command '" + std::string(arguments[0]) + "'");
    try {
        // The command gets only the arguments after its name. Only UsageError is caught here, so
        // OutputError goes on up to RunKvintorLng.
        return command->run(CommandArguments(arguments.begin() + 1, arguments.end()));
    } catch (const UsageError& error) {
        // The command's name leads the message, as in "check expects at least one FILE".
        return WrongCall(std::string(command->name) + " " + error.what());
    }
}

} // namespace

int RunKvintorLng(const CommandArguments& arguments)
{
    try {
        // Every call passes through here, so an OutputError from any command, or from the flush
        // below, turns into status 1.
        int status = Run(arguments);
        // Buffered output fails only here, on a full disk.
        if (std::fflush(stdout) != 0)
            throw OutputError(errno);
        return status;
    } catch (const OutputError& error) {
        // Standard error may be what failed; then nothing more can be said.
        std::fputs((std::string(Program) + ": " + error.what() + "\n").c_str(), stderr);
        return 1;
    }
}
