#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBuilder.h"

namespace engine::ui {
namespace {

// The stick counts as pushed past this, and as back at rest below the second: a push moves the
// focus once however long it is held.
constexpr float StickPush = 0.6f;
constexpr float StickRest = 0.3f;
constexpr float RingThickness = 4.0f;
constexpr float RingGap = 3.0f;
const Color RingColor = Color::Rgba(255, 210, 40);
constexpr float ChipRim = 2.0f;
constexpr float ChipOverhang = 6.0f;
constexpr float ChipHeight = 34.0f;

bool Contains(const std::vector<Widget*>& controls, const Widget* widget) {
    return widget && std::find(controls.begin(), controls.end(), widget) != controls.end();
}

// Places a widget at `rect` through its layout, measured from its parent's top left corner (the
// ring fills the canvas, so for its own parts that is the screen's).
void Place(Widget& widget, const ScreenRect& rect) {
    if (auto* layout = widget.GetGameObject().GetComponent<RectLayout>()) {
        layout->AnchoredPosition = rect.Min();
        layout->SizeDelta = rect.Size();
    }
}

std::size_t Letters(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// How a chip is drawn: a keyboard's key is a light keycap with its name; a gamepad's face button a
// disc in the colour pads print it in, with its letter; its other buttons a dark pill.
struct ChipLook {
    Vec2 size;
    float rounding;
    Color rim, face, text;
    float fontSize;
};

ChipLook LookOf(FocusNavigator::PromptAction action, bool pad, std::string_view label) {
    const float letters = static_cast<float>(Letters(label));
    if (!pad) {
        return {{std::max(ChipHeight + 4.0f, 18.0f + 14.5f * letters), ChipHeight},
                6.0f,
                Color::Rgba(120, 124, 138),
                Color::Rgba(240, 240, 244),
                Color::Rgba(28, 30, 38),
                // The arrows are thin strokes: drawn larger they read as well as the names.
                action == FocusNavigator::PromptAction::Slide ? 26.0f : 20.0f};
    }
    if (letters <= 1.0f) {
        const bool back = action == FocusNavigator::PromptAction::Back;
        return {{ChipHeight + 2.0f, ChipHeight + 2.0f},
                ChipHeight,
                Color::Rgba(12, 12, 16, 235),
                back ? Color::Rgba(200, 55, 45) : Color::Rgba(60, 160, 55),
                Color::White(),
                22.0f};
    }
    return {{20.0f + 12.0f * letters, ChipHeight},
            ChipHeight,
            Color::Rgba(12, 12, 16, 235),
            Color::Rgba(78, 82, 96),
            Color::White(),
            16.0f};
}

} // namespace

bool FocusNavigator::IsFocusable(const Widget& widget) {
    if (!widget.IsVisible() || !widget.RaycastTarget) {
        return false;
    }
    const ScreenRect rect = widget.Rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) {
        return false;
    }
    if (const auto* button = dynamic_cast<const Button*>(&widget)) {
        return button->Interactable;
    }
    if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
        return slider->Interactable;
    }
    return false;
}

void FocusNavigator::CollectFocusable(const GameObject& root, std::vector<Widget*>& into) {
    if (!root.IsActiveInHierarchy()) {
        return;
    }
    for (const auto& behaviour : root.Behaviours()) {
        if (auto* widget = dynamic_cast<Widget*>(behaviour.get()); widget && IsFocusable(*widget)) {
            into.push_back(widget);
        }
    }
    for (const auto& child : root.Children()) {
        CollectFocusable(*child, into);
    }
}

Widget* FocusNavigator::Neighbour(const std::vector<Widget*>& controls, const Widget& from, Vec2 direction) {
    const ScreenRect source = from.Rect();
    const bool vertical = direction.y != 0.0f;
    // The span of a rectangle along the axis pressed and across it.
    auto along = [vertical](const ScreenRect& r) {
        return vertical ? Vec2{r.y, r.y + r.height} : Vec2{r.x, r.x + r.width};
    };
    auto across = [vertical](const ScreenRect& r) {
        return vertical ? Vec2{r.x, r.x + r.width} : Vec2{r.y, r.y + r.height};
    };
    const float sign = vertical ? direction.y : direction.x;
    const Vec2 sourceAlong = along(source);
    const Vec2 sourceAcross = across(source);
    const float sourceCentre = (sourceAlong.x + sourceAlong.y) * 0.5f;
    const float sourceMiddle = (sourceAcross.x + sourceAcross.y) * 0.5f;
    Widget* best = nullptr;
    float bestScore = 0.0f;
    for (Widget* candidate : controls) {
        if (candidate == &from) {
            continue;
        }
        const ScreenRect rect = candidate->Rect();
        const Vec2 a = along(rect);
        const Vec2 c = across(rect);
        if ((((a.x + a.y) * 0.5f) - sourceCentre) * sign <= 0.5f) {
            continue;
        }
        // The gap between the facing edges, and how far the control lies beside the source's
        // span: a control in the same column (or row) has no sideways distance at all.
        const float ahead = std::max(0.0f, sign > 0.0f ? a.x - sourceAlong.y : sourceAlong.x - a.y);
        const float sideways = std::max({0.0f, c.x - sourceAcross.y, sourceAcross.x - c.y});
        const float offCentre = std::abs((c.x + c.y) * 0.5f - sourceMiddle);
        const float score = ahead + 2.0f * sideways + 0.01f * offCentre;
        if (!best || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

Widget* FocusNavigator::First(const std::vector<Widget*>& controls) {
    Widget* first = nullptr;
    ScreenRect firstRect{};
    for (Widget* candidate : controls) {
        const ScreenRect rect = candidate->Rect();
        // Controls whose tops lie within half a control of each other read as one line.
        const bool above = rect.y + rect.height * 0.5f <= firstRect.y;
        const bool sameLine = std::abs(rect.y - firstRect.y) < rect.height * 0.5f;
        if (!first || above || (sameLine && rect.x < firstRect.x)) {
            first = candidate;
            firstRect = rect;
        }
    }
    return first;
}

bool FocusNavigator::IsRingShown() const {
    return _ring && _ring->IsActiveSelf();
}

void FocusNavigator::Focus(Widget* widget) {
    if (_stale) {
        Refresh();
    }
    if (Contains(_controls, widget)) {
        _focused = widget;
    }
}

void FocusNavigator::ScopesUnder(const GameObject& object, FocusScope*& best, int& bestLayer) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    if (auto* scope = object.GetComponent<FocusScope>(); scope && scope->IsActiveAndEnabled()) {
        _candidates.clear();
        CollectFocusable(scope->FocusRoot(), _candidates);
        // Later scopes are drawn over earlier ones of the same layer.
        if (!_candidates.empty() && (!best || scope->FocusLayer() >= bestLayer)) {
            best = scope;
            bestLayer = scope->FocusLayer();
        }
    }
    for (const auto& child : object.Children()) {
        ScopesUnder(*child, best, bestLayer);
    }
}

FocusScope* FocusNavigator::TopScope() {
    FocusScope* best = nullptr;
    int layer = 0;
    ScopesUnder(GetGameObject(), best, layer);
    return best;
}

Vec2 FocusNavigator::DirectionPressed(const InputState& input) {
    auto pressed = [&](Key key, GamepadButton pad) {
        return input.GetKeyDown(key) || input.GetGamepadButtonDown(pad);
    };
    if (pressed(Key::Up, GamepadButton::DpadUp)) {
        return {0.0f, -1.0f};
    }
    if (pressed(Key::Down, GamepadButton::DpadDown)) {
        return {0.0f, 1.0f};
    }
    if (pressed(Key::Left, GamepadButton::DpadLeft)) {
        return {-1.0f, 0.0f};
    }
    if (pressed(Key::Right, GamepadButton::DpadRight)) {
        return {1.0f, 0.0f};
    }
    const Vec2 stick = input.GamepadStick();
    const float push = std::max(std::abs(stick.x), std::abs(stick.y));
    if (_stickHeld) {
        _stickHeld = push > StickRest;
        return {};
    }
    if (push < StickPush) {
        return {};
    }
    _stickHeld = true;
    // The stick's y points up, the screen's down.
    return std::abs(stick.x) >= std::abs(stick.y) ? Vec2{stick.x > 0.0f ? 1.0f : -1.0f, 0.0f}
                                                  : Vec2{0.0f, stick.y > 0.0f ? -1.0f : 1.0f};
}

void FocusNavigator::Press(Widget& widget) {
    auto* button = dynamic_cast<Button*>(&widget);
    if (!button || !button->Interactable) {
        return;
    }
    button->Clicked.Raise();
    if (_canvas) {
        _canvas->ButtonClicked.Raise();
    }
}

void FocusNavigator::Update() {
    if (!_canvas) {
        _canvas = GetGameObject().GetComponent<Canvas>();
    }
    InputState& input = GetWorld().Get<InputState>();
    const InputDevice device = input.LastDevice();
    if (device != InputDevice::Keyboard && device != InputDevice::Gamepad) {
        // Nothing but a pointer or a finger has played (the bot and every headless game): the
        // walk over the panels waits for the first key, which makes itself the last device.
        _stale = true;
        PlaceRing(false, input);
        return;
    }
    Refresh();
    input.SetDirectionsCaptured(_scope && _scope->CapturesDirections());

    if (_focused) {
        const Vec2 direction = DirectionPressed(input);
        auto* slider = dynamic_cast<Slider*>(_focused);
        if (slider && direction.y == 0.0f && direction.x != 0.0f) {
            slider->SetValue(slider->Value() + direction.x * SliderStep);
        } else if ((direction.x != 0.0f || direction.y != 0.0f) && _scope->CapturesDirections()) {
            if (Widget* next = Neighbour(_controls, *_focused, direction)) {
                _focused = next;
            }
        }
        if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::Space) ||
            input.GetGamepadButtonDown(GamepadButton::South)) {
            Press(*_focused);
        }
    }
    PlaceRing(_focused != nullptr, input);
}

void FocusNavigator::Refresh() {
    FocusScope* top = TopScope();
    if (top != _scope) {
        // A scope that comes up starts at its own first control.
        _scope = top;
        _focused = nullptr;
    }
    _controls.clear();
    if (_scope) {
        CollectFocusable(_scope->FocusRoot(), _controls);
    }
    if (!Contains(_controls, _focused)) {
        Widget* preferred = _scope ? _scope->DefaultFocus() : nullptr;
        _focused = Contains(_controls, preferred) ? preferred : First(_controls);
    }
    _stale = false;
}

Widget* FocusNavigator::Focused() {
    if (_stale) {
        Refresh();
    }
    return _focused;
}

FocusScope* FocusNavigator::ActiveScope() {
    if (_stale) {
        Refresh();
    }
    return _scope;
}

void FocusNavigator::EnsureRing() {
    if (_ring && !_ring->IsDestroyed()) {
        return;
    }
    _ring = &build::Node(GetGameObject(), "FocusRing", RectLayout::Stretch());
    const RectLayout unplaced = RectLayout::At(build::TopLeft, {}, {}, build::TopLeft);
    for (std::size_t i = 0; i < _edges.size(); ++i) {
        _edges[i] = &build::AddImage(*_ring, "Edge", unplaced, RingColor);
        _edges[i]->RaycastTarget = false;
    }
    for (Chip& chip : _chips) {
        chip.rim = &build::AddImage(*_ring, "Prompt", unplaced, Color::Black());
        chip.rim->RaycastTarget = false;
        chip.face = &build::AddImage(chip.rim->GetGameObject(), "Face", unplaced, Color::White());
        chip.face->RaycastTarget = false;
        chip.label = &build::AddText(chip.face->GetGameObject(), "Label", RectLayout::Stretch(), "", 17.0f);
    }
}

std::string_view FocusNavigator::PromptLabel(PromptAction action, InputDevice device) {
    const bool pad = device == InputDevice::Gamepad;
    switch (action) {
    case PromptAction::Press:
        return pad ? "A" : "ENTER";
    case PromptAction::Slide:
        return pad ? "\xE2\x86\x90 D-PAD \xE2\x86\x92" : "\xE2\x86\x90 \xE2\x86\x92";
    case PromptAction::Back:
        return pad ? "B" : "ESC";
    case PromptAction::Menu:
        return pad ? "START" : "ESC";
    }
    return {};
}

void FocusNavigator::CollectPrompts() {
    _prompts.clear();
    if (!_focused) {
        return;
    }
    Button* menu = _scope ? _scope->MenuButton() : nullptr;
    Button* back = _scope ? _scope->BackButton() : nullptr;
    auto shown = [](const Button* button) {
        return button && button->IsVisible() && button->Interactable;
    };
    // The menu key and the press reach the focused menu button alike: its one chip names the
    // menu key, which works wherever the focus is.
    PromptAction focused = PromptAction::Press;
    if (dynamic_cast<const Slider*>(_focused)) {
        focused = PromptAction::Slide;
    } else if (_focused == menu) {
        focused = PromptAction::Menu;
    }
    _prompts.push_back({_focused, focused});
    if (shown(menu) && menu != _focused) {
        _prompts.push_back({menu, PromptAction::Menu});
    }
    // A back button that cannot be pressed still goes back: the panel hears the key.
    if (back && back->IsVisible()) {
        _prompts.push_back({back, PromptAction::Back});
    }
}

void FocusNavigator::PlaceRing(bool shown, const InputState& input) {
    if (!shown) {
        _prompts.clear();
        if (_ring && !_ring->IsDestroyed() && _ring->IsActiveSelf()) {
            _ring->SetActive(false);
        }
        return;
    }
    EnsureRing();
    GameObject& canvasObject = GetGameObject();
    // Panels made after the ring would be drawn over it: keep it the last child.
    if (canvasObject.Children().back().get() != _ring) {
        _ring->SetParent(nullptr, false);
        _ring->SetParent(&canvasObject, false);
    }
    if (!_ring->IsActiveSelf()) {
        _ring->SetActive(true);
    }
    const ScreenRect r = _focused->Rect();
    // Drawn at the size of the panel it rings, which a small window may draw smaller.
    const float unit = LayoutUnitOf(_focused->GetGameObject());
    const float gap = RingGap * unit, thickness = RingThickness * unit;
    const float out = gap + thickness;
    const std::array<ScreenRect, 4> edges{{
        {r.x - out, r.y - out, r.width + 2.0f * out, thickness},
        {r.x - out, r.y + r.height + gap, r.width + 2.0f * out, thickness},
        {r.x - out, r.y - gap, thickness, r.height + 2.0f * gap},
        {r.x + r.width + gap, r.y - gap, thickness, r.height + 2.0f * gap},
    }};
    for (std::size_t i = 0; i < _edges.size(); ++i) {
        Place(*_edges[i], edges[i]);
    }
    CollectPrompts();
    PlaceChips(input.LastDevice());
}

void FocusNavigator::PlaceChips(InputDevice device) {
    const bool pad = device == InputDevice::Gamepad;
    const Vec2 screen = _canvas ? _canvas->ScreenSize() : Vec2{1280.0f, 720.0f};
    for (std::size_t i = 0; i < _chips.size(); ++i) {
        Chip& chip = _chips[i];
        const bool used = i < _prompts.size();
        if (chip.rim->GetGameObject().IsActiveSelf() != used) {
            chip.rim->GetGameObject().SetActive(used);
        }
        if (!used) {
            continue;
        }
        const Prompt& prompt = _prompts[i];
        const std::string_view label = PromptLabel(prompt.action, device);
        if (chip.label->String() != label) {
            chip.label->SetText(label);
        }
        ChipLook look = LookOf(prompt.action, pad, label);
        // At the size of the panel its control is drawn at.
        const float unit = LayoutUnitOf(prompt.control->GetGameObject());
        look.size = look.size * unit;
        look.rounding *= unit;
        look.fontSize *= unit;
        const float rim = ChipRim * unit;
        chip.rim->SetColor(look.rim);
        chip.rim->Rounding = look.rounding;
        chip.face->SetColor(look.face);
        chip.face->Rounding = look.rounding;
        chip.label->SetColor(look.text);
        chip.label->FontSize = look.fontSize;

        const ScreenRect r = prompt.control->Rect();
        ScreenRect at{0.0f, 0.0f, look.size.x, look.size.y};
        if (prompt.control == _focused && i == 0) {
            // Astride the ring's top edge at its right end, or its bottom edge for a control along
            // the top of the screen: half on the ring, half above, so it keeps clear of both the
            // control's label and a text just above the control.
            const float out = (RingGap + RingThickness) * unit;
            const float above = r.y - out - at.height * 0.5f;
            at.y = above >= 0.0f ? above : r.y + r.height + out - at.height * 0.5f;
            at.x = r.x + r.width + out - at.width;
        } else {
            // Astride the control's top left corner: clear of its label, which is centred, of the
            // focus chip on the other side, and of a neighbour a small gap away.
            at.x = r.x - ChipOverhang * unit;
            at.y = r.y - at.height * 0.5f;
        }
        at.x = std::clamp(at.x, 0.0f, std::max(0.0f, screen.x - at.width));
        at.y = std::clamp(at.y, 0.0f, std::max(0.0f, screen.y - at.height));
        Place(*chip.rim, at);
        // The face sits inside the rim: a keycap's deeper lower edge shows below it.
        const float bottom = pad ? rim : rim + 2.0f * unit;
        Place(*chip.face, {rim, rim, at.width - 2.0f * rim, at.height - rim - bottom});
    }
}

} // namespace engine::ui
