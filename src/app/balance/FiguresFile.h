#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/BalanceReport.h"
#include "app/balance/GameFigures.h"

// What a balance run keeps of its games so that runs on other machines, each a slice of the seeds,
// join into the report one run would have made: "figures.txt" in the run's folder, each figure
// written so that it reads back to the same value.
namespace balance {

struct RunFigures {
    BalanceSettings settings;
    std::vector<GameFigures> games;
};

std::filesystem::path FiguresPath(const std::filesystem::path& out);
std::string FiguresText(const RunFigures& run);
// Throws UserError naming the file and line when it is not a run's figures.
RunFigures ReadFigures(const std::filesystem::path& path);
// The runs' games by seed, as one run: they must share their settings and no seed.
RunFigures MergeFigures(std::vector<RunFigures> runs);

} // namespace balance
