#pragma once

#include <optional>

#include "app/autoplay/AutoplayBot.h"

namespace engine {
class World;
}

namespace autoplay {

// The bot playing in the window for someone to watch (a demo, a trailer, a look at a new world):
// it plays until the person at the machine presses a key, a button or the screen, and from then
// on the game is theirs.
class WatchMode {
public:
    explicit WatchMode(engine::World& world) : _bot(std::in_place, world) {}

    bool IsWatching() const { return _bot.has_value(); }
    // Before each frame of the world.
    void BeforeFrame();
    // The person took over: the bot lets go and plays no more.
    void HandBack();

private:
    std::optional<AutoplayBot> _bot;
};

} // namespace autoplay
