/*
 * Connects the cheats panel's buttons to the player model, the offers model and the two opening
 * commands, in builds that define TIMBER_CHEATS. Navigate binds one callback per button to this
 * router and shows the panel, and Close takes it down. IsPanelPresented is the state they share,
 * and both return early when it already matches the request.
 */
#ifdef TIMBER_CHEATS

#include "ui/CheatsPanelRouter.h"

#include <memory>

#include "core/ReactiveProperty.h"
#include "core/SaturatingMath.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/OfferKind.h"
#include "ui/CheatsOpenBuildingsCommand.h"
#include "ui/CheatsOpenIslandsCommand.h"
#include "ui/CheatsPanel.h"
#include "ui/UIManager.h"
#include "world/ResourceKind.h"

namespace {
// The panel template spells this amount out in its "+1000" labels, so the two must change
// together.
constexpr int CheatAmount = 1000;

// Adds through SaturatingAdd so that repeated clicks near the top of the int range do not wrap to
// a negative balance.
void Grant(IntReactiveProperty& amount) {
    amount.SetValue(SaturatingAdd(amount.Value(), CheatAmount));
}
} // namespace

void CheatsPanelRouter::Navigate() {
    if (IsPanelPresented) {
        return;
    }
    using Callback = CheatsPanelArgs::Callback;
    // The callbacks hold a raw pointer to this router, so it must outlive every panel that can
    // still call them.
    auto args = std::make_shared<CheatsPanelArgs>();
    args->GetCoinsCallback = Callback::Bind<&CheatsPanelRouter::GetCoinsCallback>(this);
    args->GetWoodCallback = Callback::Bind<&CheatsPanelRouter::GetWoodCallback>(this);
    args->GetLevelCallback = Callback::Bind<&CheatsPanelRouter::GetLevelCallback>(this);
    args->OpenIslandsCallback = Callback::Bind<&CheatsPanelRouter::OpenIslandsCallback>(this);
    args->OpenBuildingsCallback = Callback::Bind<&CheatsPanelRouter::OpenBuildingsCallback>(this);
    args->CollectDropOfferCallback = Callback::Bind<&CheatsPanelRouter::CollectDropOfferCallback>(this);
    args->ChestOfferCallback = Callback::Bind<&CheatsPanelRouter::ChestOfferCallback>(this);
    args->LogAxeOfferCallback = Callback::Bind<&CheatsPanelRouter::LogAxeOfferCallback>(this);
    args->GoldAxeOfferCallback = Callback::Bind<&CheatsPanelRouter::GoldAxeOfferCallback>(this);
    args->DoubleExchangeRateOfferCallback =
        Callback::Bind<&CheatsPanelRouter::DoubleExchangeRateOfferCallback>(this);
    args->CloseCallback = Callback::Bind<&CheatsPanelRouter::Close>(this);
    if (UIManager* ui = Context.GetUIManager()) {
        ui->ShowPanel<CheatsPanel>(std::move(args));
    }
    IsPanelPresented = true;
}

void CheatsPanelRouter::Close() {
    if (!IsPanelPresented) {
        return;
    }
    // Cleared before the panel is closed, so a second Close arriving during that call returns at
    // once.
    IsPanelPresented = false;
    if (UIManager* ui = Context.GetUIManager()) {
        ui->ClosePanel<CheatsPanel>();
    }
}

void CheatsPanelRouter::GetCoinsCallback() {
    Grant(Context.PlayerModel->GetResource(ResourceKind::Coins).Amount);
}

void CheatsPanelRouter::GetWoodCallback() {
    Grant(Context.PlayerModel->GetResource(ResourceKind::Wood).Amount);
}

void CheatsPanelRouter::GetLevelCallback() {
    GamePlayerModel& player = *Context.PlayerModel;
    // Asks for just the missing part: with 30 of 100 experience held it adds 70.
    player.AddExperience(player.MaxExperience.Value() - player.Experience.Value());
}

void CheatsPanelRouter::OpenIslandsCallback() {
    Context.CheatsOpenIslandsCommand->Execute();
}

void CheatsPanelRouter::OpenBuildingsCallback() {
    Context.CheatsOpenBuildingsCommand->Execute();
}

void CheatsPanelRouter::CollectDropOfferCallback() {
    // The offer is added first and the panel closed after it, as in the offer callbacks below.
    // Close also resets the flag, so Navigate can show the panel again.
    Context.OffersModel->AddOffer(OfferKind::DoubleCollectedResources, 1);
    Close();
}

void CheatsPanelRouter::ChestOfferCallback() {
    Context.OffersModel->AddOffer(OfferKind::DoubleTreasureChest, 1);
    Close();
}

void CheatsPanelRouter::LogAxeOfferCallback() {
    // Despite the callback's spelling, this is the long axe offer.
    Context.OffersModel->AddOffer(OfferKind::LongAxeForTime, 1);
    Close();
}

void CheatsPanelRouter::GoldAxeOfferCallback() {
    Context.OffersModel->AddOffer(OfferKind::GoldenAxeForTime, 1);
    Close();
}

void CheatsPanelRouter::DoubleExchangeRateOfferCallback() {
    Context.OffersModel->AddOffer(OfferKind::DoubleExchangeRate, 1);
    Close();
}

#endif
