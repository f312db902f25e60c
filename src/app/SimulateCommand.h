#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppOptions.h"

struct SimulateOptions {
    AppOptions common;
    float seconds = 60.0f;
    float dt = 1.0f / 30.0f;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    std::string ads = "watch";
    // The kind of player the bot plays as.
    std::string persona = "efficient";
    bool json = false;
    // Empty: no trace.
    std::filesystem::path trace;
};

// `simulate`: the whole game headless for a span of game time, then its summary.
int Simulate(const SimulateOptions& options);
