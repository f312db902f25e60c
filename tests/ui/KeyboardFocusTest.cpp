#include <gtest/gtest.h>

#include <functional>

#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "models/GamePlayerModel.h"
#include "models/GameUpgradesModel.h"
#include "scene/ShippedGame.h"
#include "ui/GameHUDPanel.h"
#include "ui/OfferPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UpgradeShopPanel.h"
#include "ui/UpgradeShopRouter.h"
#include "world/ResourceKind.h"

namespace {

using engine::GamepadButton;
using engine::Key;

// The shipped game played with keys and gamepad buttons alone, one press a frame.
class KeyboardFocusTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Step(10);
        ASSERT_EQ(context->State, GameState::Playing);
        navigator = world.FindObjectOfType<engine::ui::FocusNavigator>();
        ASSERT_NE(navigator, nullptr);
    }
    engine::InputState& Input() { return world.Get<engine::InputState>(); }
    UIManager& Ui() { return *context->GetUIManager(); }
    void Frame() {
        Step();
        Input().BeginFrame();
    }
    void Tap(Key key) {
        Input().KeyDown(key);
        Frame();
        Input().KeyUp(key);
        Frame();
    }
    void Tap(GamepadButton button) {
        Input().SetGamepadButton(button, true);
        Frame();
        Input().SetGamepadButton(button, false);
        Frame();
    }
    void ShowOffer(bool acceptAvailable) {
        auto args = std::make_shared<OfferPanelArgs>();
        args->Kind = OfferKind::LongAxeForTime;
        args->IsAcceptAvailable = acceptAvailable;
        args->AcceptClickedEvent = engine::Delegate<void()>::FromCallable(&_accept);
        args->CancelClickedEvent = engine::Delegate<void()>::FromCallable(&_cancel);
        Ui().ShowPanel<OfferPanel>(std::move(args));
        Frame();
    }
    const OfferPanel::Parts& Offer() { return Ui().GetPanel<OfferPanel>()->GetParts(); }
    engine::ui::Widget* Focused() const { return navigator->Focused(); }

    engine::ui::FocusNavigator* navigator = nullptr;
    int accepts = 0;
    int cancels = 0;

private:
    std::function<void()> _accept = [this] {
        ++accepts;
    };
    std::function<void()> _cancel = [this] {
        ++cancels;
    };
};

TEST_F(KeyboardFocusTest, AnOfferOpensOnAcceptWhenAVideoIsLoadedAndIsAnsweredByKeysAndButtons) {
    ShowOffer(true);
    EXPECT_EQ(Focused(), Offer().acceptButton);
    Tap(Key::Enter);
    EXPECT_EQ(accepts, 1);
    // The focus moves to decline and back between the two buttons, whichever way they are laid out.
    const auto towardsCancel = Offer().cancelButton->Rect().Center() - Offer().acceptButton->Rect().Center();
    const bool sideBySide = std::abs(towardsCancel.x) > std::abs(towardsCancel.y);
    const Key toCancel = sideBySide ? (towardsCancel.x > 0 ? Key::Right : Key::Left)
                                    : (towardsCancel.y > 0 ? Key::Down : Key::Up);
    Tap(toCancel);
    EXPECT_EQ(Focused(), Offer().cancelButton);
    Tap(GamepadButton::South);
    EXPECT_EQ(cancels, 1);
    Ui().ClosePanel<OfferPanel>();
    Frame();

    // Without a video the accept button does nothing: the offer opens on decline, and B declines.
    ShowOffer(false);
    EXPECT_EQ(Focused(), Offer().cancelButton);
    Tap(Key::Space);
    Tap(GamepadButton::East);
    Tap(Key::Escape);
    EXPECT_EQ(cancels, 4);
    EXPECT_EQ(accepts, 1);
}

TEST_F(KeyboardFocusTest, TheShopBuysTheFocusedRowKeepsTheFocusThroughItsReopeningAndClosesOnBack) {
    context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 5000;
    context->UpgradeShopRouter->Navigate();
    Frame();
    UpgradeShopPanel& shop = *Ui().GetPanel<UpgradeShopPanel>();
    ASSERT_GE(shop.Rows().size(), 2u);
    const UpgradeKind firstKind = UpgradeKind::AxeForce;
    const int before = context->UpgradesModel->GetUpgradeLevel(firstKind);
    EXPECT_EQ(Focused(), shop.Rows()[0]->GetParts().upgradeBuyButton);
    Tap(Key::Enter);
    EXPECT_EQ(context->UpgradesModel->GetUpgradeLevel(firstKind), before + 1);
    EXPECT_EQ(Focused(), shop.Rows()[0]->GetParts().upgradeBuyButton);

    // Down reaches the next row's own buy button, not its neighbour.
    Tap(GamepadButton::DpadDown);
    EXPECT_EQ(Focused(), shop.Rows()[1]->GetParts().upgradeBuyButton);
    Tap(Key::Escape);
    EXPECT_FALSE(context->UpgradeShopRouter->IsNavigated);
}

TEST_F(KeyboardFocusTest, StartOpensTheSettingsWhereSlidersMoveSidewaysAndTheResetQuestionHoldsTheFocus) {
    Tap(GamepadButton::Start);
    SettingsPanel* settings = Ui().GetPanel<SettingsPanel>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->GetGameObject().IsActiveSelf());
    const SettingsPanel::Parts& parts = settings->GetParts();
    EXPECT_EQ(Focused(), parts.soundSlider);
    const float sound = parts.soundSlider->Value();
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(parts.soundSlider->Value(), sound - engine::ui::FocusNavigator::SliderStep);
    // Each step down reaches the row below, the toggle under a slider included.
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.musicSlider);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.vibrationButton);

    // The stick moves once per push, however long it is held.
    Input().SetGamepadStick({0.0f, -1.0f});
    Frame();
    Frame();
    Input().SetGamepadStick({});
    Frame();
    EXPECT_EQ(Focused(), parts.qualityButtons[0]);

    // The bottom line holds reset and close side by side.
    for (int i = 0; i < 6 && Focused() != parts.resetButton && Focused() != parts.closeButton; ++i) {
        Tap(Key::Down);
    }
    if (Focused() == parts.closeButton) {
        Tap(Key::Left);
    }
    ASSERT_EQ(Focused(), parts.resetButton);
    Tap(Key::Enter);
    ASSERT_TRUE(settings->IsConfirmationShown());
    EXPECT_EQ(Focused(), parts.keepProgressButton);
    Tap(Key::Up);
    Tap(Key::Left);
    Tap(Key::Right);
    EXPECT_TRUE(Focused() == parts.keepProgressButton || Focused() == parts.confirmResetButton);
    Tap(Key::Escape);
    EXPECT_FALSE(settings->IsConfirmationShown());
    EXPECT_TRUE(settings->GetGameObject().IsActiveSelf());
    Tap(GamepadButton::East);
    EXPECT_FALSE(settings->GetGameObject().IsActiveSelf());
}

TEST_F(KeyboardFocusTest, TheRingShowsForKeysAndPadsAndATapHidesIt) {
    EXPECT_EQ(Focused(), Ui().GetPanel<GameHUDPanel>()->GetParts().settingsButton);
    EXPECT_FALSE(navigator->IsRingShown());
    Tap(Key::W);
    EXPECT_TRUE(navigator->IsRingShown());
    const Vec2 away{5.0f, 300.0f};
    Ui().Canvas()->Dispatch({0, engine::PointerKind::Touch, engine::PointerPhase::Down, away});
    Input().PointerDown(0, away, engine::PointerKind::Touch);
    Frame();
    Input().PointerUp(0, away);
    Frame();
    EXPECT_FALSE(navigator->IsRingShown());
    Tap(GamepadButton::DpadLeft);
    EXPECT_TRUE(navigator->IsRingShown());
    // The ring is drawn over every panel, the latest made too, and never takes a tap.
    EXPECT_EQ(Ui().Canvas()->GetGameObject().Children().back()->Name(), "FocusRing");
}

} // namespace
