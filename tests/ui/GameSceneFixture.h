/*
 * Boots a small game scene for UI tests and offers helpers to step it, tap widgets and reach the
 * player's resources. SetUp points the platform at a private data directory, loads the scene,
 * swaps in the fake shared services and then runs one frame. That order matters: the directory
 * must be set before the scene loads, and the fakes must be in place before the first frame. A
 * derived fixture calls this SetUp first and can then use the context and UI pointers.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "avatar/VirtualCameraController.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "offers/FakeAdServices.h"
#include "ui/GameUI.h"
#include "ui/UIManager.h"
#include "world/ResourceKind.h"

// A game scene with the game's UI, whose shared context talks to a fake ad service and a recording
// analytics service. The first frame has run: the HUD is up.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 30;

    void SetUp() override {
        // The process id in the name keeps test processes that run side by side out of each
        // other's files. The removal clears what an earlier process with the same id may have
        // left.
        _dir = std::filesystem::temp_directory_path() / ("ti-ui-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        // The context is added last, when the UI and the tagged camera object already exist in the
        // world.
        world.RegisterScene("Game", [](engine::World& w) {
            CreateGameUI(w);
            engine::GameObject& camera = w.CreateObject("VirtualCamera");
            camera.SetTag("VirtualCamera");
            camera.AddComponent<VirtualCameraController>();
            w.CreateObject("Game").AddComponent<GameContext>();
        });
        world.LoadScene("Game");
        context = world.FindObjectOfType<GameContext>();
        ui = context->GetUIManager();
        ASSERT_NE(ui, nullptr);

        CrossContext& shared = context->SharedContext();
        _fakes.Install(shared);
        ads = _fakes.ads;
        analytics = _fakes.analytics;
        Frame();
    }
    void TearDown() override {
        // The world shuts down before its data directory is deleted, so nothing it writes while
        // closing is left behind.
        world.Shutdown();
        std::filesystem::remove_all(_dir);
    }

    // Input set by a test before this call is still there for the step to read; the input state
    // moves on to its next frame afterwards.
    void Frame() {
        world.Step(FrameSeconds);
        world.Get<engine::InputState>().BeginFrame();
    }
    engine::ui::Canvas& Canvas() { return *ui->Canvas(); }
    // Whether the canvas draws a padlock on the button: the mark of a button off for now.
    bool DrawsPadlockOn(const engine::ui::Button& button) {
        bool found = false;
        Canvas().ForEachVisibleWidget([&](const engine::ui::Widget& widget) {
            const auto* image = dynamic_cast<const engine::ui::Image*>(&widget);
            // Climbs from the image towards the root, starting at its parent, so the padlock may
            // sit at any depth below the button. For a widget that is no image the loop ends at
            // once.
            for (const engine::GameObject* up = widget.GetGameObject().Parent(); image && up;
                 up = up->Parent()) {
                found = found || (image->Sprite == "padlock" && up == &button.GetGameObject());
            }
        });
        return found;
    }
    // A tap in the middle of the widget, through the canvas' hit testing.
    void Click(const engine::ui::Widget& widget) {
        // The centre is read once, so press and release land on the same point even if the press
        // changes the layout.
        const Vec2 at = widget.Rect().Center();
        Canvas().Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Down, at});
        Canvas().Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Up, at});
    }
    IntReactiveProperty& Coins() { return context->PlayerModel->GetResource(ResourceKind::Coins).Amount; }
    IntReactiveProperty& Wood() { return context->PlayerModel->GetResource(ResourceKind::Wood).Amount; }

    engine::World world;
    // This pointer and the ones below are borrowed: SetUp fills them in, and the fixture does not
    // delete them.
    GameContext* context = nullptr;
    UIManager* ui = nullptr;
    FakeAdsManager* ads = nullptr;
    RecordingAnalyticsManager* analytics = nullptr;

private:
    std::filesystem::path _dir;
    FakeSharedServices _fakes;
};
