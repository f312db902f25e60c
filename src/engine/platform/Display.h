#pragma once

#include <functional>

namespace engine {

// The world's window as far as the game may steer it (world.Get<Display>()): fullscreen or not.
// A window backend installs the switch and reports changes the player makes on the window itself;
// without a window a request is only remembered.
class Display {
public:
    bool IsFullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen) {
        _fullscreen = fullscreen;
        if (_switch) {
            _switch(fullscreen);
        }
    }

    // For the backend: how to switch, and what the window is now.
    void SetSwitch(std::function<void(bool)> fullscreenSwitch) { _switch = std::move(fullscreenSwitch); }
    void ReportFullscreen(bool fullscreen) { _fullscreen = fullscreen; }

private:
    bool _fullscreen = false;
    std::function<void(bool)> _switch;
};

} // namespace engine
