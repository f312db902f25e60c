/*
 * Checks the HUD against the live player and tutorial models in a running scene. The fixture's
 * first frame opens the HUD, and SetUp runs one more so that the HUD's own start step is done.
 * From there data flows both ways: writes to reactive properties show up in the labels through
 * callbacks, while the joystick's state goes into the player model once per frame. Tests of the
 * first kind can therefore read a label right after a write, and those of the second need a Frame
 * in between.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "ui/GameHUDPanel.h"
#include "ui/GameHUDRouter.h"

namespace {

class GameHUDTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        hud = ui->GetPanel<GameHUDPanel>();
        ASSERT_NE(hud, nullptr) << "the start step opens the HUD";
        Frame(); // the HUD's own start step
    }
    const GameHUDPanel::Parts& Parts() const { return hud->GetParts(); }
    // Looks up a child by its path below the panel. Neither the child nor its Text is checked for
    // null, so a renamed object crashes the test instead of failing an expectation.
    std::string TextOf(const engine::GameObject& panel, const char* path) {
        return panel.Find(path)->GetComponent<engine::ui::Text>()->String();
    }
    // The offset is measured from the joystick's centre. The pointer id is 0 here and in
    // ReleaseJoystick, which makes the two calls one touch.
    void PressJoystick(Vec2 offset) {
        const Vec2 at = Parts().joystick->Rect().Center() + offset;
        Canvas().Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Down, at});
    }
    void ReleaseJoystick() {
        Canvas().Dispatch(
            {0, engine::PointerKind::Touch, engine::PointerPhase::Up, Parts().joystick->Rect().Center()});
    }

    GameHUDPanel* hud = nullptr;
};

TEST_F(GameHUDTest, CountersFollowTheLiveValuesAndTheAdTestBlockStaysHidden) {
    EXPECT_TRUE(hud->IsActiveAndEnabled());
    GamePlayerModel& player = *context->PlayerModel;
    player.Level = 3;
    player.MaxExperience = 160;
    player.Experience = 40;
    // No Frame follows these writes, so the checks below hold only if the labels update inside the
    // write itself.
    Coins() = 120;
    Wood() = 35;

    engine::GameObject& experience = Parts().experiencePanel->GetGameObject();
    EXPECT_EQ(TextOf(experience, "Level"), "3");
    EXPECT_EQ(TextOf(experience, "ExperienceText"), "40/160");
    // The bar shows the share of the level reached: 40 / 160 = 0.25.
    EXPECT_FLOAT_EQ(experience.Find("Progress")->GetComponent<engine::ui::Slider>()->Value(), 0.25f);
    EXPECT_EQ(TextOf(Parts().coinsPanel->GetGameObject(), "Amount"), "120");
    EXPECT_EQ(TextOf(Parts().woodPanel->GetGameObject(), "Amount"), "35");

    EXPECT_FALSE(Parts().adsTest->IsActiveSelf());
    EXPECT_FALSE(Parts().fpsText->GetGameObject().IsActiveSelf());
}

TEST_F(GameHUDTest, ANewCounterValuePunchesOnceAndARepeatedValueDoesNothing) {
    Wood() = 10;
    Wood() = 11;
    // A copy of the handle, kept so that the running punch can still be compared and queried after
    // a newer one replaces it.
    const engine::Tween punch = Parts().woodPanel->Animation();
    EXPECT_TRUE(punch.IsActive());
    Wood() = 11;
    EXPECT_TRUE(Parts().woodPanel->Animation() == punch) << "no new punch for the same value";
    Wood() = 12;
    EXPECT_FALSE(Parts().woodPanel->Animation() == punch);
    EXPECT_FALSE(punch.IsActive()) << "the running punch was completed first";
}

TEST_F(GameHUDTest, TheTimedAxeCountdownShowsMinutesAndSecondsAndHidesAtZero) {
    engine::GameObject& tool = Parts().toolSubPanel->GetGameObject();
    EXPECT_FALSE(tool.IsActiveSelf()) << "no timed axe at the start";
    context->PlayerModel->ActiveDigToolTimeLeft = 61;
    EXPECT_TRUE(tool.IsActiveSelf());
    // 61 seconds are 1 minute and 1 second, and the seconds are not padded with a zero.
    EXPECT_EQ(TextOf(tool, "Timer"), "1:1");
    context->PlayerModel->ActiveDigToolTimeLeft = 0;
    EXPECT_FALSE(tool.IsActiveSelf());
    EXPECT_EQ(TextOf(tool, "Timer"), "0");

    // Whole hours are dropped: 3600 leaves 0, and 3725 leaves 125, which is 2 minutes and 5
    // seconds. Below one minute the text has no colon, so 59 gives "59" while 60 gives "1:0".
    const std::pair<int, const char*> cases[] = {
        {125, "2:5"}, {59, "59"}, {3600, "0"}, {3725, "2:5"}, {60, "1:0"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ToolSubPanel::FormatTime(seconds), text) << seconds;
    }
}

TEST_F(GameHUDTest, TheFirstPressOfTheJoystickTurnsTheTutorialHighlightOffOnce) {
    BoolReactiveProperty& highlight = context->TutorialModel->IsHighlightJoystick;
    int writes = 0;
    auto count = [&](bool) {
        ++writes;
    };
    // The delegate refers to the local lambda by its address, so the lambda has to live as long as
    // the subscription.
    highlight.Subscribe(engine::Delegate<void(bool)>::FromCallable(&count));
    highlight = true;
    EXPECT_TRUE(Parts().fakeJoystickHighlight->IsActiveSelf());
    EXPECT_TRUE(Parts().fakeJoystick->IsActiveSelf());

    PressJoystick({0, 0});
    Frame();
    EXPECT_FALSE(highlight.Value());
    EXPECT_FALSE(Parts().fakeJoystickHighlight->IsActiveSelf());
    EXPECT_FALSE(Parts().fakeJoystick->IsActiveSelf())
        << "the fake joystick hides while the real one is held";
    // The two writes are the test's own true and the false caused by the press; subscribing adds
    // no call of its own.
    EXPECT_EQ(writes, 2);

    Frame();
    ReleaseJoystick();
    Frame();
    EXPECT_TRUE(Parts().fakeJoystick->IsActiveSelf()) << "shown again the frame after the release";
    PressJoystick({0, 0});
    Frame();
    EXPECT_EQ(writes, 2) << "later presses write nothing";
    // The property outlives this function, so the delegate to the local lambda has to go before
    // the lambda does. A delegate built from the same address identifies the subscription.
    highlight.Unsubscribe(engine::Delegate<void(bool)>::FromCallable(&count));
}

TEST_F(GameHUDTest, TheJoystickSteersThePlayerEveryFramePressedOrNot) {
    // Half the joystick's width is its full throw, so an offset of half that throw has to arrive
    // as 0.5.
    const float throw_ = Parts().joystick->Rect().width * 0.5f;
    PressJoystick({throw_ * 0.5f, 0});
    Frame();
    EXPECT_NEAR(context->PlayerModel->Input.x, 0.5f, 1e-4f);
    EXPECT_NEAR(context->PlayerModel->Input.y, 0.0f, 1e-4f);

    ReleaseJoystick();
    // A value the joystick cannot produce: if an idle frame sent nothing, the nines would still be
    // there.
    context->PlayerModel->Input = {9, 9};
    Frame();
    EXPECT_EQ(context->PlayerModel->Input, (Vec2{0, 0})) << "the idle joystick is sent too";

    world.Get<engine::InputState>().KeyDown(engine::Key::W);
    Frame();
    EXPECT_EQ(context->PlayerModel->Input, (Vec2{0, 1})) << "the keyboard drives it on a desktop";
}

TEST_F(GameHUDTest, ClosingUnsubscribesEveryCallbackAndShowingAgainReusesThePanel) {
    IntReactiveProperty& level = context->PlayerModel->Level;
    // Other parts may listen to the level too, so the test compares against this count instead of
    // a fixed number. The HUD accounts for exactly one listener.
    const std::size_t listeners = level.ListenerCount();
    context->GameHUDRouter->Close();
    EXPECT_FALSE(hud->GetGameObject().IsActiveSelf());
    EXPECT_EQ(level.ListenerCount(), listeners - 1);
    EXPECT_EQ(context->TutorialModel->IsHighlightJoystick.ListenerCount(), 0u);

    context->GameHUDRouter->Navigate();
    EXPECT_EQ(ui->GetPanel<GameHUDPanel>(), hud);
    EXPECT_EQ(level.ListenerCount(), listeners);
}

} // namespace
