#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
namespace ui {
class Slider;
class Text;
} // namespace ui
} // namespace engine

// The screen of the loading scene: the game's icon and name on the sea's blue, what the game is
// about, and a bar with the share loaded under it. It is a canvas like the game's panels, so it
// scales with the window as they do.
void BuildLoadingScreen(engine::GameObject& root);

// Moves the loading bar and its caption after the scene navigator's progress. The progress comes
// in steps (a scene loaded, a pause); the bar runs towards each step instead of jumping.
class LoadingProgressBar : public engine::Behaviour {
public:
    LoadingProgressBar(engine::ui::Slider* bar, engine::ui::Text* caption) : _bar(bar), _caption(caption) {}

    // Share of the bar the bar covers in a second at most.
    static constexpr float Speed = 1.5f;

    float Shown() const { return _shown; }

protected:
    void Update() override;

private:
    void Show(float value);

    engine::ui::Slider* _bar;
    engine::ui::Text* _caption;
    float _shown = -1.0f;
};
