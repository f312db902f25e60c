/*
 * Plays a purchase and two offers through a desktop window, with key presses pushed into SDL's
 * event queue as the only player input. A script maps frame numbers to steps, and the hook that
 * runs before a frame looks up its number and runs the step found there. Steps open panels
 * directly through the game context, while buying, closing and answering are left to the keys. The
 * callbacks and steps leave counts and flags behind, which are checked once the run has ended.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "assembly/GameSceneLoader.h"
#include "desktop/DesktopApp.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameUpgradesModel.h"
#include "scene/ShippedGame.h"
#include "ui/OfferPanel.h"
#include "ui/UIManager.h"
#include "ui/UpgradeShopPanel.h"
#include "ui/UpgradeShopRouter.h"
#include "world/ResourceKind.h"

namespace fs = std::filesystem;

namespace {

// A key as the window hears it, through SDL's own queue.
void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
}

// The shop and two offers answered in a real window with nothing but key presses.
class KeysAloneTest : public ShippedGame {
protected:
    void ShowOffer(bool acceptAvailable) {
        auto args = std::make_shared<OfferPanelArgs>();
        args->Kind = OfferKind::DoubleTreasureChest;
        args->Amount = 30;
        args->IsAcceptAvailable = acceptAvailable;
        // The delegate is built from the member's address, so the callable has to outlive the
        // panel; a local would be gone when this method returns.
        args->AcceptClickedEvent = engine::Delegate<void()>::FromCallable(&_accept);
        args->CancelClickedEvent = engine::Delegate<void()>::FromCallable(&_cancel);
        context->GetUIManager()->ShowPanel<OfferPanel>(std::move(args));
    }

    int accepts = 0;
    int cancels = 0;

private:
    // The answer closes the panel itself, which clears the screen for the next offer in the
    // script.
    std::function<void()> _accept = [this] {
        ++accepts;
        context->GetUIManager()->ClosePanel<OfferPanel>();
    };
    std::function<void()> _cancel = [this] {
        ++cancels;
        context->GetUIManager()->ClosePanel<OfferPanel>();
    };
};

TEST_F(KeysAloneTest, BuysAnUpgradeAndAnswersOffersWithTheKeysAlone) {
    int before = -1;
    bool shopWasUp = false;
    int frame = 0;
    // What happens at which frame: the shop and the offers come up, the keys go down and up.
    const std::map<int, std::function<void()>> script{
        {10,
         [&] {
             context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 5000;
             // Read before the shop opens, so the final check demands exactly one level more.
             before = context->UpgradesModel->GetUpgradeLevel(UpgradeKind::AxeForce);
             context->UpgradeShopRouter->Navigate();
         }},
        {14,
         [] {
             // No key moves the focus first, so the purchase also shows that the shop opens with
             // the axe force button ready for Enter.
             PushKey(SDLK_RETURN, true);
         }},
        {15,
         [] {
             PushKey(SDLK_RETURN, false);
         }},
        {18,
         [&] {
             // Sampled one frame before Escape goes down: a shop that never opened would also end
             // up not navigated.
             shopWasUp = context->UpgradeShopRouter->IsNavigated;
         }},
        {19,
         [] {
             PushKey(SDLK_ESCAPE, true);
         }},
        {20,
         [] {
             PushKey(SDLK_ESCAPE, false);
         }},
        {24,
         [&] {
             ShowOffer(true);
         }},
        {28,
         [] {
             PushKey(SDLK_SPACE, true);
         }},
        {29,
         [] {
             PushKey(SDLK_SPACE, false);
         }},
        {33,
         [&] {
             ShowOffer(false);
         }},
        // Enter on an offer without a video lands on decline.
        {37,
         [] {
             PushKey(SDLK_RETURN, true);
         }},
        {38,
         [] {
             PushKey(SDLK_RETURN, false);
         }},
    };
    engine::DesktopOptions options;
    // The last step is at 38, which leaves a few frames for its key release to be handled.
    options.frameLimit = 45;
    options.beforeFrame = [&] {
        // The count starts at 0 and rises after the lookup, so step 10 runs on the eleventh call.
        if (auto it = script.find(frame++); it != script.end()) {
            it->second();
        }
    };
    engine::DesktopApp app(world, options);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    app.Run();

    EXPECT_EQ(context->UpgradesModel->GetUpgradeLevel(UpgradeKind::AxeForce), before + 1);
    EXPECT_TRUE(shopWasUp);
    EXPECT_FALSE(context->UpgradeShopRouter->IsNavigated);
    EXPECT_EQ(accepts, 1);
    EXPECT_EQ(cancels, 1);
}

} // namespace
