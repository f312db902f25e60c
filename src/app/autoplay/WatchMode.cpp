/*
 * Passes frames to the bot until HandBack releases its controls and then destroys it; later calls
 * do nothing.
 */
#include "app/autoplay/WatchMode.h"

namespace autoplay {

void WatchMode::BeforeFrame() {
    if (_bot) {
        _bot->BeforeFrame();
    }
}

void WatchMode::HandBack() {
    if (_bot) {
        _bot->ReleaseControls();
        _bot.reset();
    }
}

} // namespace autoplay
