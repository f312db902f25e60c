#include <gtest/gtest.h>

#include <fmt/format.h>
#include <vector>

#include "desktop/LabelFade.h"
#include "desktop/UiDrawer.h"
#include "engine/render/DrawItemCache.h"
#include "engine/ui/Widget.h"
#include "ui/GameHUDPanel.h"
#include "ui/GameSceneFixture.h"

namespace {

using engine::ui::ScreenRect;

TEST(LabelFadeTest, ALabelFadesAsItSlidesUnderAPanel) {
    const std::vector<ScreenRect> panel{{0, 0, 300, 80}};
    struct Case {
        ScreenRect label;
        float opacity;
    };
    const Case cases[] = {
        {{400, 300, 100, 40}, 1.0f}, // clear of it
        {{0, 200, 100, 40}, 1.0f},   // below it, past the margin
        {{220, 50, 100, 40}, 0.0f},  // mostly under
        {{-50, -10, 100, 40}, 0.0f}, // wholly under
        {{0, 0, 0, 0}, 1.0f},        // nothing to draw
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::LabelOpacityUnder(c.label, panel), c.opacity)
            << c.label.x << "," << c.label.y << " " << c.label.width << "x" << c.label.height;
    }
    // Partly under: partly faded, and more the farther in.
    const float edge = engine::LabelOpacityUnder({200, 80, 100, 40}, panel);
    const float deeper = engine::LabelOpacityUnder({200, 70, 100, 40}, panel);
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);
    EXPECT_LT(deeper, edge);
    EXPECT_FLOAT_EQ(engine::LabelOpacityUnder({250, 60, 100, 40}, {}), 1.0f) << "no panels, no fading";
}

// The HUD's panels are what the labels keep out from under: a sign where the level bar is drawn
// fades away, one in the open stays, at any window size.
class LabelsUnderTheHUDTest : public GameSceneFixture {};

TEST_F(LabelsUnderTheHUDTest, ASignOverTheLevelBarFadesAndOneInTheOpenStays) {
    world.KeepDrawItems(true);
    Frame();
    const engine::ui::Widget* bar = nullptr;
    Canvas().ForEachVisibleWidget([&](const engine::ui::Widget& widget) {
        if (widget.GetGameObject().Name() == "Progress") {
            bar = &widget;
        }
    });
    ASSERT_NE(bar, nullptr);
    for (const auto& size : {Vec2{1280, 720}, Vec2{640, 360}, Vec2{720, 1280}}) {
        SCOPED_TRACE(fmt::format("{0}x{1}", size.x, size.y));
        const std::vector<ScreenRect> covers = engine::UiDrawer::Covers(world, {0, 0, size.x, size.y});
        ASSERT_FALSE(covers.empty());
        const ScreenRect r = bar->Rect();
        const float scale = Canvas().PixelsPerUnit();
        const ScreenRect overBar{r.x * scale, r.y * scale, 80, 30};
        EXPECT_FLOAT_EQ(engine::LabelOpacityUnder(overBar, covers), 0.0f) << "the sawmill's 11/100";
        EXPECT_FLOAT_EQ(engine::LabelOpacityUnder({size.x * 0.5f - 40, size.y * 0.5f, 80, 30}, covers), 1.0f);
    }
}

} // namespace
