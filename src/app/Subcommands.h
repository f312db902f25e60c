#pragma once

#include <functional>

namespace CLI {
class App;
}

// Each subcommand registers itself on the application and returns what runs it, so main() stays a
// list. A runner returns the process's exit status.
using SubcommandRunner = std::function<int()>;

// Also returns the runner used when no subcommand is named.
SubcommandRunner AddPlayCommand(CLI::App& app, SubcommandRunner& run);

void AddSimulateCommand(CLI::App& app, SubcommandRunner& run);

// `config normalize` and `config check`: the level designers' tooling for the world document.
void AddConfigCommand(CLI::App& app, SubcommandRunner& run);

// `save dump [FILE]`: prints a progress file as JSON, for players and testers.
void AddSaveCommand(CLI::App& app, SubcommandRunner& run);
