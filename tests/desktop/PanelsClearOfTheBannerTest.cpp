#include <gtest/gtest.h>

#include <fmt/format.h>

#include "desktop/BannerLayout.h"
#include "desktop/RectOverlap.h"
#include "desktop/UiDrawer.h"
#include "engine/sdk/AdTypes.h"
#include "engine/ui/Joystick.h"
#include "ui/GameHUDPanel.h"
#include "ui/GameSceneFixture.h"
#include "ui/UpgradeShopRouter.h"

namespace {

using engine::ui::ScreenRect;

class PanelsClearOfTheBannerTest : public GameSceneFixture {
protected:
    // Where a widget of the canvas lands in the window.
    ScreenRect InWindow(const engine::ui::Widget& widget) {
        const ScreenRect r = widget.Rect();
        const float scale = Canvas().PixelsPerUnit();
        const Vec2 origin = Canvas().Origin();
        return {r.x * scale + origin.x, r.y * scale + origin.y, r.width * scale, r.height * scale};
    }
    // What of the canvas lies under the banner or off the window, by widget name.
    std::vector<std::string> CoveredOrOff(const engine::BannerLayout& layout, float width, float height) {
        std::vector<std::string> wrong;
        Canvas().ForEachVisibleWidget([&](const engine::ui::Widget& widget) {
            const ScreenRect r = InWindow(widget);
            const bool off =
                r.x < -0.5f || r.y < -0.5f || r.x + r.width > width + 0.5f || r.y + r.height > height + 0.5f;
            if (r.width > 0 && r.height > 0 && (off || Overlap(r, layout.banner))) {
                wrong.push_back(widget.GetGameObject().Name());
            }
        });
        return wrong;
    }
};

// Every window from 640x360 to 2560x1440, lying and standing, with the banner at either edge: the
// banner stays a readable strip, and no control of the HUD or the shop lies under it.
TEST_F(PanelsClearOfTheBannerTest, NoControlLiesUnderTheBannerAtAnySizeOrOrientation) {
    const float sizes[][2] = {{640, 360}, {854, 480}, {1280, 720}, {1366, 768}, {1920, 1080}, {2560, 1440}};
    for (const auto& size : sizes) {
        for (const bool standing : {false, true}) {
            const float width = standing ? size[1] : size[0];
            const float height = standing ? size[0] : size[1];
            for (const int position : {engine::sdk::AdType::BannerBottom, engine::sdk::AdType::BannerTop}) {
                SCOPED_TRACE(fmt::format("{0}x{1}, banner at the {2}", width, height,
                                         position == engine::sdk::AdType::BannerTop ? "top" : "bottom"));
                const engine::BannerLayout layout = engine::LayOutBanner(width, height, position, 50.0f);
                EXPECT_GE(layout.banner.height, 32.0f) << "its line must read";
                EXPECT_LE(layout.banner.height, height * 0.1f) << "it must leave the game the window";
                EXPECT_EQ(layout.banner.width, width);
                EXPECT_FALSE(Overlap(layout.banner, layout.panels));
                EXPECT_EQ(layout.banner.height + layout.panels.height, height);

                engine::UiDrawer::LayOut(Canvas(), layout.panels);
                EXPECT_EQ(CoveredOrOff(layout, width, height), std::vector<std::string>{}) << "the HUD";
                context->UpgradeShopRouter->Navigate();
                Frame();
                EXPECT_EQ(CoveredOrOff(layout, width, height), std::vector<std::string>{}) << "the shop";
                context->UpgradeShopRouter->Close();
                Frame();
            }
        }
    }
}

// A press where the joystick is drawn reaches it, with the banner above the panels.
TEST_F(PanelsClearOfTheBannerTest, APressWhereTheJoystickIsDrawnReachesIt) {
    const engine::BannerLayout layout =
        engine::LayOutBanner(720, 1280, engine::sdk::AdType::BannerTop, 50.0f);
    engine::UiDrawer::LayOut(Canvas(), layout.panels);
    const engine::ui::Joystick& joystick = *ui->GetPanel<GameHUDPanel>()->GetParts().joystick;
    const ScreenRect drawn = InWindow(joystick);
    EXPECT_GE(drawn.y, layout.banner.height);
    const Vec2 pressed = Canvas().ToCanvasPoint(drawn.Center());
    EXPECT_EQ(Canvas().PointerTargetAt(pressed), &joystick.GetGameObject());
}

} // namespace
