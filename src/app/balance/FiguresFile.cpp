/*
 * Writes a run's settings and games as lines of text, reads them back, and joins several runs into
 * one. FiguresText and ReadFigures mirror each other: a header line, a settings line, then the
 * games one after another, each game's lines left to GameFigures. A FigureLines reader goes
 * through the whole file, so errors at both levels carry the same running line number.
 * MergeFigures works on runs already in memory and refuses those that cannot stand as one.
 */
#include "app/balance/FiguresFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/AppOptions.h"

namespace balance {

namespace {

constexpr const char* Header = "timber-isles balance figures 1";

// The word order must match the reads in ReadFigures. MergeFigures also compares runs by this
// text. The seed count is left out, as slices of one run may differ in it.
std::string SettingsLine(const BalanceSettings& s) {
    return fmt::format("settings {} {} {} {} {}", s.seconds, s.ads, s.early, s.persona, s.wall);
}

} // namespace

std::filesystem::path FiguresPath(const std::filesystem::path& out) {
    return out / "figures.txt";
}

std::string FiguresText(const RunFigures& run) {
    std::string text = fmt::format("{}\n{}\n", Header, SettingsLine(run.settings));
    for (const GameFigures& game : run.games) {
        text += game.SavedText();
    }
    return text;
}

RunFigures ReadFigures(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw UserError("No balance run in " + path.parent_path().string() + ": cannot read " +
                        path.string());
    }
    FigureLines lines(file, path.string());
    if (lines.Next() != Header) {
        throw UserError(path.string() + ": not the figures of a balance run");
    }
    RunFigures run;
    std::istringstream settings(lines.Next());
    std::string word;
    settings >> word;
    if (word != "settings") {
        lines.Fail("no settings");
    }
    run.settings.seconds = lines.Float(settings);
    settings >> run.settings.ads;
    run.settings.early = lines.Float(settings);
    settings >> run.settings.persona;
    run.settings.wall = lines.Float(settings);
    if (!settings) {
        lines.Fail("settings cut short");
    }
    // Load consumes a game through its "end" line, so each pass starts at a game's first line or
    // at the end of the file.
    while (lines.More()) {
        run.games.push_back(GameFigures::Load(lines));
    }
    // The file does not store the count, so it is taken from the games read.
    run.settings.seeds = static_cast<int>(run.games.size());
    return run;
}

RunFigures MergeFigures(std::vector<RunFigures> runs) {
    RunFigures merged;
    if (runs.empty()) {
        return merged;
    }
    merged.settings = runs.front().settings;
    for (RunFigures& run : runs) {
        if (SettingsLine(run.settings) != SettingsLine(merged.settings)) {
            throw UserError(fmt::format("The runs differ: \"{}\" and \"{}\"", SettingsLine(merged.settings),
                                        SettingsLine(run.settings)));
        }
        for (GameFigures& game : run.games) {
            merged.games.push_back(std::move(game));
        }
    }
    // Sorting by seed makes the result independent of the order the runs are given in, and puts
    // equal seeds side by side for the check below: seeds 1, 3 and 2, 3 become 1, 2, 3, 3.
    std::stable_sort(merged.games.begin(), merged.games.end(),
                     [](const GameFigures& a, const GameFigures& b) { return a.Seed() < b.Seed(); });
    for (std::size_t i = 1; i < merged.games.size(); ++i) {
        if (merged.games[i].Seed() == merged.games[i - 1].Seed()) {
            throw UserError(fmt::format("Seed {} was played by two of the runs", merged.games[i].Seed()));
        }
    }
    merged.settings.seeds = static_cast<int>(merged.games.size());
    return merged;
}

} // namespace balance
