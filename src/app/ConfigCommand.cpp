#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Subcommands.h"
#include "core/GameError.h"
#include "engine/platform/AtomicFile.h"
#include "persistence/GameConfigCheck.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigService.h"

// The level designers' tooling: `config normalize FILE [-o OUT]` rewrites a document the way the
// game's tooling saves it, `config check FILE` lists what would misbehave in the game.

namespace {

struct ConfigOptions {
    std::filesystem::path file;
    std::filesystem::path output;
};

// Reads and parses the document; anything that stops it is the user's to fix (exit 2).
GameConfig ReadDocument(const std::filesystem::path& file, std::vector<GameConfigNote>* ignored) {
    std::vector<unsigned char> bytes;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || !engine::ReadWholeFile(file, bytes)) {
        throw UserError("Cannot read " + file.string());
    }
    try {
        return GameConfigDocument::Parse(std::span<const std::uint8_t>(bytes.data(), bytes.size()), ignored);
    } catch (const GameConfigError& parseError) {
        throw UserError(file.string() + " " + parseError.what());
    }
}

int Normalize(const ConfigOptions& options) {
    GameConfig config = ReadDocument(options.file, nullptr);
    GameConfigService::SortById(config);
    std::string text = GameConfigDocument::Format(config);
    if (options.output.empty()) {
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.flush();
        return 0;
    }
    std::string reason;
    if (!engine::WriteFileAtomically(options.output, text.data(), text.size(), &reason)) {
        throw UserError("Cannot write " + options.output.string() + ": " + reason);
    }
    return 0;
}

int Check(const ConfigOptions& options) {
    std::vector<GameConfigNote> ignored;
    GameConfig config = ReadDocument(options.file, &ignored);
    std::vector<std::string> findings;
    for (const GameConfigNote& note : ignored) {
        findings.push_back("line " + std::to_string(note.Line) + ": " + note.Text);
    }
    for (std::string& finding : CheckGameConfig(config)) {
        findings.push_back(std::move(finding));
    }
    for (const std::string& finding : findings) {
        std::cout << options.file.string() << ": " << finding << "\n";
    }
    if (findings.empty()) {
        std::cout << options.file.string() << ": no findings\n";
    }
    std::cout.flush();
    return findings.empty() ? 0 : 1;
}

} // namespace

void AddConfigCommand(CLI::App& app, SubcommandRunner& run) {
    CLI::App* config = app.add_subcommand("config", "Level designers' tooling for the world document");
    config->require_subcommand(1);

    auto normalizeOptions = std::make_shared<ConfigOptions>();
    CLI::App* normalize = config->add_subcommand(
        "normalize", "Rewrite a world document as the tooling saves it: sorted by id, canonical value texts");
    normalize->add_option("FILE", normalizeOptions->file, "The document to read")->required();
    normalize->add_option("-o,--output", normalizeOptions->output,
                          "Write here instead of to standard output");
    normalize->callback([normalizeOptions, &run] {
        run = [normalizeOptions] {
            return Normalize(*normalizeOptions);
        };
    });

    auto checkOptions = std::make_shared<ConfigOptions>();
    CLI::App* check = config->add_subcommand(
        "check", "List what in a world document would misbehave in the game (exit 1 when anything does)");
    check->add_option("FILE", checkOptions->file, "The document to check")->required();
    check->callback([checkOptions, &run] {
        run = [checkOptions] {
            return Check(*checkOptions);
        };
    });
}
