#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// The keys the game and its panels read.
enum class Key : std::uint8_t {
    Escape,
    C,
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Backspace,
    Enter,
    Space,
    Count
};

enum class GamepadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// What the player last touched: the panels show key prompts and the focus ring only for keys and
// gamepads, and hide them again when a pointer comes back.
enum class InputDevice : std::uint8_t { None, Pointer, Keyboard, Gamepad };

enum class PointerKind : std::uint8_t { Mouse, Touch };
enum class PointerPhase : std::uint8_t { Down, Move, Up };

// One pointer change of this frame, in screen pixels (origin top left, y down).
struct PointerEvent {
    int pointerId = 0;
    PointerKind kind = PointerKind::Mouse;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{};
};

// What the player does with the mouse, touches, keys and a gamepad, as of this frame; one per world
// (world.Get<InputState>()), fed by the backend that runs the world (and by tests and the bot). The
// backend calls BeginFrame() before it feeds the frame's events; the UI and the game read the state
// during the frame. "Went down" and the event list describe only the current frame.
class InputState {
public:
    static constexpr int MaxPointers = 10;
    // The mouse is one pointer with this id; touches use their finger index.
    static constexpr int MousePointerId = MaxPointers - 1;

    InputState();

    // Forgets this frame's edges, pointer events and typed text; held keys and pointers stay.
    void BeginFrame();
    // Releases everything, as when the application starts.
    void Reset();

    void PointerDown(int pointerId, Vec2 position, PointerKind kind = PointerKind::Mouse);
    void PointerMove(int pointerId, Vec2 position);
    void PointerUp(int pointerId, Vec2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void TypeText(std::string_view utf8) { _typedText += utf8; }
    // Each axis from -1 to 1, y up (pushing the stick away from the player gives a positive y).
    void SetGamepadStick(Vec2 stick);
    void SetGamepadButton(GamepadButton button, bool held);

    bool GetKey(Key key) const { return _keys[Index(key)].held; }
    bool GetKeyDown(Key key) const { return _keys[Index(key)].down; }
    bool GetKeyUp(Key key) const { return _keys[Index(key)].up; }
    bool GetGamepadButton(GamepadButton b) const { return _buttons[Index(b)].held; }
    bool GetGamepadButtonDown(GamepadButton b) const { return _buttons[Index(b)].down; }
    Vec2 GamepadStick() const { return _stick; }
    InputDevice LastDevice() const { return _lastDevice; }

    // Set by the UI while a panel moves its focus with the arrows and the stick: the walk then
    // leaves them to the panel.
    void SetDirectionsCaptured(bool captured) { _directionsCaptured = captured; }
    bool DirectionsCaptured() const { return _directionsCaptured; }

    // Fingers on the screen now (the mouse is not counted).
    int TouchCount() const;
    bool IsPointerHeld(int pointerId) const;
    Vec2 PointerPosition(int pointerId) const;
    // This frame's pointer changes in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const { return _events; }
    const std::string& TypedText() const { return _typedText; }

private:
    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    struct Pointer {
        bool held = false;
        PointerKind kind = PointerKind::Mouse;
        Vec2 position{};
    };

    template <typename E> static std::size_t Index(E e) { return static_cast<std::size_t>(e); }
    static bool ValidPointer(int id) { return id >= 0 && id < MaxPointers; }
    static void Press(Edge& edge);
    static void Release(Edge& edge);

    std::array<Edge, static_cast<std::size_t>(Key::Count)> _keys{};
    std::array<Edge, static_cast<std::size_t>(GamepadButton::Count)> _buttons{};
    std::array<Pointer, MaxPointers> _pointers{};
    Vec2 _stick{};
    InputDevice _lastDevice = InputDevice::None;
    bool _directionsCaptured = false;
    std::vector<PointerEvent> _events;
    std::string _typedText;
};

} // namespace engine
