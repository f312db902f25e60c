#pragma once

#include <filesystem>

// The level designers' tooling: `config normalize FILE [-o OUT]` rewrites a document the way the
// game's tooling saves it, `config check FILE` lists what would misbehave in the game.
struct ConfigOptions {
    std::filesystem::path file;
    // Where `normalize` writes; empty: standard output.
    std::filesystem::path output;
};

int NormalizeConfig(const ConfigOptions& options);
// Exit status 1 when anything would misbehave.
int CheckConfig(const ConfigOptions& options);
