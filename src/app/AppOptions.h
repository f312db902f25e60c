#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {
class World;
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

// Tells the world's platform who the game is, points it at the chosen (or default) folders, takes
// the data directory's lock for the world's life, removes what interrupted saves left there and
// probes the machine; throws UserError when the folders are unusable or another game holds them.
void ApplyCommonOptions(const AppOptions& options, engine::World& world);
