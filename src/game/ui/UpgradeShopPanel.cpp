#include "ui/UpgradeShopPanel.h"

#include "core/EnumNames.h"
#include "engine/scene/World.h"

void UpgradeShopPanel::OnVisible(const std::shared_ptr<UpgradeShopPanelArgs>& args) {
    UIPanel<UpgradeShopPanelArgs>::OnVisible(args);
    // Showing again without a close in between must not stack a second listener.
    _closeClicked.Disconnect();
    _closeClicked = _parts.closeButton->OnClick.Connect(
        engine::Delegate<void()>::Bind<&UpgradeShopPanel::OnCloseClicked>(this));
    UpdateUpgradeItems();
}

void UpgradeShopPanel::OnInvisible() {
    _closeClicked.Disconnect();
    UIPanel<UpgradeShopPanelArgs>::OnInvisible();
}

void UpgradeShopPanel::OnCloseClicked() {
    if (Args && Args->CloseCallback) {
        Args->CloseCallback();
    }
}

void UpgradeShopPanel::DestroyRows() {
    for (UpgradeItemSubPanel* row : _upgradeSubPanels) {
        // Gone from the screen at once; the object itself goes at the end of the frame.
        row->GetGameObject().SetActive(false);
        GetWorld().Destroy(row->GetGameObject());
    }
    _upgradeSubPanels.clear();
}

void UpgradeShopPanel::UpdateUpgradeItems() {
    DestroyRows();
    if (!Args) {
        return;
    }
    for (UpgradeModel* current : Args->CurrentUpgrades) {
        const UpgradeModel* next = nullptr;
        for (UpgradeModel* candidate : Args->NextUpgrades) {
            if (candidate->Kind == current->Kind) {
                next = candidate;
                break;
            }
        }
        UpgradeItemSubPanel& row = _parts.subPanelsFactory->CreateUpgradeItemSubPanel(*_parts.upgradesRoot);
        _upgradeSubPanels.push_back(&row);
        FillRow(row, *current, next);
    }
}

void UpgradeShopPanel::FillRow(UpgradeItemSubPanel& row, const UpgradeModel& current,
                               const UpgradeModel* next) const {
    row.Reset();
    row.SetLevel(current.Level);
    row.SetIcon(_parts.iconsFactory->GetIcon(static_cast<int>(current.Kind)));
    row.SetDescriptionText(EnumToString(current.Kind));
    if (next) {
        row.SetExperience(next->Experience);
        row.SetPrice(next->Price);
        row.UpdateProfit(current.Value, next->Value);
        const int coins = Args->Coins ? Args->Coins->Value() : 0;
        row.SetBuyButtonInteractable(coins >= next->Price);
        row.SetFreeButtonAvailable(next->IsFreeUpgradeAvailable && Args->IsRewardedVideoAvailable);
        const UpgradeKind kind = current.Kind;
        const auto buy = Args->BuyClickedCallback;
        const auto free = Args->FreeClickedCallback;
        row.BuyClickedEvent = [buy, kind] {
            if (buy) {
                buy(kind);
            }
        };
        row.FreeClickedEvent = [free, kind] {
            if (free) {
                free(kind);
            }
        };
    } else {
        // The last level is owned.
        row.SetExperience(-1);
        row.SetPrice(-1);
        row.UpdateProfit(0.0f, 0.0f);
        row.SetFreeButtonAvailable(false);
    }
    row.SetIsVisible(true);
}

void UpgradeShopPanel::RemapReferences(const engine::CloneMap& map) {
    _parts.subPanelsFactory = map.Map(_parts.subPanelsFactory);
    _parts.iconsFactory = map.Map(_parts.iconsFactory);
    _parts.upgradesRoot = map.Map(_parts.upgradesRoot);
    _parts.closeButton = map.Map(_parts.closeButton);
}
