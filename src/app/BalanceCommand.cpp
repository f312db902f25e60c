/*
 * Plays batches of autoplayed games, joins the figures of earlier batches, and searches for better
 * world values, leaving reports in a folder and on standard output. A batch turns its options into
 * run settings, reads the baseline if one is named, plays, and writes its figures before the
 * report. Those figures are what a later merge or baseline reads back, through the same path
 * function, so writing and reading must stay in step. Mistakes in the options are thrown as
 * UserError, mostly before a game is played. Timing and other remarks go to standard error, which
 * keeps the printed JSON a document on its own.
 */
#include "app/BalanceCommand.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/AppOptions.h"
#include "app/autoplay/HeadlessSession.h"
#include "app/balance/BalanceCompare.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRun.h"
#include "app/balance/BalanceTune.h"
#include "app/balance/FiguresFile.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "loop/GameIdentity.h"
#include "persistence/GameConfigDocument.h"

namespace {

std::filesystem::path OutFolder(const BalanceOptions& options) {
    return options.out.empty() ? std::filesystem::temp_directory_path() / "timber-isles-balance"
                               : options.out;
}

// Replaces what the file held. A stream that failed to open stays failed, so the one test after
// the flush catches both a path that cannot be opened and a disk that fills up while buffered text
// is written out.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
        throw UserError("Cannot write " + path.string());
    }
}

// The seeds of slice I of N: an even share, in order, the first slices a seed fewer when they do not
// divide.
struct Slice {
    std::uint64_t first = 1;
    int count = 0;
};

// Cuts the seeds at i * seeds / N, rounded down, so neighbouring slices share a cut and neither
// overlap nor leave a gap. With 8 seeds and N = 3 the cuts are 0, 2, 5 and 8: slice 1 plays seeds
// 1 to 2, slice 2 plays 3 to 5 and slice 3 plays 6 to 8. Needs seeds of 1 or more, which
// RunOptions checks first.
Slice ShardSlice(const std::string& shard, int seeds) {
    if (shard.empty()) {
        return {1, seeds};
    }
    const std::size_t slash = shard.find('/');
    int index = 0, of = 0;
    try {
        std::size_t used = 0, usedOf = 0;
        if (slash == std::string::npos) {
            throw std::invalid_argument(shard);
        }
        index = std::stoi(shard.substr(0, slash), &used);
        of = std::stoi(shard.substr(slash + 1), &usedOf);
        // std::stoi stops at the first character that is not part of the number, so the counts of
        // characters used must cover both parts whole. "2x/8" uses 1 character where the slash is
        // at 2, and is refused.
        if (used != slash || usedOf != shard.size() - slash - 1) {
            throw std::invalid_argument(shard);
        }
    } catch (const std::logic_error&) {
        // Text without a number and a number too large for an int arrive here alike:
        // std::invalid_argument and std::out_of_range both derive from std::logic_error.
        throw UserError("--shard must be I/N, as 2/8, not " + shard);
    }
    if (of < 1 || index < 1 || index > of) {
        throw UserError("--shard I/N takes 1 <= I <= N, not " + shard);
    }
    // More slices than seeds would leave some of them empty: 2 seeds in 3 slices put the first cut
    // at 0, and slice 1 would have nothing to play.
    if (of > seeds) {
        throw UserError(fmt::format("--shard {} cuts {} seeds into more slices than seeds", shard, seeds));
    }
    // The product is taken in 64 bits because i * seeds can pass the range of int even when the
    // quotient fits.
    const auto start = [&](int i) {
        return static_cast<int>(static_cast<long long>(i) * seeds / of);
    };
    // The cuts count from 0 and the seeds from 1, hence the added 1.
    return {static_cast<std::uint64_t>(start(index - 1) + 1), start(index) - start(index - 1)};
}

// Checks the options and turns them into the settings PlayGames takes, creating the output folder
// on the way. The number of seeds is checked before ShardSlice divides it.
balance::BalanceRunOptions RunOptions(const BalanceOptions& options) {
    if (options.seeds < 1) {
        throw UserError("--seeds must be 1 or more");
    }
    // Written as !(x > 0) instead of x <= 0 so that NaN, for which both comparisons are false, is
    // refused too; --early and --wall are tested the same way. The span must also give a frame
    // count at steps of 1/30 second.
    if (!(options.seconds > 0.0f) || !autoplay::FrameCount(options.seconds, 1.0f / 30.0f)) {
        throw UserError(
            fmt::format("--seconds must be more than 0 and a count of frames, not {}", options.seconds));
    }
    if (!(options.early > 0.0f)) {
        throw UserError("--early must be more than 0");
    }
    if (options.jobs && *options.jobs < 1) {
        throw UserError("--jobs must be 1 or more");
    }
    const std::optional<engine::sdk::AdPolicy> ads = engine::sdk::ParseAdPolicy(options.ads);
    if (!ads) {
        throw UserError("--ads must be watch, skip or none, not " + options.ads);
    }
    std::error_code ec;
    if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec)) {
        throw UserError("Content directory not found: " + options.contentDir.string());
    }
    balance::BalanceRunOptions run;
    run.out = OutFolder(options);
    // A folder that already exists is no error, so a run may use an earlier run's folder again.
    // The call resets ec when it succeeds, so nothing is carried over from the content folder's
    // check.
    std::filesystem::create_directories(run.out, ec);
    if (ec || !std::filesystem::is_directory(run.out)) {
        throw UserError("Cannot use the folder " + run.out.string() + (ec ? ": " + ec.message() : ""));
    }
    run.contentDir = options.contentDir;
    const Slice slice = ShardSlice(options.shard, options.seeds);
    // From here on the run knows only its own slice: "2/3" of 8 seeds gives 3 games starting at
    // seed 3, and the settings written with the figures also say 3.
    run.seeds = slice.count;
    run.firstSeed = slice.first;
    run.seconds = options.seconds;
    run.ads = *ads;
    run.persona = autoplay::Persona::FromFlag(options.persona);
    if (!(options.wall > 0.0f)) {
        throw UserError("--wall must be more than 0");
    }
    // hardware_concurrency may return 0 when the number is unknown, so it is raised to 1. The
    // default is then the smaller of games and threads: 8 games on 4 threads give 4 jobs, 3 games
    // on 16 threads give 3. A number given with --jobs is not capped here.
    run.jobs = options.jobs.value_or(
        std::min(run.seeds, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
    return run;
}

// An earlier run's games, with the folder they were read from as the name the comparison prints.
struct Baseline {
    std::string name;
    balance::RunFigures figures;
};

// With a baseline, the comparison follows the report in the text (and in balance.txt), and the
// printed JSON document holds both; baseline.txt and baseline.json keep the comparison alone.
void WriteReport(const std::filesystem::path& out, const balance::BalanceReport& report, bool json,
                 const std::vector<balance::GameFigures>& games, const std::optional<Baseline>& baseline) {
    std::string text = report.ToText();
    std::string document = report.ToJson();
    if (baseline) {
        const balance::BalanceComparison comparison(games, baseline->figures.games);
        const std::string compared = comparison.ToText(baseline->name);
        text += "\n" + compared;
        if (!out.empty()) {
            WriteFile(out / "baseline.txt", compared);
            WriteFile(out / "baseline.json", comparison.ToJson() + "\n");
        }
        if (json) {
            // The two JSON texts are joined as plain strings, so each must be one complete value
            // with nothing after it; line ends are added only when a document is written out.
            document = "{\n\"Report\": " + document + ",\n\"Baseline\": " + comparison.ToJson() + "\n}";
        }
    }
    if (!out.empty()) {
        WriteFile(out / "balance.txt", text);
        // balance.json keeps the report alone even with a baseline, unlike balance.txt; the
        // comparison has its own files.
        WriteFile(out / "balance.json", report.ToJson() + "\n");
    }
    std::cout << (json ? document + "\n" : text);
}

std::optional<Baseline> ReadBaseline(const std::filesystem::path& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    return Baseline{folder.string(), balance::ReadFigures(balance::FiguresPath(folder))};
}

} // namespace

// Reads all the runs into memory before writing anything, so the output folder may be one of the
// folders read. The joined figures are stored under the same path function a single run uses,
// which lets that folder be named as a later run's baseline.
int MergeBalance(const BalanceMergeOptions& options) {
    if (options.runs.empty()) {
        throw UserError("balance merge needs the folders of the runs to join");
    }
    std::vector<balance::RunFigures> runs;
    for (const std::filesystem::path& folder : options.runs) {
        runs.push_back(balance::ReadFigures(balance::FiguresPath(folder)));
    }
    balance::RunFigures merged = balance::MergeFigures(std::move(runs));
    if (!options.out.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.out, ec);
        if (ec || !std::filesystem::is_directory(options.out)) {
            throw UserError("Cannot use the folder " + options.out.string());
        }
        WriteFile(balance::FiguresPath(options.out), balance::FiguresText(merged));
    }
    WriteReport(options.out, balance::BalanceReport(merged.settings, merged.games), options.json,
                merged.games, std::nullopt);
    return 0;
}

int Balance(const BalanceOptions& options) {
    const balance::BalanceRunOptions run = RunOptions(options);
    // Read first: a wrong folder is told before the games are played.
    const std::optional<Baseline> baseline = ReadBaseline(options.baseline);
    // The steady clock is not moved by changes to the system's time, so a long run is measured
    // correctly.
    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<balance::GameFigures> games = balance::PlayGames(run);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const balance::BalanceSettings settings{run.seeds,     run.seconds,        options.ads,
                                            options.early, run.persona.Name(), options.wall};
    // Written before the report and apart from it: this is the file that MergeBalance and
    // ReadBaseline load.
    WriteFile(balance::FiguresPath(run.out), balance::FiguresText({settings, games}));
    WriteReport(run.out, balance::BalanceReport(settings, games), options.json, games, baseline);
    for (const balance::GameFigures& game : games) {
        // A game that never got past loading is only remarked on; the exit status stays 0.
        if (!game.IsStarted()) {
            std::cerr << fmt::format(
                "timber-isles: the game of seed {} was still loading after {} game seconds; "
                "its figures are empty\n",
                game.Seed(), run.seconds);
        }
    }
    // The machine's own figure: not part of the report, which only the games decide.
    std::cerr << fmt::format("{} game{} in {:.1f} s of wall time, {} at once; traces in {}\n", run.seeds,
                             run.seeds == 1 ? "" : "s", wallSeconds, run.jobs, run.out.string());
    return 0;
}

int TuneBalance(const BalanceTuneOptions& options) {
    if (options.jobs && *options.jobs < 1) {
        throw UserError("--jobs must be 1 or more");
    }
    if (options.seed < 1) {
        throw UserError("--seed must be 1 or more");
    }
    std::vector<unsigned char> bytes;
    std::error_code ec;
    // With an error_code the test answers false for a path that cannot be examined instead of
    // throwing, so that case gets the same message as an unreadable file.
    if (!std::filesystem::is_regular_file(options.targets, ec) ||
        !engine::ReadWholeFile(options.targets, bytes)) {
        throw UserError("Cannot read the targets file " + options.targets.string());
    }
    const balance::TuneTargets targets =
        balance::ParseTargets(std::string(bytes.begin(), bytes.end()), options.targets.string());
    // The default folder is worked out here, where RunOptions passes an empty one on, because this
    // function reads the world document itself.
    const std::filesystem::path content = options.contentDir.empty()
                                              ? engine::Platform::DefaultContentDirectory(GameIdentity())
                                              : options.contentDir;
    const std::filesystem::path document = content / "GameConfig.dat";
    bytes.clear();
    if (!std::filesystem::is_regular_file(document, ec) || !engine::ReadWholeFile(document, bytes)) {
        throw UserError("Cannot read the world " + document.string());
    }
    GameConfig world;
    try {
        world = GameConfigDocument::Parse(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    } catch (const GameConfigError& parseError) {
        throw UserError(document.string() + " " + parseError.what());
    }
    // Every name is checked before a game is played.
    for (const balance::FreeValue& free : targets.free) {
        (void)balance::ReadValue(world, free.name);
    }
    balance::TuneOptions tune;
    tune.contentDir = std::filesystem::absolute(content);
    tune.out =
        options.out.empty() ? std::filesystem::temp_directory_path() / "timber-isles-tune" : options.out;
    std::filesystem::create_directories(tune.out, ec);
    if (ec || !std::filesystem::is_directory(tune.out)) {
        throw UserError("Cannot use the folder " + tune.out.string());
    }
    tune.seed = options.seed;
    // No count of seeds limits the default here, unlike in RunOptions: it is the machine's
    // threads, or 1 when their number is unknown.
    tune.jobs = options.jobs.value_or(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

    const auto wallStart = std::chrono::steady_clock::now();
    const balance::TuneResult result = balance::Tune(targets, world, tune);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The best world as a content folder `balance --content-dir` plays; its document is the one to
    // copy into content/.
    balance::WriteContentFolder(tune.out / "tuned", tune.contentDir, result.best);
    // With an error_code remove_all does not throw, so a folder that is absent or cannot be
    // deleted does not cost a finished search its report.
    std::filesystem::remove_all(tune.out / "candidates", ec);
    std::filesystem::remove_all(tune.out / "games", ec);
    const std::string text = result.ToText(targets);
    const std::string json = result.ToJson(targets) + "\n";
    // Both forms are kept whatever --json says; the flag only chooses which one is printed.
    WriteFile(tune.out / "tune.txt", text);
    WriteFile(tune.out / "tune.json", json);
    std::cout << (options.json ? json : text);
    std::cerr << fmt::format("tuned world in {}; {:.1f} s of wall time, {} games at once\n",
                             (tune.out / "tuned" / "GameConfig.dat").string(), wallSeconds, tune.jobs);
    return 0;
}
