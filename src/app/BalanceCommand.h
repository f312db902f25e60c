#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// `balance`: many autoplayed games of one world at once, and the table of how they went.
struct BalanceOptions {
    std::filesystem::path contentDir;
    int seeds = 8;
    float seconds = 7200.0f;
    std::string ads = "watch";
    // The kind of player the bot plays as.
    std::string persona = "efficient";
    // The early game, within which the longest stretch without a purchase is also given.
    float early = 1800.0f;
    // A stretch this long without a building opened is a wall.
    float wall = 300.0f;
    // None: as many games at once as the machine has threads for.
    std::optional<int> jobs;
    // Empty: "timber-isles-balance" in the system's folder for temporary files.
    std::filesystem::path out;
    bool json = false;
    // "I/N": plays only the I-th of N slices of the seeds (empty: all of them).
    std::string shard;
    // A previous run's folder to set every figure against (empty: none).
    std::filesystem::path baseline;
};

// `balance merge DIR...`: the runs in the folders, slices of the same seeds, as one report.
struct BalanceMergeOptions {
    std::vector<std::filesystem::path> runs;
    // Empty: the report goes to standard output only.
    std::filesystem::path out;
    bool json = false;
};

// `balance tune --targets FILE`: a search of the world's free values for one that meets the targets.
struct BalanceTuneOptions {
    std::filesystem::path targets;
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;
    std::optional<int> jobs;
    // Empty: "timber-isles-tune" in the system's folder for temporary files.
    std::filesystem::path out;
    bool json = false;
};

int Balance(const BalanceOptions& options);
int TuneBalance(const BalanceTuneOptions& options);
int MergeBalance(const BalanceMergeOptions& options);
