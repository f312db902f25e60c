#include <gtest/gtest.h>

#include "app/autoplay/WatchMode.h"
#include "engine/input/InputState.h"
#include "models/GamePlayerModel.h"
#include "scene/ShippedGame.h"

namespace {

class WatchModeTest : public ShippedGame {
protected:
    // Frames of the bot watching, as the window runs them; true when the bot steered in any.
    bool Watch(int frames) {
        bool steered = false;
        for (int i = 0; i < frames; ++i) {
            watch.BeforeFrame();
            Step();
            world.Get<engine::InputState>().BeginFrame();
            const Vec2 input = context->PlayerModel->Input;
            steered = steered || input.x != 0.0f || input.y != 0.0f;
        }
        return steered;
    }

    autoplay::WatchMode watch{world};
};

TEST_F(WatchModeTest, TheBotPlaysUntilThePlayerTakesOverAndThenLetsGoOfTheStick) {
    EXPECT_TRUE(watch.IsWatching());
    ASSERT_TRUE(Watch(30 * 10)) << "the bot walked nowhere";
    // The player pressed a key while the bot held the stick.
    watch.HandBack();
    EXPECT_FALSE(watch.IsWatching());
    EXPECT_FALSE(Watch(30 * 5)) << "the bot still steers";
}

} // namespace
