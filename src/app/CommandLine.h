#pragma once

#include <functional>
#include <optional>

// What a command line asks for: the subcommand to run, or the exit status when reading it already
// answered (help, the version, a mistake in the flags).
struct CommandLineRequest {
    std::function<int()> run;
    std::optional<int> exitStatus;
};

// Reads the flags into the subcommand's options; prints help, the version or the mistake itself.
// No subcommand means `play`, as a double-click would.
CommandLineRequest ParseCommandLine(int argc, const char* const* argv);

// Reads the command line and runs what it asks for; returns the process's exit status. A mistake of
// the user's, or in what the game read, prints one line and gives 2.
int RunCommandLine(int argc, const char* const* argv);
