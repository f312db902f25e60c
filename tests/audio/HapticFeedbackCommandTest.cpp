/*
 * Runs HapticFeedbackCommand against a device that counts its pulses, and checks that it ticks
 * only in the Playing state and enables the device itself. The device is reached through the
 * Haptics service of the world, where SetDevice replaces a built-in headless one. The last test
 * checks that service alone, with two worlds.
 */
#include <gtest/gtest.h>

#include "audio/HapticFeedbackCommand.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"

namespace {

// A game context that never awakes (its object is inactive): the command only reads its state and
// its world.
class HapticFeedbackCommandTest : public ::testing::Test {
protected:
    HapticFeedbackCommandTest() { world.Get<engine::Haptics>().SetDevice(&device); }

    static GameContext& DormantContext(engine::World& world) {
        engine::GameObject& object = world.CreateObject("Game");
        // Made inactive before the component is added; otherwise the context would awake and start
        // the game's own setup.
        object.SetActive(false);
        return object.AddComponent<GameContext>();
    }

    // Members are destroyed in reverse order, so the device outlives the world that holds a
    // pointer to it.
    engine::CountingHapticDevice device;
    engine::World world;
    GameContext& context = DormantContext(world);
    HapticFeedbackCommand command{context};
};

TEST_F(HapticFeedbackCommandTest, PulsesOnlyWhileTheGameIsPlayed) {
    struct Case {
        GameState state;
        int pulses;
    };
    for (Case c : {Case{GameState::Init, 0}, Case{GameState::FirstUpdate, 0}, Case{GameState::Playing, 1},
                   Case{GameState::Paused, 0}, Case{GameState::Dispose, 0}}) {
        // One device serves all cases, so the count starts from zero for each.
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
    // Two calls give two pulses: the first call enables the device and its own tick is not lost.
    EXPECT_EQ(device.SelectionCount(), 2);
}

TEST(Haptics, EachWorldHasTheHeadlessDeviceUntilABackendInstallsOneThere) {
    engine::World world;
    engine::World other;
    engine::CountingHapticDevice rumble;
    engine::Haptics& haptics = world.Get<engine::Haptics>();
    EXPECT_EQ(&haptics.Device(), &haptics.Headless());

    haptics.SetDevice(&rumble);
    EXPECT_EQ(&haptics.Device(), &rumble);
    EXPECT_EQ(&other.Get<engine::Haptics>().Device(), &other.Get<engine::Haptics>().Headless());

    // Null does not leave the world without a device but brings the headless one back.
    haptics.SetDevice(nullptr);
    EXPECT_EQ(&haptics.Device(), &haptics.Headless());
}

} // namespace
