#pragma once

namespace engine {

// The share of the screen's resolution the scene is drawn at, steered by how often frames come:
// when they come slower than the budget for a second, the scene is drawn smaller (and scaled up to
// the screen); when there is room, larger again, up to the whole resolution. A scale that proved
// too much is not tried again for a while, so the picture does not pump between two sizes.
class ResolutionScale {
public:
    struct Settings {
        // Frames slower than this on average, over a window, lower the scale.
        float budgetSeconds = 1.0f / 28;
        // Frames faster than this on average leave room to raise it.
        float roomSeconds = 1.0f / 50;
        // How long a window is, and how long a scale that was too much waits to be tried again.
        float windowSeconds = 1.0f;
        float retrySeconds = 20.0f;
        // One step down multiplies the scale by this; it never goes below `lowest`.
        float step = 0.8f;
        float lowest = 0.5f;
        // A frame that came after longer than this (the page hidden, a stall) says nothing of the
        // drawing: the window starts again.
        float stallSeconds = 0.5f;
    };

    ResolutionScale() : ResolutionScale(Settings{}) {}
    explicit ResolutionScale(Settings settings) : _settings(settings) {}

    // A frame came `intervalSeconds` after the one before; true when the scale changed.
    bool Frame(float intervalSeconds);
    float Scale() const { return _scale; }

private:
    Settings _settings;
    float _scale = 1.0f;
    float _windowTime = 0.0f;
    int _windowFrames = 0;
    // The lowest scale that was too much, and how long ago; 0: none.
    float _tooMuch = 0.0f;
    float _sinceTooMuch = 0.0f;
};

} // namespace engine
