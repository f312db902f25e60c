/*
 * Taps the settings panel's controls on the shipped game's canvas and checks that each choice
 * reaches the engine service behind it and the preference store. The fixture first steps the game
 * into play, since opening the panel pauses it, and looks the panel up afresh whenever its parts
 * are read. Resetting is followed through to a new game context, with the progress file watched on
 * the way. The model tests at the end need no scene: they load settings from a store and check
 * which stored values are accepted and which fall back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/HapticFeedbackCommand.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Haptics.h"
#include "engine/fx/Motion.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "models/GamePlayerModel.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/SaveGameProgressCommand.h"
#include "scene/EnvironmentSceneEntriesGroup.h"
#include "scene/ShippedGame.h"
#include "settings/GameSettingsModel.h"
#include "ui/GameHUDPanel.h"
#include "ui/OfferPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsRouter.h"
#include "ui/UIManager.h"

namespace {

class SettingsPanelTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Step(10);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a game
        // that has not started.
        ASSERT_EQ(context->State, GameState::Playing);
    }
    UIManager& Ui() { return *context->GetUIManager(); }
    // Down and Up share one pointer id and one point, which makes a tap. It goes in through the
    // canvas by position, as a finger's would, not straight to the widget.
    void Press(Vec2 at) {
        Ui().Canvas()->Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Down, at});
        Ui().Canvas()->Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Up, at});
    }
    void Click(const engine::ui::Widget& widget) { Press(widget.Rect().Center()); }
    // Opens the settings as a player does, through the HUD's gear.
    SettingsPanel& OpenSettings() {
        Click(*Ui().GetPanel<GameHUDPanel>()->GetParts().settingsButton);
        SettingsPanel* panel = Ui().GetPanel<SettingsPanel>();
        EXPECT_TRUE(panel && panel->GetGameObject().IsActiveSelf());
        return *panel;
    }
    const SettingsPanel::Parts& Parts() { return Ui().GetPanel<SettingsPanel>()->GetParts(); }
    engine::PreferenceStore& Preferences() { return world.Get<engine::Platform>().Preferences(); }
    // Touches a volume slider at `share` of its width.
    void Slide(const engine::ui::Slider& slider, float share) {
        // The tap lands at mid height. On a slider 200 wide starting at x 100, a share of 0.25
        // gives 100 + 200 * 0.25 = 150.
        const engine::ui::ScreenRect rect = slider.Rect();
        Press({rect.x + rect.width * share, rect.y + rect.height * 0.5f});
    }
    static std::string Label(const engine::ui::Button& button) {
        return std::string(button.GetGameObject().GetComponentInChildren<engine::ui::Text>()->PlainText());
    }
};

TEST_F(SettingsPanelTest, TheGearOpensTheSettingsWithTheGamePausedAndClosingResumesIt) {
    OpenSettings();
    EXPECT_EQ(context->State, GameState::Paused);
    Click(*Parts().closeButton);
    EXPECT_FALSE(Ui().GetPanel<SettingsPanel>()->GetGameObject().IsActiveSelf());
    EXPECT_EQ(context->State, GameState::Playing);

    // Opened over a game another screen paused, it leaves that pause alone.
    context->SetIsPaused(true);
    context->SettingsRouter->Navigate();
    context->SettingsRouter->Close();
    EXPECT_EQ(context->State, GameState::Paused);
}

TEST_F(SettingsPanelTest, EveryControlTakesEffectAtOnceAndIsKept) {
    OpenSettings();
    engine::AudioMixer& mixer = world.Get<engine::AudioMixer>();
    // Volumes are stored as whole percents: a tap at 0.25 of the width writes 25. The mixer checks
    // allow 0.01 for where the tap falls.
    Slide(*Parts().soundSlider, 0.25f);
    Slide(*Parts().musicSlider, 0.6f);
    EXPECT_NEAR(mixer.EffectsVolume, 0.25f, 0.01f);
    EXPECT_NEAR(mixer.MusicVolume, 0.6f, 0.01f);
    EXPECT_EQ(Preferences().GetInt(GameSettingsModel::SoundVolumeKey), 25);
    EXPECT_EQ(Preferences().GetInt(GameSettingsModel::MusicVolumeKey), 60);

    Click(*Parts().vibrationButton);
    EXPECT_FALSE(world.Get<engine::Haptics>().AllowedByPlayer);
    EXPECT_EQ(Label(*Parts().vibrationButton), "OFF");
    EXPECT_EQ(Preferences().GetInt(GameSettingsModel::VibrationKey), 0);
    // The open settings hold the game paused. It is set to Playing for this check so that the
    // pause cannot be what keeps the pulse count still, and is put back afterwards.
    context->State = GameState::Playing;
    const int pulses = world.Get<engine::Haptics>().Headless().SelectionCount();
    context->HapticFeedbackCommand->Execute();
    EXPECT_EQ(world.Get<engine::Haptics>().Headless().SelectionCount(), pulses) << "vibration is off";
    context->State = GameState::Paused;

    LightSceneEntry& light = *context->EnvironmentSceneEntriesGroup->GetLightSceneEntry();
    // One tap on a quality button: its index, whether the light then casts dynamic shadows, and
    // whether the choice leaves a key in the store. AUTO leaves none, so a missing key is how it
    // is kept.
    struct Choice {
        std::size_t button;
        bool shadows;
        bool stored;
    };
    // LOW, MED, HIGH, AUTO; the shipped machine's measured tier is below High.
    for (const Choice c : {Choice{2, true, true}, Choice{0, false, true}, Choice{1, false, true},
                           Choice{2, true, true}, Choice{3, false, false}}) {
        SCOPED_TRACE(c.button);
        Click(*Parts().qualityButtons[c.button]);
        EXPECT_EQ(light.IsDynamicShadowsEnabled(), c.shadows);
        EXPECT_EQ(Preferences().HasKey(GameSettingsModel::QualityKey), c.stored);
        EXPECT_EQ(Parts().qualityButtons[c.button]->GetColor(), Parts().onColor);
    }

    Click(*Parts().fullscreenButton);
    EXPECT_TRUE(world.Get<engine::Display>().IsFullscreen());
    EXPECT_EQ(Label(*Parts().fullscreenButton), "ON");
    EXPECT_EQ(Preferences().GetInt(GameSettingsModel::FullscreenKey), 1);

    // The largest UI scale reaches the canvas the window lays out, and back.
    Click(*Parts().uiScaleButtons[3]);
    EXPECT_FLOAT_EQ(Ui().Canvas()->UiScale(), 1.5f);
    // The scale is stored in percents too, so 1.5 is kept as 150.
    EXPECT_EQ(Preferences().GetInt(GameSettingsModel::UiScaleKey), 150);
    EXPECT_EQ(Parts().uiScaleButtons[3]->GetColor(), Parts().onColor);
    EXPECT_EQ(Parts().uiScaleButtons[0]->GetColor(), Parts().offColor);
    // This leaves 125 as the last choice, which the reread at the end must find instead of 150.
    Click(*Parts().uiScaleButtons[2]);
    EXPECT_FLOAT_EQ(Ui().Canvas()->UiScale(), 1.25f);

    EXPECT_FALSE(world.Get<engine::Motion>().Reduced);
    Click(*Parts().reducedMotionButton);
    EXPECT_TRUE(world.Get<engine::Motion>().Reduced);
    EXPECT_EQ(Label(*Parts().reducedMotionButton), "ON");
    EXPECT_EQ(Preferences().GetInt(GameSettingsModel::ReducedMotionKey), 1);

    // Kept on disk: a new store on the same file reads them back.
    Click(*Parts().closeButton);
    engine::PreferenceStore reread(world.Get<engine::Platform>().DataDirectory() / "preferences.txt");
    GameSettingsModel stored;
    stored.Load(reread);
    // The tolerance is tighter than for the mixer because the value comes from the stored 25, not
    // from the tap's position.
    EXPECT_NEAR(stored.SoundVolume.Value(), 0.25f, 1e-6f);
    EXPECT_FALSE(stored.Vibration.Value());
    // Read from a file without a quality key, since AUTO was tapped last.
    EXPECT_EQ(stored.Quality.Value(), QualityChoice::Auto);
    EXPECT_TRUE(stored.Fullscreen.Value());
    EXPECT_EQ(stored.UiScale.Value(), 125);
    EXPECT_TRUE(stored.ReducedMotion.Value());
}

TEST_F(SettingsPanelTest, ResettingAsksFirstThenStartsTheGameOverAndKeepsTheSettings) {
    context->PlayerModel->CollectResource(ResourceKind::Wood, 40);
    // The file has to exist before the reset, or its absence afterwards would prove nothing.
    context->SaveGameProgressCommand->Execute();
    const std::filesystem::path progress = context->GameProgressSerializationService->FilePath();
    ASSERT_TRUE(std::filesystem::exists(progress));
    OpenSettings();
    // Moves the volume off its default of 1, so the check after the reset can tell a kept setting
    // from a fresh one.
    Slide(*Parts().soundSlider, 0.5f);

    // The first tap only asks. Declining hides the question and leaves the file, and the reset
    // must then be asked for again.
    Click(*Parts().resetButton);
    ASSERT_TRUE(Ui().GetPanel<SettingsPanel>()->IsConfirmationShown());
    Click(*Parts().keepProgressButton);
    EXPECT_FALSE(Ui().GetPanel<SettingsPanel>()->IsConfirmationShown());
    EXPECT_TRUE(std::filesystem::exists(progress));

    Click(*Parts().resetButton);
    Click(*Parts().confirmResetButton);
    // Checked before any further step, so the file must go with the tap itself and not with the
    // scene change.
    EXPECT_FALSE(std::filesystem::exists(progress));
    // Through the loading screen to a new game; the old one saved nothing on its way out.
    Step(30 * 4);
    GameContext* fresh = world.FindObjectOfType<GameContext>();
    ASSERT_NE(fresh, nullptr);
    // The fixture's pointer still holds the old context's address here; it is compared, not
    // followed.
    ASSERT_NE(fresh, context);
    EXPECT_EQ(fresh->State, GameState::Playing);
    EXPECT_EQ(fresh->PlayerModel->GetResource(ResourceKind::Wood).Amount.Value(), 0);
    EXPECT_NEAR(world.Get<engine::AudioMixer>().EffectsVolume, 0.5f, 0.01f);
    // Hands the new context to the fixture, so anything that uses the pointer after this reaches
    // the game now running.
    context = fresh;
}

TEST(GameSettingsModelTest, DamagedOrMissingValuesFallBackToTheDefaults) {
    struct Case {
        const char* key;
        int value;
    };
    // Each row damages one key and leaves the others missing, yet all three settings are checked,
    // so both ways to a default are covered at once. 101 and -1 lie just outside the volume's
    // range of 0 to 100.
    for (const Case c : {Case{"SoundVolume", 150}, Case{"SoundVolume", -1}, Case{"QualityOverride", 7},
                         Case{"QualityOverride", -1}, Case{"MusicVolume", 101}}) {
        SCOPED_TRACE(testing::Message() << c.key << "=" << c.value);
        engine::PreferenceStore preferences;
        preferences.SetInt(c.key, c.value);
        GameSettingsModel settings;
        settings.Load(preferences);
        EXPECT_FLOAT_EQ(settings.SoundVolume.Value(), 1.0f);
        EXPECT_FLOAT_EQ(settings.MusicVolume.Value(), 1.0f);
        EXPECT_EQ(settings.Quality.Value(), QualityChoice::Auto);
    }
    engine::PreferenceStore preferences;
    // Zero is a legal value for both keys, silence and LOW, and must not be taken for a missing
    // one.
    preferences.SetInt("MusicVolume", 0);
    preferences.SetInt("QualityOverride", 0);
    GameSettingsModel settings;
    settings.Load(preferences);
    EXPECT_FLOAT_EQ(settings.MusicVolume.Value(), 0.0f);
    EXPECT_EQ(settings.Quality.Value(), QualityChoice::Low);
    // A file from before the UI scale and reduced motion reads as the game was then.
    EXPECT_EQ(settings.UiScale.Value(), 100);
    EXPECT_FALSE(settings.ReducedMotion.Value());
}

TEST(GameSettingsModelTest, AUiScaleReadsAsTheNearestStepAndAnyOtherValueAsFullSize) {
    struct Case {
        const char* stored;
        int percent;
    };
    // Within 100 to 150 the nearest step wins: 130 is 5 from 125 and 20 from 150, so it reads as
    // 125. Outside that range nothing is rounded: 151 gives 100, not 150. A value marked as a
    // string or one that is no whole number also gives 100.
    for (const Case c :
         {Case{"i:150", 150}, Case{"i:110", 110}, Case{"i:130", 125}, Case{"i:104", 100}, Case{"i:99", 100},
          Case{"i:151", 100}, Case{"i:-125", 100}, Case{"s:150", 100}, Case{"i:1.5", 100}}) {
        SCOPED_TRACE(c.stored);
        const std::filesystem::path file =
            std::filesystem::path(testing::TempDir()) / "ui_scale_preferences.txt";
        {
            // The inner scope closes the stream, so the text is on disk before the store opens the
            // file.
            std::ofstream out(file);
            out << "UiScale=" << c.stored << "\nReducedMotion=i:1\n";
        }
        engine::PreferenceStore preferences(file);
        GameSettingsModel settings;
        settings.Load(preferences);
        EXPECT_EQ(settings.UiScale.Value(), c.percent);
        // A bad scale on the first line must not cost the setting on the line after it.
        EXPECT_TRUE(settings.ReducedMotion.Value());
        std::filesystem::remove(file);
    }
}

} // namespace
