/*
 * Recomputes the sign's three numbers each frame (wood rate, coin rate, missing wood) and touches
 * the labels only when one differs from what is shown. The game context is looked up on first use
 * and kept; until it and its models exist, the sign stays as it is.
 */
#include "scene/ExchangeShopSign.h"

#include <fmt/format.h>

#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "gameplay/InteractWithBuildingsCommand.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "scene/BuildingSceneEntry.h"
#include "scene/ResourceIndicatorSceneEntry.h"
#include "world/GameBuildingsModel.h"
#include "world/ResourceKind.h"

namespace {
constexpr engine::Color DoubledGold{1.0f, 0.82f, 0.25f, 1.0f};
constexpr std::string_view Arrow = " \xE2\x86\x92"; // wood goes in, coins come out
} // namespace

void ExchangeShopSign::Update() {
    if (!_context) {
        _context = GetWorld().FindObjectOfType<GameContext>();
    }
    if (!_context || !_context->OffersModel || !_context->PlayerModel || !_context->BuildingsModel) {
        return;
    }
    const GameOffersModel& offers = *_context->OffersModel;
    const GamePlayerModel& player = *_context->PlayerModel;
    // The activation time is compared as an end: the rate is doubled while the current tick is
    // still below it.
    const bool doubled = _context->Tick() < offers.DoubleExchangeRateActivationTime;
    const int woodRate = offers.ExchangeWoodRate;
    const int coinRate = doubled ? 2 * offers.ExchangeCoinRate : offers.ExchangeCoinRate;
    const BuildingModel* building =
        _context->BuildingsModel->GetBuilding(static_cast<BuildingKind>(_shop->Kind()), _shop->Id());
    const int wood = player.GetResource(ResourceKind::Wood).Amount.Value();
    const bool atFront =
        building && InteractWithBuildingsCommand::IsAtFront(*building, player.Position, player.Forward);
    // At the front with 7 wood and a rate of 10, 3 are missing; away from the front, or with
    // enough wood, this is 0. It is never negative, so the initial -1 makes the first pass write
    // the labels.
    const int missing = atFront && wood < woodRate ? woodRate - wood : 0;
    if (woodRate == _shownWood && coinRate == _shownCoins && missing == _shownMissing) {
        return;
    }
    _shownWood = woodRate;
    _shownCoins = coinRate;
    _shownMissing = missing;
    if (missing > 0) {
        _wood->Text()->SetText(fmt::format("{0} MORE", missing));
        // The wood label carries the whole message here, so the coin label is hidden until the
        // rate is shown again below.
        _coins->Object().SetActive(false);
        return;
    }
    _wood->Text()->SetText(fmt::format("{0}{1}", woodRate, Arrow));
    _coins->Object().SetActive(true);
    _coins->Text()->SetText(fmt::format("{0}", coinRate));
    _coins->Text()->TextColor = doubled ? DoubledGold : engine::Color::White();
}

void ExchangeShopSign::RemapReferences(const engine::CloneMap& map) {
    _shop = map.Map(_shop);
    _wood = map.Map(_wood);
    _coins = map.Map(_coins);
    // A clone finds the context of its own world on its next Update instead of keeping the
    // source's.
    _context = nullptr;
}
