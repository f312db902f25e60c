/*
 * Turns the program's arguments into one action, runs it and gives the exit status. Parsing builds
 * a tree of subcommands whose options fill shared structs; the callback of the subcommand named
 * stores a runner, and playing is the runner when none is named. Nothing is started until the
 * whole line has been read and accepted. The runner is then called inside one try block that maps
 * exceptions to statuses: 2 for mistakes in the line, its files or the game's documents, 1 for
 * other failures. Output that did not reach standard output also ends in 1, whatever the action
 * returned.
 */
#include "app/CommandLine.h"

// The only file that sees CLI11: the subcommands take plain option structs.
#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "app/BalanceCommand.h"
#include "app/ConfigCommand.h"
#include "app/PlayCommand.h"
#include "app/SaveDumpCommand.h"
#include "app/SimulateCommand.h"
#include "core/GameError.h"
#include "loop/GameIdentity.h"

namespace {

using Runner = std::function<int()>;

// Each subcommand fills its options while the line is read and, when named, leaves its runner in
// `run`.
template <typename TOptions>
void RunWhenNamed(CLI::App& command, Runner& run, std::shared_ptr<TOptions> options,
                  int (*action)(const TOptions&)) {
    // The callback only stores the action. Calling it here would run the command in the middle of
    // parsing, outside the try block in RunCommandLine that turns its exceptions into messages.
    // Both lambdas copy the shared pointer, so the options outlive the CLI::App, which is gone
    // when ParseCommandLine returns; `run` is held by reference and must last until parsing ends.
    command.callback([&run, options, action] {
        run = [options, action] {
            return action(*options);
        };
    });
}

// CLI11 keeps references to the two fields and writes to them during the parse, so `options` must
// live until then. The callers pass a part of a shared struct that their callback also holds.
void AddCommonOptions(CLI::App& command, AppOptions& options) {
    // Left out, the default folder is used; given empty, it is a mistake rather than the default.
    command
        .add_option("--data-dir", options.dataDir,
                    "Folder for all of the game's files: the progress file, analytics, preferences, "
                    "screenshots and the log (default: the folders under Files in timber-isles --help)")
        ->check([](const std::string& value) {
            // In CLI11 a check answers with its error text, and an empty string means the value is
            // accepted.
            return value.empty() ? std::string("must name a folder") : std::string();
        });
    command.add_option("--content-dir", options.contentDir, "Folder with the world and scene documents");
}

// CLI11 reads an unsigned number with strtoull, which takes "-1" for 2^64-1 and a number past the
// range for the largest one: both would play a game nobody asked for.
void AddSeedOption(CLI::App& command, std::optional<std::uint64_t>& seed) {
    // The check sees the text before CLI11 converts it, which is the only moment the minus sign is
    // still visible. With no --seed on the line the optional stays empty, so a command can tell
    // that from a seed of 0.
    command.add_option("--seed", seed, "Seed of the game's random generator, for reproducible runs")
        ->check(CLI::Validator(
            [](std::string& text) {
                const char* begin = text.c_str();
                // strtoull skips leading white space, so it is skipped here as well; otherwise "
                // -1" would hide its minus sign. The cast is needed because isspace is undefined
                // for negative char values.
                while (std::isspace(static_cast<unsigned char>(*begin))) {
                    ++begin;
                }
                char* end = nullptr;
                // strtoull sets errno when it fails but does not clear it when it succeeds, so an
                // old ERANGE would refuse a good seed.
                errno = 0;
                // Called for errno alone; the number itself is dropped. Text that is no number at
                // all gives 0 without ERANGE, passes here and is left to CLI11's own conversion to
                // refuse.
                std::strtoull(begin, &end, 0);
                if (*begin == '-' || errno == ERANGE) {
                    return std::string("must be a whole number from 0 to 18446744073709551615");
                }
                return std::string();
            },
            "SEED"));
}

// Also returns the runner used when no subcommand is named.
Runner AddPlayCommand(CLI::App& app, Runner& run) {
    // One struct serves both the named command and the runner returned for a bare command line. In
    // the second case no option of `play` was read, so the game starts with the struct's defaults;
    // `--mute` without `play` before it is a mistake, since the option belongs to the subcommand.
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "Start the game in a window (the default)");
    AddCommonOptions(*play, options->common);
    // An empty group name leaves an option out of CLI11's help while it still works on the line.
    // The screenshot, width, height and benchmark options are hidden the same way.
    play->add_option("--frames", options->window.frameLimit, "Stop after this many frames (for recordings)")
        ->group("");
    play->add_option("--screenshot", options->window.finalScreenshot, "Write the last frame to this PNG file")
        ->group("");
    play->add_option("--window", options->windowSize,
                     "Window size, for example 1280x720 (kept for later starts)");
    // Both ends of the range are allowed: 160 is accepted, 159 is a mistake in the line. The
    // height below is checked alike.
    play->add_option("--width", options->width, "Width of the window in pixels")
        ->check(CLI::Range(160, 7680))
        ->group("");
    play->add_option("--height", options->height, "Height of the window in pixels")
        ->check(CLI::Range(120, 4320))
        ->group("");
    play->add_flag("--fullscreen", options->fullscreen, "Start fullscreen (F11 or Alt+Enter switches)");
    play->add_flag("--autoplay", options->autoplay,
                   "Let the bot play in the window until a key, click or touch hands the game back");
    AddSeedOption(*play, options->seed);
    play->add_option("--ads", options->ads, "With --autoplay, how advertisements end: watch, skip or none")
        ->check(CLI::IsMember({"watch", "skip", "none"}));
    play->add_flag("--mute", options->window.mute, "Play without sound (no sound device is opened)");
    // With ignore_case CLI11 also rewrites the value as the list spells it, so "HIGH" reaches the
    // options as "high". The list for --ads has no such filter, and "Watch" is refused there.
    play->add_option("--quality", options->quality,
                     "Draw at this quality whatever the device rates: low, medium or high")
        ->check(CLI::IsMember({"low", "medium", "high"}, CLI::ignore_case));
    play->add_flag("--benchmark", options->benchmark,
                   "Draw unpaced and print the median cost of a rendered game frame (400 frames unless "
                   "--frames says)")
        ->group("");
    RunWhenNamed(*play, run, options, &Play);
    return [options] {
        return Play(*options);
    };
}

// Apart from the common options, only the seed and --ads have their values checked while parsing.
// The span, the step and the persona reach Simulate as they were read.
void AddSimulateCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* simulate =
        app.add_subcommand("simulate", "Run the whole game headless for a span of game time");
    AddCommonOptions(*simulate, options->common);
    simulate->add_option("--seconds", options->seconds, "Game seconds to run (default 60)");
    simulate->add_option("--dt", options->dt, "Fixed time step in seconds (default 1/30)");
    AddSeedOption(*simulate, options->seed);
    simulate->add_flag("--autoplay", options->autoplay, "Let a bot play through the joystick and the panels");
    simulate->add_option("--ads", options->ads, "How advertisements end: watch, skip or none")
        ->check(CLI::IsMember({"watch", "skip", "none"}));
    simulate->add_option("--persona", options->persona,
                         "With --autoplay, the kind of player the bot plays as (default efficient)");
    simulate->add_flag("--json", options->json, "Print the summary as JSON");
    simulate->add_option("--trace", options->trace,
                         "Write the game's timeline to this file as JSON lines: the player every second "
                         "of game time and every event");
    RunWhenNamed(*simulate, run, options, &Simulate);
}

void AddConfigCommand(CLI::App& app, Runner& run) {
    CLI::App* config = app.add_subcommand("config", "Level designers' tooling for the world document");
    // `config` alone has no runner. Without this rule it would leave `run` empty, and
    // ParseCommandLine would take that as no subcommand and start the game.
    config->require_subcommand(1);

    auto normalizeOptions = std::make_shared<ConfigOptions>();
    CLI::App* normalize = config->add_subcommand(
        "normalize", "Rewrite a world document as the tooling saves it: sorted by id, canonical value texts");
    normalize->add_option("FILE", normalizeOptions->file, "The document to read")->required();
    normalize->add_option("-o,--output", normalizeOptions->output,
                          "Write here instead of to standard output");
    RunWhenNamed(*normalize, run, normalizeOptions, &NormalizeConfig);

    // A struct of its own, so that the FILE of `check` and the one of `normalize` are bound to
    // different fields.
    auto checkOptions = std::make_shared<ConfigOptions>();
    CLI::App* check = config->add_subcommand(
        "check", "List what in a world document would misbehave in the game (exit 1 when anything does)");
    check->add_option("FILE", checkOptions->file, "The document to check")->required();
    // What CheckConfig returns becomes the exit status, which is how a script learns of the
    // result.
    RunWhenNamed(*check, run, checkOptions, &CheckConfig);
}

// `balance` is a command itself and also the parent of `merge` and `tune`, so it cannot use
// RunWhenNamed and sets its own callback at the end. An option belongs to the command it follows:
// in `balance merge A B --out X` the folder is the merge's, while `balance --out X` sets that of a
// plain run.
void AddBalanceCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<BalanceOptions>();
    CLI::App* balance = app.add_subcommand(
        "balance", "Play many autoplayed games of the world at once and print how they went");
    // Added by hand instead of through AddCommonOptions, because these games get their data
    // directories under --out and there is no --data-dir to offer.
    balance->add_option("--content-dir", options->contentDir, "Folder with the world and scene documents");
    balance->add_option("--seeds", options->seeds, "Games to play, with seeds 1 to N (default 8)");
    balance->add_option("--seconds", options->seconds, "Game seconds of each game (default 7200)");
    balance->add_option("--ads", options->ads, "How advertisements end: watch, skip or none")
        ->check(CLI::IsMember({"watch", "skip", "none"}));
    balance->add_option("--persona", options->persona,
                        "The kind of player the bot plays as: efficient (default), casual, no-exchange, "
                        "idle, no-upgrades, decliner or watcher");
    balance->add_option("--wall", options->wall,
                        "Seconds without a building opened that the report calls a wall (default 300)");
    balance->add_option("--early", options->early,
                        "Also give the longest stretch without a purchase within the first S game seconds "
                        "(default 1800)");
    // The field is an optional, so leaving the option out differs from any number; RunOptions then
    // chooses the default.
    balance->add_option("--jobs", options->jobs,
                        "Games played at once, one thread each (default: one per game, up to the machine's "
                        "threads)");
    balance->add_option("--out", options->out,
                        "Folder for the games' data directories, their traces and the report (default: "
                        "timber-isles-balance in the temporary folder)");
    balance->add_flag("--json", options->json, "Print the report as one JSON document");
    balance->add_option("--baseline", options->baseline,
                        "A previous run's folder (its --out): set every figure against its games");
    // Taken as plain text here. ShardSlice reads it later, when the number of seeds is known, and
    // a bad value ends in a UserError with the same status 2 as a parse error.
    balance->add_option("--shard", options->shard,
                        "I/N: play only the I-th of N even slices of the seeds, for `balance merge` to join");

    auto mergeOptions = std::make_shared<BalanceMergeOptions>();
    CLI::App* merge = balance->add_subcommand(
        "merge", "Join balance runs that played slices of the same seeds (--shard) into one report");
    // The field is a vector, so this positional takes one folder or more.
    merge->add_option("DIR", mergeOptions->runs, "The runs' folders (their --out)")->required();
    merge->add_option("--out", mergeOptions->out, "Also keep the joined report and figures in this folder");
    merge->add_flag("--json", mergeOptions->json, "Print the report as one JSON document");
    RunWhenNamed(*merge, run, mergeOptions, &MergeBalance);
    auto tuneOptions = std::make_shared<BalanceTuneOptions>();
    CLI::App* tune = balance->add_subcommand(
        "tune", "Search the world's free values (in a targets file) for a world that meets its targets");
    tune->add_option("--targets", tuneOptions->targets, "The targets file (README: Tuning the world)")
        ->required();
    tune->add_option("--content-dir", tuneOptions->contentDir, "Folder with the world and scene documents");
    tune->add_option("--seed", tuneOptions->seed, "Seed of the search and of its games (default 1)");
    tune->add_option("--jobs", tuneOptions->jobs, "Games played at once (default: the machine's threads)");
    tune->add_option("--out", tuneOptions->out,
                     "Folder for the best world (tuned/) and the report (default: timber-isles-tune in the "
                     "temporary folder)");
    tune->add_flag("--json", tuneOptions->json, "Print the report as one JSON document");
    RunWhenNamed(*tune, run, tuneOptions, &TuneBalance);
    // None or one: `balance` alone plays the games, and `merge` and `tune` cannot be asked for
    // together.
    balance->require_subcommand(0, 1);
    // The subcommand's own run is the one wanted: the balance run's callback comes after it.
    balance->callback([&run, options, merge, tune] {
        // For `balance tune --targets F` the runner of `tune` is already in `run` and must be left
        // there. For `balance --seeds 4` neither was parsed, and the plain run is stored.
        if (!merge->parsed() && !tune->parsed()) {
            run = [options] {
                return Balance(*options);
            };
        }
    });
}

void AddSaveCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<SaveDumpOptions>();
    CLI::App* save = app.add_subcommand("save", "Look into progress files");
    // As with `config`, `save` alone must be refused, or the game would start instead.
    save->require_subcommand(1);
    CLI::App* dump = save->add_subcommand("dump", "Print a progress file as JSON");
    AddCommonOptions(*dump, options->common);
    // Not required: left out, the path stays as the struct has it, and RunSaveDump gets the data
    // directory along with it.
    dump->add_option("FILE", options->file,
                     "The progress file (default: GameProgress.dat in the data directory)");
    RunWhenNamed(*dump, run, options, &RunSaveDump);
}

} // namespace

// Gives back a request that is in one of two states: exitStatus set, when help, the version or a
// mistake has already been dealt with, or `run` holding the action to call. A caller must look at
// exitStatus first, because `run` may be empty when it is set.
CommandLineRequest ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Timber Isles: chop, collect and build your way across a chain of islands.", "timber-isles"};
    app.set_version_flag("--version", GameIdentity().version, "Print the version and exit");
    // None is allowed, and means play; two subcommands on one line are a mistake.
    app.require_subcommand(0, 1);
    // Also the manual page's FILES (tools/make_manpage.py).
    app.footer("Files:\n"
               "  $XDG_DATA_HOME/timber-isles (default ~/.local/share/timber-isles)\n"
               "      GameProgress.dat, the progress (GameProgress.dat.bak the save before); "
               "analytics.jsonl; Models/; Screenshots/, what F12 takes\n"
               "  $XDG_CONFIG_HOME/timber-isles (default ~/.config/timber-isles)\n"
               "      preferences.txt: the settings and the window's size and place\n"
               "  $XDG_STATE_HOME/timber-isles (default ~/.local/state/timber-isles)\n"
               "      timber-isles.log (timber-isles.log.1 the one before)\n"
               "With --data-dir DIR all of them are in DIR.");

    CommandLineRequest request;
    // The subcommands' callbacks write straight into request.run while the line is parsed, so the
    // request is declared before them and not replaced until parsing is over. The runner returned
    // here is kept aside, since storing it now would make it impossible to tell whether a
    // subcommand was named.
    Runner playByDefault = AddPlayCommand(app, request.run);
    AddSimulateCommand(app, request.run);
    AddConfigCommand(app, request.run);
    AddBalanceCommand(app, request.run);
    AddSaveCommand(app, request.run);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests are exceptions derived from CLI::ParseError, so their handlers
        // must stand before that one or they would be reported as mistakes. exit() prints the text
        // and returns 0 for them.
        request.exitStatus = app.exit(e);
        return request;
    } catch (const CLI::CallForVersion& e) {
        request.exitStatus = app.exit(e);
        return request;
    } catch (const CLI::ParseError& e) {
        // exit() is not used here because it would return CLI11's own error numbers, where this
        // program answers 2 to any mistake in the line.
        std::cerr << "timber-isles: " << e.what() << " (see --help)\n";
        request.exitStatus = 2;
        return request;
    }
    if (!request.run) {
        request.run = playByDefault;
    }
    return request;
}

namespace {
// False when what was printed did not all reach standard output (a full disk, a closed pipe).
bool FlushStandardOutput() {
    // std::cout is flushed first because by default it writes through stdout; the fflush after it
    // then pushes everything on to the system.
    std::cout.flush();
    bool written = static_cast<bool>(std::cout);
    // The flush can succeed with nothing left to write although an earlier write failed, so the
    // lasting error marks of both streams are looked at too.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) && written;
}
} // namespace

int RunCommandLine(int argc, const char* const* argv) {
    CommandLineRequest request = ParseCommandLine(argc, argv);
    // Asks whether a status is present, not whether it is other than 0: after --help it holds 0,
    // and the program must still end here.
    if (request.exitStatus) {
        // The help and the version are output like any other: lost, they are work not done.
        if (!FlushStandardOutput()) {
            std::cerr << "timber-isles: cannot write to standard output\n";
            return 1;
        }
        return *request.exitStatus;
    }
    try {
        int status = request.run();
        // Flushed before the status is returned, because the flush at program exit could no longer
        // change it. A command that returned 0 but printed to a full disk ends with 1.
        if (!FlushStandardOutput()) {
            std::cerr << "timber-isles: cannot write to standard output\n";
            return 1;
        }
        return status;
    } catch (const UserError& e) {
        // The handlers go from particular to general: a UserError is also a std::exception, and
        // would end with 1 instead of 2 if the last handler came first.
        std::cerr << "timber-isles: " << e.what() << "\n";
        return 2;
    } catch (const GameError& e) {
        // The game's own fixed-message failures come from what it read: the scene or world
        // document, a save. Nothing was written over.
        std::cerr << "timber-isles: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // What is left is not put down to the user's input: running out of memory, for example, or
        // a filesystem error that was thrown and not turned into a UserError.
        std::cerr << "timber-isles: " << e.what() << "\n";
        return 1;
    }
}
