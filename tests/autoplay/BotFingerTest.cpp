/*
 * Checks that the bot's finger works the screen as a real touch would: it holds the stick, taps a
 * button, and fails at both when something else lies on top. Each test builds a small canvas
 * without the game. Steer keeps a hold between calls, so it needs a finger object, whereas Tap is
 * complete in a single static call. Both report whether the touch reached its target.
 */
#include <gtest/gtest.h>

#include "app/autoplay/BotFinger.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UIBuilder.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::build;
using autoplay::BotFinger;

namespace {

// A screen with the stick in the bottom left corner and a button in the middle.
struct Screen {
    // Members are initialised in the order they are declared, and each one here uses those before
    // it: the world makes the root, and the root carries the canvas, the stick and the button.
    // Reordering them would use references that are not yet bound.
    World world;
    GameObject& root = world.CreateObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    Joystick& stick =
        AddJoystick(root, "Stick", RectLayout::At(TopLeft, {40, 400}, {200, 200}), Color::White());
    Button& button =
        AddButton(root, "Accept", RectLayout::At({0.5f, 0.5f}, {0, 0}, {160, 60}), Color::White(), "OK");
    // Keys and the gamepad stay out of it.
    InputState devices;

    Screen() { stick.Input = &devices; }
};

struct ClickCounter {
    int clicks = 0;
    void Click() { ++clicks; }
};

} // namespace

TEST(BotFinger, HoldsTheStickAlongTheDirectionAndLetsGo) {
    Screen screen;
    BotFinger finger;
    ASSERT_TRUE(finger.Steer(screen.canvas, screen.stick, {0.6f, 0.8f}));
    EXPECT_TRUE(screen.stick.IsPressed());
    // The direction given has length 1 (0.6 and 0.8), so the stick ends up deflected by exactly
    // Throw along it.
    EXPECT_NEAR(screen.stick.Direction().x, 0.6f * BotFinger::Throw, 1e-4f);
    EXPECT_NEAR(screen.stick.Direction().y, 0.8f * BotFinger::Throw, 1e-4f) << "up the screen is north";

    // The finger is still down from the first call, so this turns a held stick without letting go
    // in between.
    ASSERT_TRUE(finger.Steer(screen.canvas, screen.stick, {-1.0f, 0.0f}));
    EXPECT_NEAR(screen.stick.Direction().x, -BotFinger::Throw, 1e-4f);
    EXPECT_NEAR(screen.stick.Direction().y, 0.0f, 1e-4f);

    // A zero direction means release. The result is not checked here, because the stick and the
    // finger show the effect.
    finger.Steer(screen.canvas, screen.stick, {});
    EXPECT_FALSE(screen.stick.IsPressed());
    EXPECT_FALSE(finger.IsHolding());
}

TEST(BotFinger, TapsAButtonOnceAndTouchesOnlyWhatLiesOnTop) {
    Screen screen;
    ClickCounter counter;
    // The delegate keeps the counter's address, so the counter must live as long as the button can
    // be clicked.
    screen.button.Clicked.Subscribe(Delegate<void()>::Bind<&ClickCounter::Click>(&counter));
    EXPECT_TRUE(BotFinger::Tap(screen.canvas, screen.button));
    EXPECT_EQ(counter.clicks, 1);

    // A panel laid over the button and the stick takes the touches, as it would take a finger's.
    AddButton(screen.root, "Cover", RectLayout::Stretch(), Color::White());
    // The button is unchanged and would still work. The tap fails only because the cover, added
    // last and stretched over the whole root, is hit first.
    EXPECT_FALSE(BotFinger::Tap(screen.canvas, screen.button));
    EXPECT_EQ(counter.clicks, 1);
    BotFinger finger;
    EXPECT_FALSE(finger.Steer(screen.canvas, screen.stick, {1.0f, 0.0f}));
    EXPECT_FALSE(screen.stick.IsPressed());
}
