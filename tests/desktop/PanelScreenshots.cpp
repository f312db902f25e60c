// Not a test: a tour of the panels drawn in a real window, one picture each, for looking at their
// layout at a window size. tools/ui_screenshots.sh runs it (it is disabled in the suite):
//   TIMBER_SHOTS_DIR=DIR TIMBER_SHOTS_SIZE=1280x720 desktop_tests
//       --gtest_also_run_disabled_tests --gtest_filter=PanelScreenshots.*
// TIMBER_SHOTS_UI_SCALE=150 takes the tour at that UI scale (in percent), named so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "assembly/GameSceneLoader.h"
#include "avatar/PlayerController.h"
#include "desktop/DesktopApp.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameTutorialModel.h"
#include "settings/ApplyGameSettingsCommand.h"
#include "settings/GameSettingsModel.h"
#include "ui/OfferPanel.h"
#include "ui/OfferRouter.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsRouter.h"
#include "ui/UIManager.h"
#include "ui/UpgradeShopRouter.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/ResourceKind.h"

namespace {

namespace fs = std::filesystem;

TEST(PanelScreenshots, DISABLED_TourOfThePanels) {
    const char* out = std::getenv("TIMBER_SHOTS_DIR");
    const char* size = std::getenv("TIMBER_SHOTS_SIZE");
    ASSERT_NE(out, nullptr) << "TIMBER_SHOTS_DIR names the folder of the pictures";
    const std::string sizeText = size ? size : "1280x720";
    const int width = std::stoi(sizeText.substr(0, sizeText.find('x')));
    const int height = std::stoi(sizeText.substr(sizeText.find('x') + 1));
    const char* uiScale = std::getenv("TIMBER_SHOTS_UI_SCALE");
    const std::string named = sizeText + (uiScale ? std::string("_at_") + uiScale : std::string());

    const fs::path data = fs::temp_directory_path() / ("ti-shots-" + std::to_string(::getpid()));
    fs::remove_all(data);
    engine::World world;
    world.Get<engine::Platform>().SetDataDirectory(data);
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    world.Get<engine::Platform>().SetContentDirectory(content ? content : TIMBER_SOURCE_CONTENT_DIR);
    GameSceneLoader::RegisterScenes(world);
    world.LoadScene(GameSceneLoader::GameSceneName);
    GameContext* context = world.FindObjectOfType<GameContext>();
    ASSERT_NE(context, nullptr);

    // What to do at which frame; a step named with a picture takes it a few frames later, once
    // the panel has settled.
    struct Step {
        std::function<void()> act;
        std::string picture;
    };
    auto dismissOffers = [context] {
        for (auto& offer : context->OffersModel->Offers) {
            offer->State = OfferState::Disposed;
        }
        context->OffersModel->CleanUpDisposedOffers();
        context->OfferRouter->Close();
        context->SetIsPaused(false);
    };
    // The chips of the keys and of a gamepad's buttons, after a key or a pad button, and gone again
    // after a touch (one that lands on nothing).
    engine::InputState& input = world.Get<engine::InputState>();
    auto keys = [&input] {
        input.KeyDown(engine::Key::W);
        input.KeyUp(engine::Key::W);
    };
    auto pad = [&input] {
        input.SetGamepadButton(engine::GamepadButton::North, true);
        input.SetGamepadButton(engine::GamepadButton::North, false);
    };
    auto touch = [&input, width] {
        const Vec2 nowhere{static_cast<float>(width) * 0.5f, 4.0f};
        input.PointerDown(0, nowhere, engine::PointerKind::Touch);
        input.PointerUp(0, nowhere);
    };
    auto withPrompts = [&](std::vector<Step>& list, const std::string& name) {
        list.push_back({keys, name + "_keys"});
        list.push_back({pad, name + "_pad"});
        list.push_back({touch, ""});
    };
    std::vector<Step> steps;
    steps.push_back({[] {}, "hud"});
    withPrompts(steps, "hud");
    // Enough wood for the sign by the spawn: its cost carries a tick.
    steps.push_back(
        {[context] { context->PlayerModel->GetResource(ResourceKind::Wood).Amount = 25; }, "sign_payable"});
    steps.push_back({[context] { context->PlayerModel->GetResource(ResourceKind::Wood).Amount = 0; }, ""});
    // The avatar walked north-east with a timed axe: the exchange shop's sign slides up under the
    // HUD's timer and counters.
    const Vec3 walks[] = {{2.5f, 0.0f, -2.5f}, {3.0f, 0.0f, -3.0f}, {4.0f, 0.0f, -3.5f}};
    for (int i = 0; i < 3; ++i) {
        steps.push_back({[context, at = walks[i]] {
                             context->PlayerModel->ActiveDigToolTimeLeft = 45;
                             context->PlayerController->Teleport(at);
                         },
                         "sign_under_hud_" + std::to_string(i)});
    }
    // Across the island from the tutorial's first tree: the pointer at the edge shows the way.
    steps.push_back({[context] {
                         if (!context->TutorialModel->LiveArrows().empty()) {
                             const Vec3 tree = context->TutorialModel->LiveArrows().front()->Position;
                             context->PlayerController->Teleport({-tree.x, 0.0f, -tree.z});
                         }
                     },
                     "tutorial_pointer"});
    // The exchange shop opened: its sign's rate, then at its front with too little wood.
    auto exchangeShop = [context]() -> BuildingModel* {
        for (BuildingModel* building : context->BuildingsModel->GetBuildings()) {
            if (building->Kind == BuildingKind::ExchangeShop) {
                return building;
            }
        }
        return nullptr;
    };
    steps.push_back({[context, exchangeShop] {
                         if (BuildingModel* shop = exchangeShop()) {
                             for (const auto& cost : shop->Costs) {
                                 cost->Amount.SetValue(cost->TotalAmount.Value());
                             }
                             context->OpenBuildingCommand->Kind = shop->Kind;
                             context->OpenBuildingCommand->Id = shop->Id;
                             context->OpenBuildingCommand->IsAddExperience = false;
                             context->OpenBuildingCommand->Execute();
                             context->PlayerModel->ActiveDigToolTimeLeft = 0;
                             context->PlayerController->Teleport(shop->Position - shop->Forward * 3.5f +
                                                                 Vec3{1.5f, 0.0f, 0.0f});
                         }
                     },
                     "exchange_rate"});
    steps.push_back({[context, exchangeShop] {
                         if (BuildingModel* shop = exchangeShop()) {
                             context->PlayerModel->GetResource(ResourceKind::Wood).Amount = 3;
                             context->PlayerController->Teleport(shop->Position - shop->Forward * 2.0f);
                             context->PlayerController->SetForward(shop->Forward);
                         }
                     },
                     "exchange_missing_wood"});
    steps.push_back({[context] {
                         context->SawmillsModel->AccumulateResource(100.0f, 1);
                         context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 200;
                         context->UpgradeShopRouter->Navigate();
                     },
                     "shop"});
    withPrompts(steps, "shop");
    steps.push_back({[context] { context->UpgradeShopRouter->Close(); }, ""});
    // Too few coins for two of the rows: their buy buttons carry the padlock.
    steps.push_back({[context] {
                         context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 45;
                         context->UpgradeShopRouter->Navigate();
                     },
                     "shop_locked"});
    steps.push_back({[context] { context->UpgradeShopRouter->Close(); }, ""});
    const char* offerNames[] = {"long_axe", "golden_axe", "chest", "welcome_back", "exchange_rate"};
    for (int kind = 0; kind < 5; ++kind) {
        steps.push_back({[context, kind] { context->OffersModel->AddOffer(static_cast<OfferKind>(kind), 1); },
                         std::string("offer_") + offerNames[kind]});
        if (kind == 2) {
            withPrompts(steps, std::string("offer_") + offerNames[kind]);
            // No video to show: the accept button is off and carries the padlock.
            steps.push_back({[context] {
                                 context->GetUIManager()->GetPanel<OfferPanel>()->SetIsAcceptInteractable(
                                     false);
                             },
                             "offer_no_video"});
        }
        steps.push_back({dismissOffers, ""});
    }
    steps.push_back({[context] { context->SettingsRouter->Navigate(); }, "settings"});
    withPrompts(steps, "settings");
    steps.push_back(
        {[context] {
             context->GetUIManager()->GetPanel<SettingsPanel>()->GetParts().resetButton->Clicked.Raise();
         },
         "settings_confirm"});
    steps.push_back({[context] { context->SettingsRouter->Close(); }, ""});

    // The game's start (the loading screen, the first offers' wait for a video) is over by then.
    constexpr long FirstStep = 330, StepFrames = 30, ShotDelay = 24;
    long frame = 0;
    engine::DesktopApp* app = nullptr;
    engine::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.frameLimit = FirstStep + StepFrames * static_cast<long>(steps.size()) + 5;
    options.beforeFrame = [&] {
        ++frame;
        if (frame < FirstStep) {
            return;
        }
        if (frame == FirstStep && uiScale) {
            context->SettingsModel->UiScale.SetValue(std::stoi(uiScale));
            context->ApplyGameSettingsCommand->Execute();
        }
        const long index = (frame - FirstStep) / StepFrames, within = (frame - FirstStep) % StepFrames;
        if (index >= static_cast<long>(steps.size())) {
            return;
        }
        const Step& step = steps[static_cast<std::size_t>(index)];
        if (within == 0) {
            step.act();
        } else if (within == ShotDelay && !step.picture.empty()) {
            app->RequestScreenshot(fs::path(out) / (step.picture + "_" + named + ".png"));
        }
    };
    engine::DesktopApp desktop(world, options);
    app = &desktop;
    std::string error;
    ASSERT_TRUE(desktop.Open(error)) << error;
    desktop.Run();
    world.Shutdown();
    fs::remove_all(data);
    for (const Step& step : steps) {
        if (!step.picture.empty()) {
            EXPECT_TRUE(fs::exists(fs::path(out) / (step.picture + "_" + named + ".png"))) << step.picture;
        }
    }
}

} // namespace
