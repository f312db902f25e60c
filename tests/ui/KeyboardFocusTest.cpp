/*
 * Plays the shipped game through key, gamepad and touch input and checks where the focus goes,
 * what a press does and which key labels are drawn. Input is set on the world's input state, a
 * frame lets the game and the focus navigator react to it, and the tests then read the navigator,
 * the panels and the models. Offers are shown directly with counting callbacks, while the shop and
 * the settings open through their routers or by a button press. The label checks pair what is
 * drawn in the focus ring with the navigator's own prompt list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/fx/Motion.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectLayout.h"
#include "models/GamePlayerModel.h"
#include "models/GameUpgradesModel.h"
#include "scene/ShippedGame.h"
#include "ui/GameHUDPanel.h"
#include "ui/OfferPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/SettingsRouter.h"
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
        // The game has to reach the playing state first; the assertion after it stops a test that
        // would otherwise press keys into a game that is not ready.
        Step(10);
        ASSERT_EQ(context->State, GameState::Playing);
        navigator = world.FindObjectOfType<engine::ui::FocusNavigator>();
        ASSERT_NE(navigator, nullptr);
    }
    engine::InputState& Input() { return world.Get<engine::InputState>(); }
    UIManager& Ui() { return *context->GetUIManager(); }
    // The input state moves on after the step, so a press made just before this call is seen by
    // that step.
    void Frame() {
        Step();
        Input().BeginFrame();
    }
    // Takes two frames, one with the key down and one with it up. Without the release a second Tap
    // of the same key would not be a new press.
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
    // The callbacks only count, so an answered offer stays on screen until a test closes it. The
    // frame at the end lets the navigator move the focus onto the new panel.
    void ShowOffer(bool acceptAvailable) {
        auto args = std::make_shared<OfferPanelArgs>();
        args->Kind = OfferKind::LongAxeForTime;
        args->IsAcceptAvailable = acceptAvailable;
        // The delegate holds the address of the fixture's member, not a copy, so that member has
        // to outlive the panel's use of it.
        args->AcceptClickedEvent = engine::Delegate<void()>::FromCallable(&_accept);
        args->CancelClickedEvent = engine::Delegate<void()>::FromCallable(&_cancel);
        Ui().ShowPanel<OfferPanel>(std::move(args));
        Frame();
    }
    const OfferPanel::Parts& Offer() { return Ui().GetPanel<OfferPanel>()->GetParts(); }
    engine::ui::Widget* Focused() const { return navigator->Focused(); }
    // The chips the ring draws now, by label, each with the control it names and where it lies.
    struct Chip {
        // Taken from the navigator's prompt list, since the drawn label itself does not say which
        // control it belongs to.
        const engine::ui::Widget* control;
        engine::ui::ScreenRect rect;
    };
    // Reads the chips from the scene objects instead of trusting the prompt list, so a prompt that
    // is listed but not drawn shows up as missing. A multimap keeps two chips with the same label
    // apart, which leaves the size equal to the number drawn.
    std::multimap<std::string, Chip> DrawnChips() {
        std::multimap<std::string, Chip> chips;
        for (const auto& prompt : navigator->Prompts()) {
            EXPECT_NE(prompt.control, nullptr);
        }
        const engine::GameObject* ring = nullptr;
        for (const auto& child : Ui().Canvas()->GetGameObject().Children()) {
            if (child->Name() == "FocusRing" && child->IsActiveInHierarchy()) {
                ring = child.get();
            }
        }
        // No active ring means that nothing is drawn, which is the expected state after a touch.
        if (!ring) {
            return chips;
        }
        // A drawn chip is a visible label on its rim; the navigator's list says which control has it.
        std::size_t index = 0;
        // Pairs by order: the first active chip goes with the first prompt, the second with the
        // second. Inactive chips are skipped without advancing the index, so spare objects in the
        // ring do not shift the pairing.
        for (const auto& part : ring->Children()) {
            if (part->Name() != "Prompt" || !part->IsActiveInHierarchy()) {
                continue;
            }
            const auto* label =
                part->Children().front()->Children().front()->GetComponent<engine::ui::Text>();
            EXPECT_TRUE(label && label->IsVisible());
            EXPECT_LT(index, navigator->Prompts().size());
            // The expectations above record a failure but do not stop the function, so label and
            // index are tested again before use.
            if (label && index < navigator->Prompts().size()) {
                chips.emplace(label->String(),
                              Chip{navigator->Prompts()[index].control, engine::ui::RectOf(*part)});
            }
            ++index;
        }
        return chips;
    }

    engine::ui::FocusNavigator* navigator = nullptr;
    int accepts = 0;
    int cancels = 0;

private:
    // Kept as a member because the offer's delegate needs a callable with a stable address.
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
    // Picks the arrow key from the longer axis between the two buttons, with y growing downwards.
    // An offset of (200, 10) gives Right and one of (0, -80) gives Up, so the test holds for
    // either arrangement.
    const bool sideBySide = std::abs(towardsCancel.x) > std::abs(towardsCancel.y);
    const Key toCancel = sideBySide ? (towardsCancel.x > 0 ? Key::Right : Key::Left)
                                    : (towardsCancel.y > 0 ? Key::Down : Key::Up);
    Tap(toCancel);
    EXPECT_EQ(Focused(), Offer().cancelButton);
    Tap(GamepadButton::South);
    EXPECT_EQ(cancels, 1);
    // Answering did not close the panel, so it is closed here to let the second offer open afresh
    // with its own starting focus.
    Ui().ClosePanel<OfferPanel>();
    Frame();

    // Without a video the accept button does nothing: the offer opens on decline, and B declines.
    ShowOffer(false);
    EXPECT_EQ(Focused(), Offer().cancelButton);
    Tap(Key::Space);
    Tap(GamepadButton::East);
    Tap(Key::Escape);
    // One cancel came from the first offer. Space on the focused decline button, East and Escape
    // add three more, which makes 4.
    EXPECT_EQ(cancels, 4);
    EXPECT_EQ(accepts, 1);
}

TEST_F(KeyboardFocusTest, TheShopBuysTheFocusedRowKeepsTheFocusThroughItsReopeningAndClosesOnBack) {
    // Enough coins for the purchase below to go through.
    context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 5000;
    context->UpgradeShopRouter->Navigate();
    Frame();
    UpgradeShopPanel& shop = *Ui().GetPanel<UpgradeShopPanel>();
    // Stops the test before the second row is read further down.
    ASSERT_GE(shop.Rows().size(), 2u);
    // The test relies on the shop listing this upgrade in its first row, since Enter buys whatever
    // row has the focus.
    const UpgradeKind firstKind = UpgradeKind::AxeForce;
    const int before = context->UpgradesModel->GetUpgradeLevel(firstKind);
    EXPECT_EQ(Focused(), shop.Rows()[0]->GetParts().upgradeBuyButton);
    Tap(Key::Enter);
    EXPECT_EQ(context->UpgradesModel->GetUpgradeLevel(firstKind), before + 1);
    // The row is fetched again instead of being kept from before, because the purchase may have
    // rebuilt the list.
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
    // Left changes the value and leaves the focus alone: the Down that follows still starts from
    // the sound slider.
    EXPECT_FLOAT_EQ(parts.soundSlider->Value(), sound - engine::ui::FocusNavigator::SliderStep);
    // Each step down reaches the row below, the toggle under a slider included.
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.musicSlider);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.vibrationButton);

    // The stick moves once per push, however long it is held.
    Input().SetGamepadStick({0.0f, -1.0f});
    // Two frames with the stick held down must move the focus by one row, from the vibration
    // button to the quality buttons. A move per frame would carry it further.
    Frame();
    Frame();
    Input().SetGamepadStick({});
    // A frame with the stick centred ends the push before the arrow keys take over.
    Frame();
    EXPECT_EQ(Focused(), parts.qualityButtons[0]);

    // Below the quality: fullscreen, reduced motion, then the UI scale's steps left to right.
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.fullscreenButton);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.reducedMotionButton);
    Tap(GamepadButton::South);
    // Read from the world's motion settings, so this checks that the press took effect and not
    // just that the button changed.
    EXPECT_TRUE(world.Get<engine::Motion>().Reduced);
    Tap(Key::Down);
    EXPECT_EQ(Focused(), parts.uiScaleButtons[0]);
    // Starts at 1 because the focus is already on the first step. The loop ends on the last one,
    // so the Enter below applies the largest scale, 1.5.
    for (std::size_t i = 1; i < parts.uiScaleButtons.size(); ++i) {
        Tap(Key::Right);
        EXPECT_EQ(Focused(), parts.uiScaleButtons[i]);
    }
    Tap(Key::Enter);
    EXPECT_FLOAT_EQ(Ui().Canvas()->UiScale(), 1.5f);

    // The bottom line holds reset and close side by side.
    for (int i = 0; i < 6 && Focused() != parts.resetButton && Focused() != parts.closeButton; ++i) {
        Tap(Key::Down);
    }
    if (Focused() == parts.closeButton) {
        // Reset lies to the left of close.
        Tap(Key::Left);
    }
    ASSERT_EQ(Focused(), parts.resetButton);
    Tap(Key::Enter);
    ASSERT_TRUE(settings->IsConfirmationShown());
    // The question opens on the answer that keeps the progress, so a second Enter out of habit
    // resets nothing.
    EXPECT_EQ(Focused(), parts.keepProgressButton);
    Tap(Key::Up);
    Tap(Key::Left);
    Tap(Key::Right);
    // Which of the two answers has the focus depends on their layout; what matters is that no
    // arrow leads back to the settings behind the question.
    EXPECT_TRUE(Focused() == parts.keepProgressButton || Focused() == parts.confirmResetButton);
    Tap(Key::Escape);
    // Back works one layer at a time: Escape dismisses the question and leaves the settings up,
    // and East then closes them.
    EXPECT_FALSE(settings->IsConfirmationShown());
    EXPECT_TRUE(settings->GetGameObject().IsActiveSelf());
    Tap(GamepadButton::East);
    EXPECT_FALSE(settings->GetGameObject().IsActiveSelf());
}

TEST_F(KeyboardFocusTest, TheRingShowsForKeysAndPadsAndATapHidesIt) {
    EXPECT_EQ(Focused(), Ui().GetPanel<GameHUDPanel>()->GetParts().settingsButton);
    // Something has the focus from the start, but the ring stays hidden until a key or gamepad
    // button is used.
    EXPECT_FALSE(navigator->IsRingShown());
    Tap(Key::W);
    // W steers the player and does not move the focus, yet it counts as keyboard use and so brings
    // up the ring.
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

// Each panel's chips after a key, after a gamepad button and after a touch, at the landscape and
// the portrait window's canvas.
TEST_F(KeyboardFocusTest, ButtonsShowTheKeysOfTheLastDeviceAndATouchHidesThem) {
    // One row of the table. The label lists and the controls share one order, so the label at
    // index i must name the control at index i.
    struct Case {
        const char* panel;
        std::function<void()> open;
        // A function and not a list, because the widgets can be looked up only after the panel has
        // been opened.
        std::function<std::vector<const engine::ui::Widget*>()> controls;
        std::vector<std::string> keys, pad;
    };
    // Lets the shop's first buy button be affordable, so that it has an action to label.
    context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 5000;
    const std::vector<Case> cases{
        {"hud",
         [] {},
         [this] {
             return std::vector<const engine::ui::Widget*>{
                 Ui().GetPanel<GameHUDPanel>()->GetParts().settingsButton};
         },
         {"ESC"},
         {"START"}},
        {"offer",
         [this] { ShowOffer(true); },
         [this] {
             return std::vector<const engine::ui::Widget*>{Offer().acceptButton, Offer().cancelButton};
         },
         {"ENTER", "ESC"},
         {"A", "B"}},
        {"shop",
         [this] {
             context->UpgradeShopRouter->Navigate();
             Frame();
         },
         [this] {
             const UpgradeShopPanel& shop = *Ui().GetPanel<UpgradeShopPanel>();
             return std::vector<const engine::ui::Widget*>{shop.Rows()[0]->GetParts().upgradeBuyButton,
                                                           shop.GetParts().closeButton};
         },
         {"ENTER", "ESC"},
         {"A", "B"}},
        {"settings",
         [this] {
             context->SettingsRouter->Navigate();
             Frame();
         },
         [this] {
             const SettingsPanel::Parts& settings = Ui().GetPanel<SettingsPanel>()->GetParts();
             return std::vector<const engine::ui::Widget*>{settings.soundSlider, settings.closeButton};
         },
         {"\xE2\x86\x90 \xE2\x86\x92", "ESC"},
         {"\xE2\x86\x90 D-PAD \xE2\x86\x92", "B"}},
    };
    // Landscape first, then portrait. The canvas is resized before the panels open, and the same
    // size later serves as the bounds for the chips.
    for (const Vec2 screen : {Vec2{1280.0f, 720.0f}, Vec2{940.0f, 1671.0f}}) {
        Ui().Canvas()->SetScreenSize(screen);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.panel) + (screen.x > screen.y ? " landscape" : " portrait"));
            c.open();
            // Called after open, when the panel's widgets exist.
            const std::vector<const engine::ui::Widget*> controls = c.controls();
            // An ASSERT in here leaves the lambda and not the test, so the remaining devices and
            // panels are still checked. The size is compared first so that a surplus chip fails as
            // well.
            auto expect = [&](const std::vector<std::string>& labels) {
                const auto chips = DrawnChips();
                ASSERT_EQ(chips.size(), labels.size());
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const auto found = chips.find(labels[i]);
                    ASSERT_NE(found, chips.end()) << labels[i];
                    EXPECT_EQ(found->second.control, controls[i]) << labels[i];
                    const engine::ui::ScreenRect r = found->second.rect;
                    // The whole chip has to fit the canvas; touching an edge is allowed.
                    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x &&
                                r.y + r.height <= screen.y)
                        << labels[i] << " lies off the screen";
                }
            };
            // W walks and presses nothing; Y reaches nothing.
            Tap(Key::W);
            expect(c.keys);
            Tap(GamepadButton::North);
            expect(c.pad);
            // A point near the left edge at half height, away from the controls under test.
            const Vec2 away{2.0f, screen.y * 0.5f};
            Input().PointerDown(0, away, engine::PointerKind::Touch);
            Frame();
            Input().PointerUp(0, away);
            Frame();
            // Both views must agree after a touch: nothing drawn in the ring and nothing left in
            // the navigator's list.
            EXPECT_TRUE(DrawnChips().empty());
            EXPECT_TRUE(navigator->Prompts().empty());
            // Closes the three panels regardless of which one the case opened, so the next case
            // starts from the HUD alone.
            Ui().ClosePanel<OfferPanel>();
            context->UpgradeShopRouter->Close();
            context->SettingsRouter->Close();
            Frame();
        }
    }
}

TEST_F(KeyboardFocusTest, EscapeOpensTheSettingsOnlyWhenNoOtherPanelIsUp) {
    SettingsPanel* settings = nullptr;
    // The panel may not exist before its first opening, so the lookup is repeated on each call and
    // null counts as not shown.
    auto settingsUp = [&] {
        settings = Ui().GetPanel<SettingsPanel>();
        return settings && settings->GetGameObject().IsActiveSelf();
    };
    Tap(Key::Escape);
    ASSERT_TRUE(settingsUp());
    // The Escape that closes the settings leaves them closed.
    Tap(Key::Escape);
    // If the same press were handled twice, once to close and once to open, the settings would be
    // up again here.
    EXPECT_FALSE(settingsUp());
    // The Escape that declines an offer opens nothing.
    ShowOffer(true);
    Tap(Key::Escape);
    // The count shows that the offer received the Escape, so the settings stayed closed because
    // the key was used and not because it was lost.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(settingsUp());
    // Nor does the one that closes the shop.
    context->UpgradeShopRouter->Navigate();
    Frame();
    Tap(Key::Escape);
    EXPECT_FALSE(context->UpgradeShopRouter->IsNavigated);
    EXPECT_FALSE(settingsUp());
}

} // namespace
