// Any bytes as a world document, through what `config check` and `config normalize` do with it. A
// document that parses may have findings but never crashes the check; its normalized form parses
// again without unknown elements and normalizes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "persistence/GameConfigCheck.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigService.h"

namespace {

std::string Normalize(GameConfig config) {
    GameConfigService::SortById(config);
    return GameConfigDocument::Format(config);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameConfig config;
    std::vector<GameConfigNote> ignored;
    try {
        config = GameConfigDocument::Parse(std::span<const std::uint8_t>(data, size), &ignored);
    } catch (const GameConfigError&) {
        return 0;
    }
    CheckGameConfig(config);

    const std::string once = Normalize(config);
    std::vector<GameConfigNote> ignoredAgain;
    // The normalized text is the game's own writing: a parse error here escapes and is a finding.
    GameConfig reread = GameConfigDocument::Parse(once, &ignoredAgain);
    if (!ignoredAgain.empty()) {
        std::abort(); // normalize wrote an element the reader does not know
    }
    if (Normalize(reread) != once) {
        std::abort(); // normalize is not stable
    }
    return 0;
}
