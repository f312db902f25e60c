/*
 * Checks the text on the exchange shop's sign in the shipped game. The fixture pays for the shop,
 * opens it and finds the sign under its scene entry; the test then moves the player, changes his
 * wood and doubles the rate, reading the labels after a few frames each time.
 */
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "avatar/PlayerController.h"
#include "engine/render/WorldText.h"
#include "gameplay/OpenBuildingCommand.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/BuildingSceneEntry.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/ResourceKind.h"

namespace {

// The open exchange shop's sign tells its rate, and a player at its front with too little wood
// how much is missing.
class ExchangeShopSignTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        Step();
        for (BuildingModel* building : context->BuildingsModel->GetBuildings()) {
            if (building->Kind == BuildingKind::ExchangeShop) {
                shop = building;
                break;
            }
        }
        ASSERT_NE(shop, nullptr);
        // The costs are filled by hand, so the shop is opened as a fully paid building without the
        // player gathering anything.
        for (const auto& cost : shop->Costs) {
            cost->Amount.SetValue(cost->TotalAmount.Value());
        }
        OpenBuildingCommand& open = *context->OpenBuildingCommand;
        open.Kind = shop->Kind;
        open.Id = shop->Id;
        open.IsAddExperience = false;
        open.Execute();
        Step(3);
        // The entry is looked up by kind and place, within 0.5 of the record's position, and only
        // after the frames that follow the opening.
        const BuildingSceneEntry* entry = context->BuildingSceneEntriesGroup->GetNearByEntry(
            static_cast<int>(BuildingKind::ExchangeShop), shop->Position, 0.5f);
        ASSERT_NE(entry, nullptr);
        sign = entry->Object().Find("ReadyState/RateSign");
        ASSERT_NE(sign, nullptr);
    }
    // The sign's labels as the player reads them, left to right; a hidden one reads as nothing.
    std::string Shown() const {
        std::string shown;
        for (const char* name : {"Wood", "Coins"}) {
            const engine::GameObject* counter = sign->Find(name);
            // The search includes inactive objects, so hidden labels are found too and the
            // activity check below decides whether they count.
            const auto* text = counter ? counter->GetComponentInChildren<engine::WorldText>(true) : nullptr;
            if (text && text->GetGameObject().IsActiveInHierarchy()) {
                shown += (shown.empty() ? "" : " | ") + text->Text();
            }
        }
        return shown;
    }
    // Stands the player two units back along the shop's Forward and turns him the same way, so he
    // faces the shop.
    void StandAtTheFront(int wood) {
        context->PlayerModel->GetResource(ResourceKind::Wood).Amount = wood;
        context->PlayerController->Teleport(shop->Position - shop->Forward * 2.0f);
        context->PlayerController->SetForward(shop->Forward);
        Step(6);
    }

    BuildingModel* shop = nullptr;
    const engine::GameObject* sign = nullptr;
};

TEST_F(ExchangeShopSignTest, ShowsItsRateAndWhatWoodIsMissingAtItsFront) {
    ASSERT_TRUE(sign->IsActiveInHierarchy());
    EXPECT_EQ(Shown(), "10 \u2192 | 5");

    // The rate asks for 10 wood, so with 3 in hand 7 are missing, and this one label replaces the
    // pair.
    StandAtTheFront(3);
    EXPECT_EQ(Shown(), "7 MORE");

    context->OffersModel->ChargeDoubleExchangeRate(context->Tick());
    // He still has only 3 wood, so he must leave the front before the sign tells its rate again.
    context->PlayerController->Teleport({0.0f, 0.0f, 0.0f});
    Step(6);
    EXPECT_EQ(Shown(), "10 \u2192 | 10") << "the doubled rate";
}

} // namespace
