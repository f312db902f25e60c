/*
 * Feeds SDL's keyboard, mouse, touch and gamepad input into one InputState. BeginFrame comes first
 * in a frame: it starts the state's new frame, looks for a gamepad while none is open and polls
 * the stick. Handle then takes the events one at a time, with keys and gamepad buttons passing
 * through MapKey and MapButton, which turn away what has no mapping. The capture flags hold back
 * new mouse presses, key presses and typed text, but not releases.
 */
#include "desktop/SdlInput.h"

#include <SDL.h>
#include <algorithm>

#include "engine/input/InputState.h"

namespace engine {
namespace {

// SDL's axes run from -32768 to 32767. Dividing by the upper end makes a full push exactly 1,
// while -32768 lands just below -1, which is why Axis clamps.
constexpr float StickRange = 32767.0f;

// On false `key` is left unwritten, so the caller must not read it. Android's back button counts
// as Escape, and the keypad's Enter as the main one.
bool MapKey(int sym, Key& key) {
    switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = Key::Escape;
        return true;
    case SDLK_c:
        key = Key::C;
        return true;
    case SDLK_UP:
        key = Key::Up;
        return true;
    case SDLK_DOWN:
        key = Key::Down;
        return true;
    case SDLK_LEFT:
        key = Key::Left;
        return true;
    case SDLK_RIGHT:
        key = Key::Right;
        return true;
    case SDLK_w:
        key = Key::W;
        return true;
    case SDLK_a:
        key = Key::A;
        return true;
    case SDLK_s:
        key = Key::S;
        return true;
    case SDLK_d:
        key = Key::D;
        return true;
    case SDLK_BACKSPACE:
        key = Key::Backspace;
        return true;
    case SDLK_SPACE:
        key = Key::Space;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        key = Key::Enter;
        return true;
    default:
        return false;
    }
}

// Works like MapKey: a button without a case returns false and leaves `mapped` unwritten.
bool MapButton(int button, GamepadButton& mapped) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        mapped = GamepadButton::South;
        return true;
    case SDL_CONTROLLER_BUTTON_B:
        mapped = GamepadButton::East;
        return true;
    case SDL_CONTROLLER_BUTTON_X:
        mapped = GamepadButton::West;
        return true;
    case SDL_CONTROLLER_BUTTON_Y:
        mapped = GamepadButton::North;
        return true;
    case SDL_CONTROLLER_BUTTON_BACK:
        mapped = GamepadButton::Back;
        return true;
    case SDL_CONTROLLER_BUTTON_START:
        mapped = GamepadButton::Start;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        mapped = GamepadButton::DpadUp;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        mapped = GamepadButton::DpadDown;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        mapped = GamepadButton::DpadLeft;
        return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        mapped = GamepadButton::DpadRight;
        return true;
    default:
        return false;
    }
}

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / StickRange, -1.0f, 1.0f);
}

} // namespace

SdlInput::~SdlInput() {
    CloseGamepad();
}

void SdlInput::CloseGamepad() {
    if (_gamepad) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(_gamepad));
        // Clearing the handle makes a second call do nothing, as when the pad is closed before the
        // destructor runs, and lets BeginFrame look for a pad again.
        _gamepad = nullptr;
    }
}

void SdlInput::BeginFrame() {
    _input.BeginFrame();
    // Tried again each frame while no pad is open, so one plugged in later is picked up without an
    // arrival event.
    if (!_gamepad) {
        OpenFirstGamepad();
    }
    if (auto* pad = static_cast<SDL_GameController*>(_gamepad)) {
        // Screen y grows downwards, the stick's y grows away from the player.
        _input.SetGamepadStick({Axis(pad, SDL_CONTROLLER_AXIS_LEFTX), -Axis(pad, SDL_CONTROLLER_AXIS_LEFTY)});
    }
}

void SdlInput::Rumble(float strength, int milliseconds) {
    if (auto* pad = static_cast<SDL_GameController*>(_gamepad)) {
        // The clamp keeps the product within 16 bits: 0.5 gives 32767, and 2.0 gives 65535 instead
        // of overflowing. Both motors get the same level.
        auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
        SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(milliseconds));
    }
}

void SdlInput::OpenFirstGamepad() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            // If opening fails the handle stays null, and the next BeginFrame tries again.
            _gamepad = SDL_GameControllerOpen(i);
            return;
        }
    }
}

void SdlInput::HandleKey(int sym, bool down) {
    Key key;
    if (!MapKey(sym, key)) {
        return;
    }
    if (down) {
        _input.KeyDown(key);
    } else {
        _input.KeyUp(key);
    }
}

void SdlInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    const int mouse = InputState::MousePointerId;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events; the finger events carry them instead.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            !_pointerCaptured) {
            _input.PointerDown(mouse, {float(event.button.x), float(event.button.y)}, PointerKind::Mouse);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // Unlike the press, the release ignores the capture flag: a press begun before the overlay
        // took the pointer must still end, or the button would stay down.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            _input.PointerUp(mouse, {float(event.button.x), float(event.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            _input.PointerMove(mouse, {float(event.motion.x), float(event.motion.y)});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The remainder folds SDL's 64-bit finger id into the small range of pointer ids, and a
        // finger keeps the same id from down to up.
        int id = static_cast<int>(event.tfinger.fingerId % (InputState::MaxPointers - 1));
        // SDL gives touches as fractions of the window: 0.25 across a window 1280 wide becomes
        // 320, the same units as the mouse.
        Vec2 at{event.tfinger.x * static_cast<float>(windowWidth),
                event.tfinger.y * static_cast<float>(windowHeight)};
        if (event.type == SDL_FINGERDOWN) {
            _input.PointerDown(id, at, PointerKind::Touch);
        } else if (event.type == SDL_FINGERMOTION) {
            _input.PointerMove(id, at);
        } else {
            _input.PointerUp(id, at);
        }
        break;
    }
    case SDL_KEYDOWN:
        // Alt+Enter switches fullscreen; it must not also press the focused button.
        if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0) {
            break;
        }
        // SDL repeats the key-down event while a key is held; only the first one counts as a
        // press.
        if (!event.key.repeat && !_keyboardCaptured) {
            HandleKey(event.key.keysym.sym, true);
        }
        break;
    case SDL_KEYUP:
        HandleKey(event.key.keysym.sym, false);
        break;
    case SDL_TEXTINPUT:
        if (!_keyboardCaptured) {
            _input.TypeText(event.text.text);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button;
        if (MapButton(event.cbutton.button, button)) {
            _input.SetGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        // The event's device is not compared with the open one: any removal closes the pad, and
        // the next BeginFrame opens the first that remains. The stick is centred here because
        // BeginFrame sets it only while a pad is open, so its last push would otherwise persist.
        if (_gamepad) {
            CloseGamepad();
            _input.SetGamepadStick({});
        }
        break;
    default:
        break;
    }
}

} // namespace engine
