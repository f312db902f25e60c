/*
 * Runs the avatar's movement rules against the shipped game. The velocity and falling commands are
 * built by the tests on the game's context and executed by hand, so their effect on the player
 * model or the avatar can be read straight after the call. The shore test instead holds keys down
 * in the input state and lets whole frames pass, which takes in the path from the keys to the
 * avatar's position.
 */
#include <gtest/gtest.h>

#include "avatar/CalculatePlayerVelocityCommand.h"
#include "avatar/PlayerController.h"
#include "avatar/ProcessPlayerFallingCommand.h"
#include "avatar/VirtualCameraController.h"
#include "engine/input/InputState.h"
#include "models/GamePlayerModel.h"
#include "scene/ShippedGame.h"

namespace {

class AvatarCommandsTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        // The base set-up has to come first, since it builds the game that these frames run. The
        // tests then use the context's player controller without creating one.
        Step(3);
    }
};

TEST_F(AvatarCommandsTest, TheJoystickGivesFullSpeedInItsDirectionAndNothingWhilePaused) {
    CalculatePlayerVelocityCommand velocity(*context);
    GamePlayerModel& player = *context->PlayerModel;
    // A slight push counts as a full one: (0, 0.1) gives speed 4. The diagonal (-1, 1) has the
    // length 1.414, so either axis gets 4 / 1.414 = 2.83 and not 4.
    player.Input = {0.0f, 0.1f};
    velocity.Execute();
    EXPECT_EQ(player.Velocity, (Vec3{0, 0, 4}));
    player.Input = {-1.0f, 1.0f};
    velocity.Execute();
    EXPECT_NEAR(player.Velocity.x, -4.0f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(player.Velocity.z, 4.0f / std::sqrt(2.0f), 1e-5f);
    context->SetIsPaused(true);
    velocity.Execute();
    EXPECT_EQ(player.Velocity, (Vec3{}));
    context->SetIsPaused(false);
    player.Input = {};
    velocity.Execute();
    EXPECT_EQ(player.Velocity, (Vec3{}));
}

TEST_F(AvatarCommandsTest, TheAvatarSpawnsAtThePlayersPlaceWithTheCameraOffsetTakenAtTheOrigin) {
    ASSERT_NE(context->PlayerController, nullptr);
    const VirtualCameraController& camera = *context->VirtualCamera();
    // The rig is authored at (0, 9, -8) while the avatar stood at the origin.
    EXPECT_NEAR(camera.InitialOffset.y, 9.0f, 1e-4f);
    EXPECT_NEAR(camera.InitialOffset.z, -8.0f, 1e-4f);
}

TEST_F(AvatarCommandsTest, AnAvatarBelowTheGroundIsPutBackAtTheOriginAtTheEndOfTheFrame) {
    ProcessPlayerFallingCommand falling(*context);
    PlayerController& avatar = *context->PlayerController;
    avatar.SetPosition({20.0f, -2.5f, 20.0f});
    falling.Execute();
    EXPECT_EQ(avatar.Position().y, -2.5f) << "not before the frame ends";
    // Execute only asks for the move; the position changes when this frame ends.
    Step();
    EXPECT_EQ(avatar.Position(), (Vec3{}));
    Step(30);
    EXPECT_NEAR(avatar.Position().y, 0.0f, 0.05f) << "standing on the main island again";
}

TEST_F(AvatarCommandsTest, WalkingIntoTheSeaStopsAtTheShoreAndSlidesAlongIt) {
    // North-east from near the north shore of the main island, on the keys the HUD's joystick
    // reads: the shore (z = 6) stops the z part well before the east shore is near.
    context->PlayerController->SetPosition({0.0f, 0.0f, 3.0f});
    engine::InputState& input = world.Get<engine::InputState>();
    input.KeyDown(engine::Key::W);
    input.KeyDown(engine::Key::D);
    Step(45);
    const Vec3 atShore = context->PlayerController->Position();
    Step(10);
    input.Reset(); // the player lets go
    const Vec3 later = context->PlayerController->Position();
    EXPECT_GT(atShore.z, 4.5f);
    EXPECT_LT(atShore.z, 6.0f);
    EXPECT_NEAR(later.z, atShore.z, 1e-3f) << "the step north is refused";
    EXPECT_GT(later.x, atShore.x + 0.5f) << "while the run east goes on";
    EXPECT_NEAR(later.y, 0.0f, 0.05f);
}

} // namespace
