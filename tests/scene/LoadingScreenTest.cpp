/*
 * Checks the loading screen without the game behind it: its texts, their contrast and its progress
 * bar. The fixture loads just the loading scene into a bare world and finds its canvas, slider and
 * progress component. The tests then set the navigator's progress, step the world by hand and read
 * what the widgets show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assembly/GameSceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "loop/SceneNavigator.h"
#include "scene/LoadingScreen.h"

namespace {

using engine::ui::Widget;

// The relative luminance of a colour and the contrast of two, as accessibility guides rate text.
float Luminance(engine::Color c) {
    // Undoes the display curve first, since brightness adds up only in linear light. Components
    // run from 0 to 1, and the weights sum to 1, so white gives 1 and black 0.
    const auto linear = [](float v) {
        return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black and white give 1.05 / 0.05 = 21, and the added 0.05 keeps black from dividing by
// zero.
float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSceneLoader::RegisterScenes(world, "unused.xml");
        world.LoadScene(GameSceneLoader::LoadingSceneName);
        canvas = world.FindObjectOfType<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr) << "the loading screen is a canvas like the panels";
        // The contrast test compares widget rectangles, so the canvas gets a fixed size to lay
        // them out in.
        canvas->SetScreenSize({1280, 720});
        bar = world.FindObjectOfType<engine::ui::Slider>();
        progress = world.FindObjectOfType<LoadingProgressBar>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(progress, nullptr);
    }
    // What the player reads, in drawing order.
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        canvas->ForEachVisibleWidget([&](const Widget& w) {
            if (const auto* text = dynamic_cast<const engine::ui::Text*>(&w)) {
                texts.push_back(text->PlainText());
            }
        });
        return texts;
    }

    engine::World world;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Slider* bar = nullptr;
    LoadingProgressBar* progress = nullptr;
};

TEST_F(LoadingScreenTest, ShowsTheGamesNameAndEveryTextStandsOutFromWhatLiesBehindIt) {
    world.Step(0.1f);
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Timber Isles"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading... 0%"), texts.end());

    // Behind a text lies the last picture drawn before it that covers the text's middle.
    std::vector<const Widget*> drawn;
    canvas->ForEachVisibleWidget([&](const Widget& w) { drawn.push_back(&w); });
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto* text = dynamic_cast<const engine::ui::Text*>(drawn[i]);
        if (!text) {
            continue;
        }
        const engine::ui::Image* behind = nullptr;
        for (std::size_t j = 0; j < i; ++j) {
            const auto* image = dynamic_cast<const engine::ui::Image*>(drawn[j]);
            // Only images without a sprite count, as their colour is what the player sees; a
            // picture brings colours of its own. There is no break, so a later match replaces an
            // earlier one and the topmost wins.
            if (image && image->Sprite.empty() && image->Rect().Contains(text->Rect().Center())) {
                behind = image;
            }
        }
        ASSERT_NE(behind, nullptr) << text->PlainText() << " lies on the bare sky";
        // White text, for example, needs a background luminance of at most 0.30: 1.05 / 0.35 = 3.
        EXPECT_GE(Contrast(text->GetColor(), behind->GetColor()), 3.0f) << text->PlainText();
    }
}

TEST_F(LoadingScreenTest, TheBarRunsTowardsEachStepOfTheProgressAndStartsAgainWithANewLoad) {
    SceneNavigator& navigator = SceneNavigator::SharedInstance(world);
    navigator.Progress = 0.0f;
    world.Step(0.1f);
    EXPECT_EQ(bar->Value(), 0.0f);

    navigator.Progress = 0.6f;
    world.Step(0.1f);
    // One step of 0.1 seconds moves the bar by a tenth of its speed per second, however far the
    // progress has jumped.
    EXPECT_NEAR(bar->Value(), LoadingProgressBar::Speed * 0.1f, 1e-5f) << "no jump to the step";
    // With the step above this makes 2.1 seconds, enough for the bar to reach 0.6 and show whether
    // it stops there.
    for (int frame = 0; frame < 20; ++frame) {
        world.Step(0.1f);
    }
    EXPECT_FLOAT_EQ(bar->Value(), 0.6f) << "and no running past it";
    const std::vector<std::string> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading... 60%"), texts.end());

    navigator.Progress = 0.0f;
    // Falling back is not eased like rising: one step takes the bar from 0.6 to 0.
    world.Step(0.1f);
    EXPECT_EQ(bar->Value(), 0.0f) << "a new navigation starts from the left";
}

} // namespace
