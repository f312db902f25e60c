#include <gtest/gtest.h>

#include "audio/HapticFeedbackCommand.h"
#include "engine/audio/Haptics.h"
#include "loop/GameContext.h"

namespace {

class HapticFeedbackCommandTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Haptics::SetDevice(&device); }
    void TearDown() override { engine::Haptics::SetDevice(nullptr); }

    engine::CountingHapticDevice device;
    GameContext context;
    HapticFeedbackCommand command{context};
};

TEST_F(HapticFeedbackCommandTest, PulsesOnlyWhileTheGameIsPlayed) {
    struct Case {
        GameState state;
        int pulses;
    };
    for (Case c : {Case{GameState::Init, 0}, Case{GameState::FirstUpdate, 0}, Case{GameState::Playing, 1},
                   Case{GameState::Paused, 0}, Case{GameState::Dispose, 0}}) {
        device.ResetCount();
        context.State = c.state;
        command.Execute();
        EXPECT_EQ(device.SelectionCount(), c.pulses) << EnumToString(c.state);
    }
}

TEST_F(HapticFeedbackCommandTest, SwitchesTheDeviceOnBeforeItsTick) {
    context.State = GameState::Playing;
    ASSERT_FALSE(device.IsEnabled());
    command.Execute();
    command.Execute();
    EXPECT_TRUE(device.IsEnabled());
    EXPECT_EQ(device.SelectionCount(), 2);
}

TEST(Haptics, TheHeadlessDeviceServesUntilABackendInstallsOne) {
    engine::Haptics::SetDevice(nullptr);
    EXPECT_EQ(&engine::Haptics::Device(), &engine::Haptics::Headless());
}

} // namespace
