/*
 * Picks the progress file, reads it whole into memory and prints it as JSON on standard output. A
 * file that cannot be read or parsed ends the command with a UserError naming its path.
 */
#include "app/SaveDumpCommand.h"

#include <iostream>
#include <vector>

#include "app/SaveDump.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "loop/GameIdentity.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressSerializationService.h"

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
    // The type check runs first, so a folder or a missing path is refused before a read is tried.
    if (!std::filesystem::is_regular_file(file) || !engine::ReadWholeFile(file, bytes)) {
        throw UserError("Cannot read progress file " + file.string());
    }
    try {
        // The whole text is built before printing starts, so a file that fails to parse prints
        // nothing.
        std::cout << DumpProgressFile(bytes);
    } catch (const ProgressRecordError& e) {
        throw UserError("Unreadable progress file " + file.string() + ": " + e.what());
    }
    return 0;
}
