// Any bytes as the saved game of a whole headless start: the game loads the save through its
// loading screen, the bot plays a few seconds on what was loaded, and the scene ends, saving.
// Nothing a save holds may crash the game or make it misbehave underneath; a save the game
// refuses is kept aside byte for byte, and whatever happened, the game leaves a save that loads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LoadProgress.h"
#include "ScratchFolder.h"
#include "app/AppOptions.h"
#include "app/autoplay/HeadlessSession.h"
#include "persistence/GameProgressSerializationService.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<ScratchFolder> gScratch;
fs::path gDataDirectory;

void WriteSave(const std::uint8_t* data, std::size_t size) {
    fs::create_directories(gDataDirectory);
    std::ofstream out(gDataDirectory / GameProgressSerializationService::LocalFilePath(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Loads(ConstByteSpan bytes) {
    return LoadProgress(bytes) != nullptr;
}

// The refused save, as the game kept it beside the progress file.
bool KeptAside(ConstByteSpan save) {
    for (const fs::directory_entry& entry : fs::directory_iterator(gDataDirectory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(GameProgressSerializationService::LocalFilePath() + ".corrupt-")) {
            std::vector<std::uint8_t> kept = ReadFile(entry.path());
            return std::equal(kept.begin(), kept.end(), save.begin(), save.end());
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gScratch = std::make_unique<ScratchFolder>("start");
    gDataDirectory = gScratch->Path() / "data";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every run starts from a data directory holding only the save, as on a player's machine.
    fs::remove_all(gDataDirectory);
    WriteSave(data, size);

    autoplay::SessionOptions session;
    session.folders.dataDir = gDataDirectory;
    const char* content = std::getenv("TIMBER_FUZZ_CONTENT_DIR");
    session.folders.contentDir = content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
    // Thousands of runs would fill the terminal; what a run logs is not what is looked at here.
    session.echoLogMessages = false;
    // The loading screen takes about two seconds of game time; the rest is play on the save.
    session.seconds = 4.0f;
    session.seed = 1;
    session.autoplay = true;
    const autoplay::SessionResult result = autoplay::RunHeadlessSession(session);
    if (!result.started) {
        return 0; // still loading: the save was never read
    }
    ConstByteSpan save(data, size);
    if (!Loads(save) && !KeptAside(save)) {
        std::abort(); // a refused save was lost
    }
    if (!Loads(ReadFile(gDataDirectory / GameProgressSerializationService::LocalFilePath()))) {
        std::abort(); // the game left a save it cannot load
    }
    return 0;
}
