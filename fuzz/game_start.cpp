// Any bytes as the saved game of a whole headless start: the game loads the save through its
// loading screen, the bot plays a few seconds on what was loaded, and the scene ends, saving. A
// damaged save may be refused and moved aside, but nothing it holds may crash the game or make
// it misbehave underneath.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "ScratchFolder.h"
#include "app/AppOptions.h"
#include "app/autoplay/HeadlessSession.h"
#include "engine/platform/Log.h"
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gScratch = std::make_unique<ScratchFolder>("start");
    gDataDirectory = gScratch->Path() / "data";
    // Thousands of runs would fill the terminal; what a run logs is not what is looked at here.
    engine::Log::SetEchoMessages(false);
    engine::Log::SetEchoErrors(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every run starts from a data directory holding only the save, as on a player's machine.
    fs::remove_all(gDataDirectory);
    WriteSave(data, size);

    AppOptions folders;
    folders.dataDir = gDataDirectory;
    const char* content = std::getenv("TIMBER_FUZZ_CONTENT_DIR");
    folders.contentDir = content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
    ApplyCommonOptions(folders);

    autoplay::SessionOptions session;
    // The loading screen takes about two seconds of game time; the rest is play on the save.
    session.seconds = 4.0f;
    session.seed = 1;
    session.autoplay = true;
    autoplay::RunHeadlessSession(session);
    return 0;
}
