/*
 * Reads a world document and either rewrites it in canonical form or lists its problems. Both
 * commands load it through ReadDocument, which turns unreadable or unparsable input into a
 * UserError, so a broken document ends with status 2. That leaves status 1 for findings in `check`
 * and for failed writes in `normalize`.
 */
#include "app/ConfigCommand.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "core/GameError.h"
#include "engine/platform/AtomicFile.h"
#include "persistence/GameConfigCheck.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigService.h"

namespace {

// Reads and parses the document; anything that stops it is the user's to fix (exit 2).
GameConfig ReadDocument(const std::filesystem::path& file, std::vector<GameConfigNote>* ignored) {
    std::vector<unsigned char> bytes;
    std::error_code error;
    // With an error_code the test gives false instead of throwing, so a missing path, a folder and
    // an unreadable file share one message.
    if (!std::filesystem::is_regular_file(file, error) || !engine::ReadWholeFile(file, bytes)) {
        throw UserError("Cannot read " + file.string());
    }
    try {
        return GameConfigDocument::Parse(std::span<const std::uint8_t>(bytes.data(), bytes.size()), ignored);
    } catch (const GameConfigError& parseError) {
        throw UserError(file.string() + " " + parseError.what());
    }
}

} // namespace

int NormalizeConfig(const ConfigOptions& options) {
    GameConfig config = ReadDocument(options.file, nullptr);
    GameConfigService::SortById(config);
    // The whole text is built before output begins, so -o may name the input file itself.
    std::string text = GameConfigDocument::Format(config);
    if (options.output.empty()) {
        std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
        std::cout.flush();
        return 0;
    }
    std::error_code error;
    // Tested separately so that naming a folder counts as the user's mistake, status 2, rather
    // than a failed write.
    if (std::filesystem::is_directory(options.output, error)) {
        throw UserError("Cannot write " + options.output.string() + ": it is a folder");
    }
    std::string reason;
    // Not the user's mistake but the output's failure (a full disk, a full device): status 1.
    if (!engine::WriteFileAtomically(options.output, text.data(), text.size(), &reason)) {
        throw std::runtime_error("Cannot write " + options.output.string() + ": " + reason);
    }
    return 0;
}

int CheckConfig(const ConfigOptions& options) {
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
