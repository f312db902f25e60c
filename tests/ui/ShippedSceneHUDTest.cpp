/*
 * Runs the shipped scene and checks the HUD against the game beneath it. The first test builds its
 * own world step by step, from directories to scene loading, then changes a resource and presses a
 * key to see both carried through. The second uses the ready-made fixture and resizes the canvas
 * to see the timer change place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assembly/GameSceneLoader.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "scene/ShippedGame.h"
#include "ui/GameHUDPanel.h"
#include "ui/UIManager.h"
#include "world/ResourceKind.h"

namespace fs = std::filesystem;

namespace {

// The game as it ships: its scene document builds the UI, and the start step opens the HUD.
TEST(ShippedSceneHUDTest, TheHUDOpensAtTheStartFollowsTheCountersAndTheKeysSteerThePlayer) {
    // The process id keeps test runs going on at the same time out of each other's data.
    const fs::path data = fs::temp_directory_path() / ("ti-ui-shipped-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    {
        // The world lives in an inner scope so that it is gone before its data directory is
        // deleted below.
        engine::World world;
        world.Get<engine::Platform>().SetDataDirectory(data);
        // A content directory named in the environment wins over the one compiled in.
        world.Get<engine::Platform>().SetContentDirectory(content ? fs::path(content)
                                                                  : fs::path(TIMBER_SOURCE_CONTENT_DIR));
        engine::InputState& input = world.Get<engine::InputState>();
        // Scenes must be registered before one can be loaded by name, and the directories are set
        // ahead of both.
        GameSceneLoader::RegisterScenes(world);
        world.LoadScene(GameSceneLoader::GameSceneName);
        world.Step(1.0f / 30);
        world.Step(1.0f / 30);
        GameContext& context = *world.FindObjectOfType<GameContext>();
        ASSERT_NE(context.GetUIManager(), nullptr);
        GameHUDPanel* hud = context.GetUIManager()->GetPanel<GameHUDPanel>();
        ASSERT_NE(hud, nullptr);
        EXPECT_TRUE(hud->IsActiveAndEnabled());

        // No step follows the assignment, so the label has to follow the model at once, not on the
        // next frame.
        context.PlayerModel->GetResource(ResourceKind::Wood).Amount = 42;
        EXPECT_EQ(hud->GetParts()
                      .woodPanel->GetGameObject()
                      .Find("Amount")
                      ->GetComponent<engine::ui::Text>()
                      ->String(),
                  "42");

        input.KeyDown(engine::Key::D);
        world.Step(1.0f / 30);
        EXPECT_EQ(context.PlayerModel->Input, (Vec2{1, 0}));
        world.Shutdown();
    }
    fs::remove_all(data);
}

// The HUD keeps its room from frame to frame; a narrower or wider canvas must still move the timer.
TEST_F(ShippedGame, TheTimerGoesUnderTheExperienceOnANarrowCanvasAndBackOnAWideOne) {
    Step(2);
    engine::ui::Canvas& canvas = *context->GetUIManager()->Canvas();
    const GameHUDPanel& hud = *context->GetUIManager()->GetPanel<GameHUDPanel>();
    const Vec2 wide = canvas.ScreenSize();
    ASSERT_FALSE(hud.IsTimerBelowTheExperience()) << "the shipped window has room for the timer between";
    // The second round shows that the timer still moves after it has been there and back once.
    for (int round = 0; round < 2; ++round) {
        canvas.SetScreenSize({700.0f, 800.0f});
        Step();
        EXPECT_TRUE(hud.IsTimerBelowTheExperience()) << round;
        canvas.SetScreenSize(wide);
        Step();
        EXPECT_FALSE(hud.IsTimerBelowTheExperience()) << round;
    }
}

} // namespace
