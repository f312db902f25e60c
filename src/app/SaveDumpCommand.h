#pragma once

#include <filesystem>

#include "app/AppOptions.h"

struct SaveDumpOptions {
    AppOptions common;
    // Empty: GameProgress.dat in the data directory.
    std::filesystem::path file;
};

// `save dump [FILE]`: prints a progress file as JSON, for players and testers.
int RunSaveDump(const SaveDumpOptions& options);
