/*
 * Runs the shipped game without an audio device and tells what is heard by counting the mixer's
 * sources that play a given clip. The tests change models, open panels through their routers or
 * tap a widget, then count, in places after a further step. A sound counts until its clip runs
 * out, so counts are compared with an earlier one where the game may make the same sound itself.
 * Placement in the world is tested apart, as a plain calculation that needs no game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "audio/GameSoundIds.h"
#include "audio/GameSounds.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "models/GamePlayerModel.h"
#include "models/GameUpgradesModel.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/ShippedGame.h"
#include "scene/SyncResourcesWithSceneEntriesCommand.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsRouter.h"
#include "ui/UIManager.h"
#include "ui/UpgradeShopRouter.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

namespace {

namespace ids = GameSoundIds;

class GameSoundsTest : public ShippedGame {
protected:
    // The steps bring the game to Playing, which axe hits need to be heard. If the state is wrong,
    // the fatal assertion here keeps the test body from running.
    void SetUp() override {
        ShippedGame::SetUp();
        Step(10);
        ASSERT_EQ(context->State, GameState::Playing);
    }
    // Sources playing the clip now (the shipped game without a device keeps time, not samples).
    int Playing(std::string_view id) {
        const auto sources = world.Get<engine::AudioMixer>().Sources();
        return static_cast<int>(
            std::count_if(sources.begin(), sources.end(), [id](const engine::AudioSource* s) {
                // A source may hold no clip, so that is tested before its name is read.
                return s->IsPlaying() && s->Clip() && s->Clip()->Name() == id;
            }));
    }
    // Hits the tree in front of the spawn point down to `amount`, as the digging rule does.
    void ChopTreeTo(int amount) {
        // Runs the sync command directly instead of stepping the game, so several hits can fall
        // within one frame. The tree is marked dirty by hand, since setting its amount does not do
        // that here.
        ResourceModel& tree = *context->ResourcesModel->GetResource(ResourceKind::Tree, 2);
        tree.Amount = amount;
        tree.IsDirty = true;
        SyncResourcesWithSceneEntriesCommand(*context).Execute();
    }
    void Click(const engine::ui::Widget& widget) {
        engine::ui::Canvas& canvas = *context->GetUIManager()->Canvas();
        // Press and release land on the same spot, as in a tap. The spot comes from the widget's
        // rectangle, so the widget must be laid out already.
        const Vec2 at = widget.Rect().Center();
        canvas.Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Down, at});
        canvas.Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Up, at});
    }
};

TEST_F(GameSoundsTest, TheSeaAndTheMusicLoopFromTheStart) {
    EXPECT_EQ(Playing(ids::AmbientLoop), 1);
    EXPECT_EQ(Playing(ids::MusicLoop), 1);
    // Exactly one source each must remain: none would mean a loop ran out, two that it was started
    // again on top of itself.
    Step(30 * 40); // longer than either loop
    EXPECT_EQ(Playing(ids::AmbientLoop), 1);
    EXPECT_EQ(Playing(ids::MusicLoop), 1);
}

TEST_F(GameSoundsTest, AHitSoundsWhereTheTickIsFeltOnlyWhileTheGameIsPlayed) {
    const int full = context->ResourcesModel->GetResource(ResourceKind::Tree, 2)->TotalAmount.Value();
    // The avatar may be chopping by itself already: count what the hits here add.
    const int hits = Playing(ids::AxeHit);
    const int felled = Playing(ids::TreeEmptied);
    ChopTreeTo(full - 1);
    EXPECT_EQ(Playing(ids::AxeHit), hits + 1);
    EXPECT_EQ(Playing(ids::TreeEmptied), felled);
    ChopTreeTo(full - 2);
    EXPECT_EQ(Playing(ids::AxeHit), hits + 1) << "once a frame, however many hits";
    // A new frame lets the next hit sound again. The count is read anew after it, because the step
    // may end earlier sounds or let the avatar add a hit.
    Step();
    const int beforeLast = Playing(ids::AxeHit);
    ChopTreeTo(0);
    EXPECT_EQ(Playing(ids::AxeHit), beforeLast + 1);
    EXPECT_EQ(Playing(ids::TreeEmptied), felled + 1) << "the last hit fells the tree";

    const int afterFelling = Playing(ids::AxeHit);
    Step();
    context->SetIsPaused(true);
    const int whilePaused = Playing(ids::AxeHit);
    ChopTreeTo(full - 1);
    EXPECT_EQ(Playing(ids::AxeHit), whilePaused) << "a paused game is silent, as it gives no tick";
    EXPECT_LE(whilePaused, afterFelling);
}

TEST(GameSoundPlacement, AWorldSoundSitsWhereItHappensAndFadesWithDistance) {
    struct Case {
        Vec3 position;
        float gain;
        float pan;
    };
    // The listener stands away from the origin, so a placement that took the position itself
    // instead of the difference would fail.
    const Vec3 listener{10.0f, 0.0f, 10.0f};
    // Gain is full at 6 units, half at 18 and zero at 30. Pan follows the sideways offset along x:
    // 6 units give 0.5, 18 units along z give none, and far off to a side it stops at MaxPan. A
    // height of 3 changes neither.
    for (const Case c :
         {Case{{10, 0, 10}, 1.0f, 0.0f}, Case{{16, 0, 10}, 1.0f, 0.5f}, Case{{4, 0, 10}, 1.0f, -0.5f},
          Case{{10, 0, 28}, 0.5f, 0.0f}, Case{{10, 3, 10}, 1.0f, 0.0f},
          Case{{40, 0, 10}, 0.0f, GameSounds::MaxPan}, Case{{-40, 0, 10}, 0.0f, -GameSounds::MaxPan}}) {
        SCOPED_TRACE(testing::Message() << c.position.x << " " << c.position.y << " " << c.position.z);
        const GameSounds::Placement placement = GameSounds::PlaceRelativeTo(listener, c.position);
        EXPECT_NEAR(placement.gain, c.gain, 1e-5f);
        EXPECT_NEAR(placement.pan, c.pan, 1e-5f);
    }
}

TEST_F(GameSoundsTest, PanelsButtonsAndLevelUpsAreHeardInAnyState) {
    context->SettingsRouter->Navigate();
    ASSERT_EQ(context->State, GameState::Paused);
    EXPECT_EQ(Playing(ids::PanelOpen), 1);
    SettingsPanel& panel = *context->GetUIManager()->GetPanel<SettingsPanel>();
    Click(*panel.GetParts().vibrationButton);
    EXPECT_EQ(Playing(ids::ButtonClick), 1);
    // The game is still paused by the open panel, so this also shows that a level-up is not
    // silenced the way a hit is.
    context->PlayerModel->Level = context->PlayerModel->Level.Value() + 1;
    EXPECT_EQ(Playing(ids::LevelUp), 1);

    // Shown again at once (as the shop refreshes after a purchase): neither closing nor opening.
    context->SettingsRouter->Close();
    // Closing and opening again fall within one frame, and the step comes before the counts so
    // that a close sound held back until then would show. The single open sound is still that of
    // the first opening.
    context->SettingsRouter->Navigate();
    Step();
    EXPECT_EQ(Playing(ids::PanelClose), 0);
    EXPECT_EQ(Playing(ids::PanelOpen), 1);
    context->SettingsRouter->Close();
    Step();
    EXPECT_EQ(Playing(ids::PanelClose), 1);
}

TEST_F(GameSoundsTest, AnUpgradeIsHeardWhenItWentThroughAndNotWhenTheCoinsFellShort) {
    ResourceModel& coins = context->PlayerModel->GetResource(ResourceKind::Coins);
    const int level = context->UpgradesModel->GetUpgradeLevel(UpgradeKind::AxeForce);
    coins.Amount = 0;
    context->UpgradeShopRouter->Navigate();
    context->UpgradeShopRouter->BuyUpgradeCallback(UpgradeKind::AxeForce);
    // Makes sure the purchase was really refused, as silence would prove nothing otherwise.
    ASSERT_EQ(context->UpgradesModel->GetUpgradeLevel(UpgradeKind::AxeForce), level);
    EXPECT_EQ(Playing(ids::UpgradeBought), 0);

    coins.Amount = 1000000;
    context->UpgradeShopRouter->BuyUpgradeCallback(UpgradeKind::AxeForce);
    ASSERT_EQ(context->UpgradesModel->GetUpgradeLevel(UpgradeKind::AxeForce), level + 1);
    // Since the refused attempt left the count at 0, the one sound belongs to the purchase that
    // raised the level.
    EXPECT_EQ(Playing(ids::UpgradeBought), 1);
}

} // namespace
