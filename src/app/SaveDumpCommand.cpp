#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/SaveDump.h"
#include "app/Subcommands.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "loop/GameIdentity.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressSerializationService.h"

namespace {
struct SaveDumpOptions {
    AppOptions common;
    std::filesystem::path file;
};

int RunSaveDump(const SaveDumpOptions& options) {
    std::filesystem::path file = options.file;
    if (file.empty()) {
        // Only looks: no folder is created and the content folder is not needed.
        std::filesystem::path data = options.common.dataDir.empty()
                                         ? engine::Platform::DefaultDataDirectory(GameIdentity())
                                         : options.common.dataDir;
        file = data / GameProgressSerializationService::LocalFilePath();
    }
    std::vector<unsigned char> bytes;
    if (!std::filesystem::is_regular_file(file) || !engine::ReadWholeFile(file, bytes)) {
        throw UserError("Cannot read progress file " + file.string());
    }
    try {
        std::cout << DumpProgressFile(bytes);
    } catch (const ProgressRecordError& e) {
        throw UserError("Unreadable progress file " + file.string() + ": " + e.what());
    }
    return 0;
}
} // namespace

void AddSaveCommand(CLI::App& app, SubcommandRunner& run) {
    auto options = std::make_shared<SaveDumpOptions>();
    CLI::App* save = app.add_subcommand("save", "Look into progress files");
    save->require_subcommand(1);
    CLI::App* dump = save->add_subcommand("dump", "Print a progress file as JSON");
    AddCommonOptions(*dump, options->common);
    dump->add_option("FILE", options->file,
                     "The progress file (default: GameProgress.dat in the data directory)");
    dump->callback([options, &run] {
        run = [options] {
            return RunSaveDump(*options);
        };
    });
}
