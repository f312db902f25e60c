#include <gtest/gtest.h>

#include <cmath>

#include "ui/TutorialPointer.h"

namespace {

// The pointer to an off-screen target sits at the edge, on the way from the middle to the target,
// turned along it; a target in view needs none.
TEST(TutorialPointerTest, SitsAtTheEdgeTowardsAnOffScreenTarget) {
    // A 1280x720 view with the pointer kept 100 pixels inside: the middle is (640, 360).
    const engine::ui::ScreenRect inner{100, 100, 1080, 520};
    struct Case {
        Vec3 target; // pixels from the bottom left, depth
        bool shown;
        Vec2 at;
        float degrees;
    };
    const Case cases[] = {
        {{640, 360, 5}, false, {}, 0},            // in view
        {{2000, 360, 5}, true, {1180, 360}, 0},   // far right
        {{640, 2000, 5}, true, {640, 100}, -90},  // above the top (y runs up in the view)
        {{-500, 360, 5}, true, {100, 360}, 180},  // far left
        {{640, -900, 5}, true, {640, 620}, 90},   // below
        {{2000, 360, -5}, true, {100, 360}, 180}, // behind the camera: mirrored
    };
    for (const Case& c : cases) {
        const PointerPlace place = PlacePointer(c.target, 720, inner);
        EXPECT_EQ(place.shown, c.shown) << c.target.x << "," << c.target.y;
        if (c.shown && place.shown) {
            EXPECT_NEAR(place.at.x, c.at.x, 0.5f) << c.target.x << "," << c.target.y;
            EXPECT_NEAR(place.at.y, c.at.y, 0.5f) << c.target.x << "," << c.target.y;
            EXPECT_NEAR(std::remainder(place.degrees - c.degrees, 360.0f), 0.0f, 0.5f);
        }
    }
    // A corner target lands on the edge it leaves through, within the inset area.
    const PointerPlace corner = PlacePointer({3000, 3000, 5}, 720, inner);
    EXPECT_TRUE(corner.shown);
    EXPECT_GE(corner.at.x, inner.x - 0.5f);
    EXPECT_LE(corner.at.x, inner.x + inner.width + 0.5f);
    EXPECT_NEAR(corner.at.y, inner.y, 0.5f);
}

} // namespace

#include <filesystem>

#include "assembly/GameSceneLoader.h"
#include "avatar/PlayerController.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "loop/GameContext.h"
#include "models/GameTutorialModel.h"
#include "ui/GameHUDPanel.h"
#include "ui/UIManager.h"

namespace {

// In the game as it ships: the tutorial marks its first tree; walked away until the camera loses
// it, the HUD's pointer shows at the edge, and back beside the tree it goes.
TEST(TutorialPointerInTheGameTest, ShowsWhileTheMarkedTargetIsOutOfView) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("ti-ui-pointer-" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        engine::World world;
        world.Get<engine::Platform>().SetDataDirectory(data);
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        world.Get<engine::Platform>().SetContentDirectory(content ? fs::path(content)
                                                                  : fs::path(TIMBER_SOURCE_CONTENT_DIR));
        GameSceneLoader::RegisterScenes(world);
        world.LoadScene(GameSceneLoader::GameSceneName);
        auto steps = [&world](int frames) {
            for (int i = 0; i < frames; ++i) {
                world.Step(1.0f / 30);
            }
        };
        steps(10);
        GameContext& context = *world.FindObjectOfType<GameContext>();
        ASSERT_FALSE(context.TutorialModel->LiveArrows().empty()) << "the first phase marks a tree";
        const engine::GameObject* object =
            context.GetUIManager()->GetPanel<GameHUDPanel>()->GetGameObject().Find("TutorialPointer");
        ASSERT_NE(object, nullptr);
        const auto& pointer = *object->GetComponent<engine::ui::Image>();
        const Vec3 tree = context.TutorialModel->LiveArrows().front()->Position;

        context.PlayerController->Teleport(tree + Vec3{1.5f, 0.0f, 1.5f});
        steps(60);
        EXPECT_FALSE(pointer.IsVisible()) << "the tree is in view";

        // Across the island, as far from the tree as the floor goes.
        context.PlayerController->Teleport({-tree.x, 0.0f, -tree.z});
        steps(60);
        EXPECT_TRUE(pointer.IsVisible()) << "the tree is out of view";
        world.Shutdown();
    }
    fs::remove_all(data);
}

} // namespace
