/*
 * Checks the camera rig: following the avatar, focusing on a point, smoothing, pivots, sway and
 * screenshots. The follow command and the focus only write the controller's targets; the camera
 * itself moves towards them when the world steps, so the tests look at the targets right after a
 * call and at the position after a step. While IsFree is set, the follow command leaves the
 * targets alone, which is how a focus keeps the camera. The screenshot tests use a folder in the
 * temporary directory, and a writer function stands in for the real capture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "avatar/FollowCameraByPlayerCommand.h"
#include "avatar/PlayerController.h"
#include "avatar/ScreenshotFiles.h"
#include "avatar/VirtualCameraController.h"
#include "avatar/VirtualCameraTiltEffect.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"

namespace fs = std::filesystem;

namespace {

constexpr float Frame = 1.0f / 30;

// Compares by distance with a small tolerance, since smoothed positions are float sums, and prints
// both points when they differ.
testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
    if (Vec3::Distance(actual, expected) < 1e-4f) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// A scene with the camera rig (tagged "VirtualCamera") and a game context that found it; the
// context is switched off after its creation step so only the camera's own frame work runs.
class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Anything left under the same name by an earlier run is removed, or the
        // screenshot numbers would not start at 1.
        _dir = fs::temp_directory_path() / ("ti-camera-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir / "data");
        engine::GameObject& rig = world.CreateObject("VirtualCamera");
        rig.SetTag("VirtualCamera");
        camera = &rig.AddComponent<VirtualCameraController>();
        camera->SetCamera(&rig.AddComponent<engine::Camera>());
        context = &world.CreateObject("GameContext").AddComponent<GameContext>();
        context->SetEnabled(false);
        follow = std::make_unique<FollowCameraByPlayerCommand>(*context);
        camera->InitialOffset = {0, 10, -8};
    }
    void TearDown() override {
        // The command was built on the context, which belongs to the world, so it goes before the
        // world shuts down.
        follow.reset();
        world.Shutdown();
        fs::remove_all(_dir);
    }
    // Gives the place in the player model, which the follow command uses as long as the context
    // has no PlayerController.
    Vec3& Avatar() { return context->PlayerModel->Position; }

    fs::path _dir;
    engine::World world;
    VirtualCameraController* camera = nullptr;
    GameContext* context = nullptr;
    std::unique_ptr<FollowCameraByPlayerCommand> follow;
};

TEST_F(VirtualCameraTest, FollowingKeepsTheTargetAtTheOffsetFromTheAvatarAndTheCameraLandsOnIt) {
    ASSERT_EQ(context->VirtualCamera(), camera);
    Avatar() = {1, 0, 0};
    follow->Execute();
    EXPECT_TRUE(Near(camera->TargetPosition, {1, 10, -8}));
    Avatar() += Vec3{1, 0, 0};
    follow->Execute();
    EXPECT_TRUE(Near(camera->TargetPosition, {2, 10, -8}));
    EXPECT_EQ(camera->TargetRotation, Quat::Identity()) << "following leaves the rotation alone";

    world.Step(Frame);
    EXPECT_TRUE(Near(camera->Position(), {2, 10, -8})) << "50 x the 0.02 s physics step lands in one frame";
}

TEST_F(VirtualCameraTest, OnceSpawnedTheAvatarItselfIsFollowed) {
    engine::GameObject& avatar = world.CreateObject("Player");
    context->PlayerController = &avatar.AddComponent<PlayerController>();
    avatar.GetTransform().SetPosition({5, 0, -2});
    // The model and the avatar disagree on purpose. The avatar at (5, 0, -2) plus the offset (0,
    // 10, -8) gives (5, 10, -10); the model's place would have given (1, 10, -8).
    Avatar() = {1, 0, 0};
    follow->Execute();
    EXPECT_TRUE(Near(camera->TargetPosition, {5, 10, -10}));
}

TEST_F(VirtualCameraTest, AFocusFreesTheCameraForItsDurationThenFollowingResumes) {
    Avatar() = {3, 0, 0};
    // The offset applies to a focus as well: (20, 0, 5) + (0, 10, -8) = (20, 10, -3).
    camera->FocusOnPoint({20, 0, 5}, 2.0f);
    EXPECT_TRUE(camera->IsFree);
    EXPECT_TRUE(Near(camera->TargetPosition, {20, 10, -3}));

    Avatar() = {4, 0, 0};
    follow->Execute();
    EXPECT_TRUE(Near(camera->TargetPosition, {20, 10, -3})) << "the avatar does not steer a free camera";
    world.Step(1.0f);
    EXPECT_TRUE(camera->IsFree);
    EXPECT_TRUE(Near(camera->Position(), {20, 10, -3}));

    world.Step(1.0f);
    EXPECT_FALSE(camera->IsFree) << "two seconds have passed";
    follow->Execute();
    EXPECT_TRUE(Near(camera->TargetPosition, {4, 10, -8}));
}

TEST_F(VirtualCameraTest, AFocusAskedForWhileAMomentPlaysWaitsForItAndKeepsItsWholeDuration) {
    world.Step(1.0f);
    // A hold names a moment on the world's clock, not a length of time. The clock stands at 1
    // here, so the focus has to wait another 1.5 seconds.
    camera->HoldFocusUntil(2.5f);
    camera->HoldFocusUntil(2.0f);
    EXPECT_EQ(camera->FocusHeldUntil(), 2.5f) << "a shorter hold does not cut a longer one";
    Avatar() = {3, 0, 0};
    camera->FocusOnPoint({20, 0, 5}, 2.0f);
    EXPECT_FALSE(camera->IsFree);
    follow->Execute();
    EXPECT_TRUE(Near(camera->TargetPosition, {3, 10, -8})) << "the camera keeps following meanwhile";

    // The clock reaches 2, still short of 2.5. The next step takes it to 3 and starts the focus
    // there, which therefore lasts until 5: still free at 4.5, over at 5.5.
    world.Step(1.0f);
    EXPECT_FALSE(camera->IsFree);
    world.Step(1.0f);
    EXPECT_TRUE(camera->IsFree) << "the moment is over";
    EXPECT_TRUE(Near(camera->TargetPosition, {20, 10, -3}));
    world.Step(1.5f);
    EXPECT_TRUE(camera->IsFree) << "its two seconds count from its start";
    world.Step(1.0f);
    EXPECT_FALSE(camera->IsFree);
}

TEST_F(VirtualCameraTest, OverlappingFocusesResumeFollowingWhenTheFirstEnds) {
    camera->FocusOnPoint({10, 0, 0}, 1.0f);
    // The second focus replaces the target but not the end of the first one. After one second the
    // camera is released, although the second focus had two seconds left.
    camera->FocusOnPoint({30, 0, 0}, 3.0f);
    EXPECT_TRUE(Near(camera->TargetPosition, {30, 10, -8}));
    world.Step(1.0f);
    EXPECT_FALSE(camera->IsFree);
}

TEST_F(VirtualCameraTest, SwitchingTheRigOffEndsAFocusSoFollowingIsNotLostForGood) {
    camera->FocusOnPoint({10, 0, 0}, 5.0f);
    camera->GetGameObject().SetActive(false);
    EXPECT_FALSE(camera->IsFree);
    camera->GetGameObject().SetActive(true);
    // Six seconds go past the five of the cancelled focus, so neither switching the rig on again
    // nor the old end time may set the camera free.
    world.Step(6.0f);
    EXPECT_FALSE(camera->IsFree);
}

TEST_F(VirtualCameraTest, SmoothingStepsPositionByThePhysicsStepAndRotationByTheFrameTime) {
    camera->SetLerpSpeed(10.0f);
    camera->TargetPosition = {10, 0, 0};
    // Position and rotation use different time steps. The position covers 10 x 0.02 = 0.2 of the
    // way to 10, which is 2, while the rotation covers 10 / 30 = a third of 90 degrees, which is
    // 30.
    camera->TargetTilt = {0, 90, 0};
    world.Step(Frame);
    EXPECT_TRUE(Near(camera->Position(), {2, 0, 0})) << "10 x 0.02 = a fifth of the way";
    float turned = Quat::Angle(Quat::Identity(), camera->Rotation());
    EXPECT_NEAR(turned, 90.0f * 10.0f * Frame, 0.5f);

    // At the default speed of 50 the frame's share is 50 / 30, more than the whole way, and the
    // rotation still arrives at the goal instead of turning past it.
    camera->SetLerpSpeed(VirtualCameraController::DefaultLerpSpeed);
    camera->TargetRotation = Quat::Euler({30, 0, 0});
    world.Step(Frame);
    // The order of the factors matters: swapping them gives a different rotation and would fail
    // the check.
    Quat goal = Quat::Euler({30, 0, 0}) * Quat::Euler({0, 90, 0});
    EXPECT_NEAR(Quat::Angle(camera->Rotation(), goal), 0.0f, 0.1f)
        << "the tilt turns after the target rotation";
}

TEST_F(VirtualCameraTest, APivotSetsTheTargetsAndWithoutAnimationMovesTheCameraAtOnce) {
    engine::GameObject& pivot = world.CreateObject("Pivot");
    pivot.GetTransform().SetPosition({5, 6, 7});
    pivot.GetTransform().SetRotation(Quat::Euler({0, 45, 0}));
    camera->ApplyPivot(pivot.GetTransform());
    EXPECT_TRUE(Near(camera->TargetPosition, {5, 6, 7}));
    // The animated form sets the targets only, so the camera has not moved before the next step.
    // Passing false also puts the camera itself there.
    EXPECT_TRUE(Near(camera->Position(), {0, 0, 0}));
    camera->ApplyPivot(pivot.GetTransform(), false);
    EXPECT_TRUE(Near(camera->Position(), {5, 6, 7}));
    EXPECT_NEAR(Quat::Angle(camera->Rotation(), Quat::Euler({0, 45, 0})), 0.0f, 0.01f);

    EXPECT_FALSE(camera->IsDepthBufferEnabled());
    camera->SetIsDepthBufferEnabled(true);
    EXPECT_EQ(camera->GetCamera()->DepthMode, engine::DepthTextureMode::Depth);
}

TEST_F(VirtualCameraTest, TheSwayChangesAtMostEverySleepTimeoutStaysInRangeAndRestsAfterAPositiveTilt) {
    VirtualCameraTiltEffect& sway = camera->GetGameObject().AddComponent<VirtualCameraTiltEffect>();
    sway.SetPower(5.0f);
    sway.SetSleepTimeout(3.0f);
    sway.SetSpeed(2.0f);
    // A fixed seed makes the run repeatable, which the minimum counts at the end depend on.
    sway.SeedRandom(11);
    float last = sway.CurrentTilt();
    // Far enough in the past that the first change passes the check of three seconds between
    // changes.
    float lastChange = -100.0f;
    int changes = 0, rests = 0;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        // Has to be read before the step, because the smoothing formula below starts from the old
        // value.
        float targetBefore = camera->TargetTilt.y;
        world.Step(Frame);
        float tilt = sway.CurrentTilt();
        ASSERT_GE(tilt, -5.0f);
        ASSERT_LE(tilt, 5.0f);
        // The tilt jumps to a new value and then holds it, so a difference between two frames
        // marks a change. In 60 seconds, with at least 3 between changes, there is room for about
        // 20, of which the test asks for 10.
        if (tilt != last) {
            EXPECT_GE(world.Time().time - lastChange, 3.0f) << "frame " << frame;
            if (last > 0.0f) {
                EXPECT_EQ(tilt, 0.0f) << "a positive tilt is followed by a rest";
                ++rests;
            }
            lastChange = world.Time().time;
            ++changes;
        }
        // The camera's tilt covers 2 / 30 of the remaining way in a frame: from 0 towards a tilt
        // of 3 it moves by 0.2.
        float step = 2.0f * Frame;
        EXPECT_NEAR(camera->TargetTilt.y, targetBefore + (tilt - targetBefore) * step, 1e-4f);
        EXPECT_EQ(camera->TargetTilt.x, 0.0f);
        last = tilt;
    }
    EXPECT_GE(changes, 10);
    EXPECT_GE(rests, 1);
}

TEST(ScreenshotFilesTest, NamesCountUpFromOneToTheFirstFreeNumberInAFolderOfTheData) {
    fs::path root = fs::temp_directory_path() / ("ti-screenshots-" + std::to_string(::getpid()));
    fs::remove_all(root);
    EXPECT_EQ(ScreenshotFolder(root / "data"), root / "data" / "Screenshots")
        << "nothing outside the game's folder";

    fs::path folder = ScreenshotFolder(root / "data");
    EXPECT_EQ(NextScreenshotPath(folder), folder / "screenshot1.png");
    EXPECT_TRUE(fs::is_directory(folder)) << "the folder is made when missing";
    // The call above only returned a name and made the folder. The test writes the files itself
    // and leaves out 3, so the next name has to fill the gap and not follow the highest number.
    std::ofstream(folder / "screenshot1.png") << "png";
    std::ofstream(folder / "screenshot2.png") << "png";
    std::ofstream(folder / "screenshot4.png") << "png";
    EXPECT_EQ(NextScreenshotPath(folder), folder / "screenshot3.png");
    fs::remove_all(root);
}

TEST_F(VirtualCameraTest, AScreenshotIsWrittenAtTheEndOfTheFrameWithThePanelsHiddenWhenAsked) {
    engine::GameObject& panels = world.CreateObject("Canvas");
    panels.AddComponent<engine::ui::Canvas>();
    std::vector<fs::path> written;
    std::vector<bool> panelsShown;
    // Records whether the panels were active at the moment of capture, which cannot be told from
    // the file afterwards. The writer also has to create the file, or the second screenshot would
    // get the number 1 again.
    SetScreenshotWriter(world, [&](const fs::path& path, std::string&) {
        written.push_back(path);
        panelsShown.push_back(panels.IsActiveSelf());
        std::ofstream(path) << "png";
        return true;
    });

    camera->MakeScreenshot();
    EXPECT_TRUE(written.empty()) << "the frame is captured once it has been drawn";
    world.Step(Frame);
    camera->MakeScreenshotNoGUI();
    // The panels are hidden as soon as the picture is asked for, stay hidden while it is taken and
    // are back two frames later.
    EXPECT_FALSE(panels.IsActiveSelf());
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_TRUE(panels.IsActiveSelf());
    fs::path folder = ScreenshotFolder(_dir / "data");
    EXPECT_EQ(written, (std::vector<fs::path>{folder / "screenshot1.png", folder / "screenshot2.png"}));
    EXPECT_EQ(panelsShown, (std::vector<bool>{true, false}));

    // With no writer set, the attempt has to return false and log exactly one error. It also drops
    // the function above, which refers to local variables of this test.
    SetScreenshotWriter(world, nullptr);
    engine::LogCapture log(world.Get<engine::Log>());
    EXPECT_FALSE(WriteNextScreenshot(world));
    EXPECT_EQ(log.ErrorCount(), 1);
    fs::remove_all(folder);
}

} // namespace
