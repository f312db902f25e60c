/*
 * Lays out the loading canvas and keeps its bar in step with the loading. BuildLoadingScreen makes
 * the slider and caption first, then hands both to a LoadingProgressBar on the root, which reads
 * the navigator's progress each frame and moves them through Show.
 */
#include "scene/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "loop/SceneNavigator.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {
constexpr Color Sky = Color::Rgba(38, 128, 196);
constexpr Color Sea = Color::Rgba(22, 88, 150);
constexpr Color Pale = Color::Rgba(214, 234, 248);
constexpr Color BarBack = Color::Rgba(10, 40, 70, 200);
constexpr Color Gold = Color::Rgba(255, 204, 0);
} // namespace

void BuildLoadingScreen(engine::GameObject& root) {
    root.AddComponent<Canvas>();
    // Both a little larger than the window, so their rounded corners lie outside it.
    AddImage(root, "Sky", RectLayout::Stretch(-20.0f), Sky);
    engine::GameObject& middle = Node(root, "Middle", RectLayout::At(Center, {0, 0}, {640, 560}));
    // The sea, from a horizon between the tagline and the bar down past the window's bottom.
    AddImage(middle, "Sea", RectLayout::At(Top, {0, 398}, {8000, 4000}), Sea);
    AddImage(middle, "Icon", RectLayout::At(Top, {0, 0}, {220, 220}), Color::White(), "icon_512");
    AddText(middle, "Title", RectLayout::At(Top, {0, 236}, {640, 96}), "Timber Isles", 80);
    AddText(middle, "Tagline", RectLayout::At(Top, {0, 334}, {640, 40}),
            "Chop, collect and build across the islands", 26, Pale);
    Slider& bar = AddSlider(middle, "Bar", RectLayout::At(Top, {0, 420}, {520, 28}), BarBack, Gold);
    Text& caption = AddText(middle, "Caption", RectLayout::At(Top, {0, 462}, {520, 40}), "", 26);
    root.AddComponent<LoadingProgressBar>(&bar, &caption);
}

void LoadingProgressBar::Update() {
    const float target = std::clamp(SceneNavigator::SharedInstance(GetWorld()).Progress, 0.0f, 1.0f);
    // A negative value means nothing has been shown yet: the first frame takes the progress as it
    // is, without running up from zero.
    if (_shown < 0.0f) {
        Show(target);
        return;
    }
    // At 60 frames a second a step is 0.025, so a jump from 0 to 0.5 takes about 20 frames. The
    // minimum stops the bar exactly on the target, and a fall in progress shows at once.
    const float step = Speed * GetWorld().Time().deltaTime;
    Show(target > _shown ? std::min(_shown + step, target) : target);
}

void LoadingProgressBar::Show(float value) {
    // Skips writing the slider and formatting the caption while the bar rests on its target.
    if (value == _shown) {
        return;
    }
    _shown = value;
    _bar->SetValue(value);
    // Rounded down, so 0.999 still reads 99% and 100% appears only when the bar is full.
    _caption->SetText(fmt::format("Loading... {0}%", static_cast<int>(std::floor(value * 100.0f))));
}
