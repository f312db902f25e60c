#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

// Options every subcommand shares.
struct AppOptions {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
};

// A mistake of the user's (a bad flag value, a missing or unreadable file): one line, exit 2.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message) : std::runtime_error(message) {}
};

// Adds --data-dir and --content-dir to a subcommand.
void AddCommonOptions(CLI::App& command, AppOptions& options);
// Points the platform at the chosen (or default) folders; throws UserError when they are unusable.
void ApplyCommonOptions(const AppOptions& options);
