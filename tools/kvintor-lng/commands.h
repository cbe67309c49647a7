#pragma once

// The subcommands of kvintor-lng. Each one is an entry of LngCommands(); a new subcommand is a
// new function and a new entry.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 on every system (POSIX: the system's own bytes); a file argument names its file through
// PathFromUtf8.
using CommandArguments = std::vector<std::string_view>;

struct LngCommand
{
    std::string_view name;
    std::string_view arguments; // as shown in the usage text
    std::string_view summary;
    // Returns the exit status: 0 done, 1 a file failed. Raises UsageError for a wrong call.
    int (*run)(const CommandArguments& arguments);
};

// A wrong call: its message, then exit status 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Standard output or error could not take what was written: a full disk, a closed pipe.
class OutputError : public std::runtime_error
{
public:
    explicit OutputError(int error); // the errno of the failure
};

// Raise OutputError when the stream does not take all of the bytes.
void WriteOutput(std::string_view bytes);
void WriteError(std::string_view bytes);

std::span<const LngCommand> LngCommands();

// The whole program, given its arguments without the program's name: the exit status.
int RunKvintorLng(const CommandArguments& arguments);
