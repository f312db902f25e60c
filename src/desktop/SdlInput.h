#pragma once

union SDL_Event;

namespace engine {

class InputState;

// Turns SDL's events into the engine's input state: the mouse as one pointer, each finger as its
// own, the keys the game reads, and the first gamepad's left stick and face buttons.
class SdlInput {
public:
    explicit SdlInput(InputState& input) : _input(input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Lets go of the gamepad; call before SDL shuts down.
    void CloseGamepad();
    // Call once per frame before the events.
    void BeginFrame();
    void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // A short rumble of the gamepad, if one is connected (the game's haptic tick on desktop).
    void Rumble(float strength, int milliseconds);
    // Set while ImGui's own widgets want the pointer or the keyboard, so the game does not also react.
    void SetCapturedByOverlay(bool pointer, bool keyboard) {
        _pointerCaptured = pointer;
        _keyboardCaptured = keyboard;
    }

private:
    void OpenFirstGamepad();
    void HandleKey(int sym, bool down);

    InputState& _input;
    void* _gamepad = nullptr;
    bool _pointerCaptured = false;
    bool _keyboardCaptured = false;
};

} // namespace engine
