// Any bytes as a progress file. The models of a file the game accepts must save, and the saved
// file must read back as the same models: saving it once more gives the same bytes. The save
// inspector must agree with the game on which files are readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "LoadProgress.h"
#include "app/SaveDump.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressModels.h"
#include "persistence/GameProgressSerializationService.h"

namespace {

// Saves as the game does, over the file's own bytes so the tail stays, with a new file's worth of
// room behind them: the loader completes a player record that lacks a counter, so a save may take
// more bytes than were read (whether a short file then grows is the save's business, not this).
std::vector<std::uint8_t> SaveOver(GameProgressModels& models, ConstByteSpan file) {
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    bytes.resize(file.size() + GameProgressSerializationService::NewFileBytes);
    models.Container().Serialize(bytes, 0);
    return bytes;
}

bool DumpAccepts(ConstByteSpan bytes) {
    try {
        DumpProgressFile(bytes);
    } catch (const ProgressRecordError&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ConstByteSpan file(data, size);
    std::unique_ptr<GameProgressModels> loaded = LoadProgress(file);
    if (DumpAccepts(file) != (loaded != nullptr)) {
        std::abort(); // `save dump` and the game disagree on this file
    }
    if (!loaded) {
        return 0;
    }
    // Models read from a file fit in it with room to spare: a throw here escapes and is a finding.
    std::vector<std::uint8_t> saved = SaveOver(*loaded, file);
    std::unique_ptr<GameProgressModels> reread = LoadProgress(saved);
    if (!reread) {
        std::abort(); // the game wrote a file it cannot read
    }
    if (SaveOver(*reread, file) != saved) {
        std::abort(); // the saved file read back as other models
    }
    return 0;
}
