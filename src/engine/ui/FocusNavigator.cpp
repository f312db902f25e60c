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
const Color PromptBackColor = Color::Rgba(20, 22, 30, 230);

bool Contains(const std::vector<Widget*>& controls, const Widget* widget) {
    return widget && std::find(controls.begin(), controls.end(), widget) != controls.end();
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
    for (std::size_t i = 0; i < _edges.size(); ++i) {
        _edges[i] = &build::AddImage(*_ring, "Edge", RectLayout::At(build::TopLeft, {}, {}, build::TopLeft),
                                     RingColor);
        _edges[i]->RaycastTarget = false;
    }
    _promptBack = &build::AddImage(*_ring, "Prompt", RectLayout::At(build::TopLeft, {}, {}, build::TopLeft),
                                   PromptBackColor);
    _promptBack->RaycastTarget = false;
    _prompt =
        &build::AddText(_promptBack->GetGameObject(), "Label", RectLayout::Stretch(), "", 18.0f, RingColor);
    _backTab = &build::AddImage(*_ring, "BackPrompt", RectLayout::At(build::TopLeft, {}, {}, build::TopLeft),
                                PromptBackColor);
    _backTab->RaycastTarget = false;
    _backPrompt =
        &build::AddText(_backTab->GetGameObject(), "Label", RectLayout::Stretch(), "", 18.0f, Color::White());
}

void FocusNavigator::PlaceRing(bool shown, const InputState& input) {
    if (!shown) {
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
    const float out = RingGap + RingThickness;
    const std::array<ScreenRect, 4> edges{{
        {r.x - out, r.y - out, r.width + 2.0f * out, RingThickness},
        {r.x - out, r.y + r.height + RingGap, r.width + 2.0f * out, RingThickness},
        {r.x - out, r.y - RingGap, RingThickness, r.height + 2.0f * RingGap},
        {r.x + r.width + RingGap, r.y - RingGap, RingThickness, r.height + 2.0f * RingGap},
    }};
    auto place = [](Widget& widget, const ScreenRect& rect) {
        if (auto* layout = widget.GetGameObject().GetComponent<RectLayout>()) {
            layout->AnchoredPosition = rect.Min();
            layout->SizeDelta = rect.Size();
        }
    };
    for (std::size_t i = 0; i < _edges.size(); ++i) {
        place(*_edges[i], edges[i]);
    }
    // The key that acts on the control, in a tab on the ring's top right corner.
    const bool pad = input.LastDevice() == InputDevice::Gamepad;
    const bool slider = dynamic_cast<const Slider*>(_focused) != nullptr;
    const char* key = slider ? (pad ? "< D-PAD >" : "< ARROWS >") : (pad ? "A" : "ENTER");
    if (_prompt->String() != key) {
        _prompt->SetText(key);
    }
    const float width = slider ? 120.0f : (pad ? 34.0f : 76.0f);
    const float height = 26.0f;
    // Above the ring, or below it for a control along the top of the screen.
    const float above = r.y - out - height;
    const float y = above >= 0.0f ? above : r.y + r.height + out;
    const float x = std::max(0.0f, r.x + r.width + out - width);
    place(*_promptBack, {x, y, width, height});

    Button* back = _scope ? _scope->BackButton() : nullptr;
    const bool backShown = back && back->IsVisible();
    if (_backTab->GetGameObject().IsActiveSelf() != backShown) {
        _backTab->GetGameObject().SetActive(backShown);
    }
    if (backShown) {
        const char* backKey = pad ? "B" : "ESC";
        if (_backPrompt->String() != backKey) {
            _backPrompt->SetText(backKey);
        }
        const ScreenRect b = back->Rect();
        const float backWidth = pad ? 34.0f : 56.0f;
        // On the back button's top left corner, clear of the focus tab on a top right corner.
        place(*_backTab, {b.x - RingGap, b.y - RingGap, backWidth, height});
    }
}

} // namespace engine::ui
