#include "ui/UpgradeShopPanel.h"

#include <algorithm>

#include "core/EnumNames.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ShrinkToFit.h"

void UpgradeShopPanel::OnVisible(const std::shared_ptr<UpgradeShopPanelArgs>& args) {
    UIPanel<UpgradeShopPanelArgs>::OnVisible(args);
    // Showing again without a close in between must not stack a second listener.
    _closeClicked.Disconnect();
    _closeClicked = _parts.closeButton->Clicked.Connect(
        engine::Delegate<void()>::Bind<&UpgradeShopPanel::OnCloseClicked>(this));
    UpdateUpgradeItems();
    LateUpdate();
}

void UpgradeShopPanel::LateUpdate() {
    // Every frame while the shop is open: one walk up the layouts, not two.
    const engine::Vec2 room = engine::ui::LayoutRoomOf(GetGameObject());
    auto shown = [&](engine::Vec2 frame, float growth) {
        const engine::Vec2 needed = frame + RoomRound;
        return std::min({growth, room.x / needed.x, room.y / needed.y});
    };
    // As the HUD and the settings do: the narrow frame only where it is drawn clearly larger.
    const bool narrow = shown(NarrowFrame, NarrowGrowth) > shown(WideFrame, 1.0f) * 1.05f;
    if (!_arranged || narrow != _narrow) {
        Arrange(narrow);
    }
}

void UpgradeShopPanel::Arrange(bool narrow) {
    _arranged = true;
    _narrow = narrow;
    const engine::Vec2 frame = narrow ? NarrowFrame : WideFrame;
    _parts.frame->GetComponent<engine::ui::RectLayout>()->SizeDelta = frame;
    auto& fit = *GetGameObject().GetComponent<engine::ui::ShrinkToFit>();
    fit.MinimumSize = frame + RoomRound;
    fit.MaximumScale = narrow ? NarrowGrowth : 1.0f;
    // The hidden rows too: they come back in the arrangement of their next showing.
    for (UpgradeItemSubPanel* row : _rowPool) {
        row->Arrange(narrow);
    }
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

void UpgradeShopPanel::HideRows() {
    for (UpgradeItemSubPanel* row : _rowPool) {
        // Gone from the screen at once, kept for the next time the shop opens.
        row->GetGameObject().SetActive(false);
    }
    _upgradeSubPanels.clear();
}

UpgradeItemSubPanel& UpgradeShopPanel::RowAt(std::size_t index) {
    if (index == _rowPool.size()) {
        UpgradeItemSubPanel& row = _parts.subPanelsFactory->CreateUpgradeItemSubPanel(*_parts.upgradesRoot);
        row.BuyClickedEvent = [this, index] {
            OnRowClicked(index, false);
        };
        row.FreeClickedEvent = [this, index] {
            OnRowClicked(index, true);
        };
        _rowPool.push_back(&row);
        _rowOffers.emplace_back();
        // Made from the prototype, which is laid out wide.
        row.Arrange(_narrow);
    }
    UpgradeItemSubPanel& row = *_rowPool[index];
    row.GetGameObject().SetActive(true);
    return row;
}

void UpgradeShopPanel::OnRowClicked(std::size_t index, bool free) const {
    // Ignores a click on a row that is no longer shown, on one whose last level is owned, and
    // after closing, when Args is empty.
    if (index >= _upgradeSubPanels.size() || !_rowOffers[index].hasNext || !Args) {
        return;
    }
    // A copy: the callback may show the shop again with new arguments, and these may go.
    const auto callback = free ? Args->FreeClickedCallback : Args->BuyClickedCallback;
    if (callback) {
        callback(_rowOffers[index].kind);
    }
}

void UpgradeShopPanel::UpdateUpgradeItems() {
    HideRows();
    if (!Args) {
        return;
    }
    for (UpgradeModel* current : Args->CurrentUpgrades) {
        // Stays null when no next level of this kind is listed; FillRow then shows the row as
        // complete.
        const UpgradeModel* next = nullptr;
        for (UpgradeModel* candidate : Args->NextUpgrades) {
            if (candidate->Kind == current->Kind) {
                next = candidate;
                break;
            }
        }
        const std::size_t index = _upgradeSubPanels.size();
        _upgradeSubPanels.push_back(&RowAt(index));
        FillRow(index, *current, next);
    }
}

void UpgradeShopPanel::FillRow(std::size_t index, const UpgradeModel& current, const UpgradeModel* next) {
    UpgradeItemSubPanel& row = *_rowPool[index];
    _rowOffers[index] = {current.Kind, next != nullptr};
    // Every part is set below, so a row filled as it was before changes (and allocates) nothing.
    row.SetLevel(current.Level);
    row.SetIcon(_parts.iconsFactory->GetIcon(static_cast<int>(current.Kind)));
    const std::string_view name = EnumName(current.Kind);
    row.SetDescriptionText(name.empty() ? std::string_view(EnumToString(current.Kind)) : name);
    if (next) {
        row.SetExperience(next->Experience);
        row.SetPrice(next->Price);
        row.UpdateProfit(current.Value, next->Value);
        // Missing coins count as 0. With 50 coins a price of 50 can be bought and 51 cannot. This
        // is read once per filling, so a later change of coins shows only after the rows are
        // rebuilt.
        const int coins = Args->Coins ? Args->Coins->Value() : 0;
        row.SetBuyButtonInteractable(coins >= next->Price);
        row.SetFreeButtonAvailable(next->IsFreeUpgradeAvailable && Args->IsRewardedVideoAvailable);
    } else {
        // The last level is owned.
        row.SetExperience(-1);
        // Zero or less makes the buy button read MAX, just as the -1 above hides the experience.
        row.SetPrice(-1);
        row.UpdateProfit(0.0f, 0.0f);
        row.SetBuyButtonInteractable(false);
        row.SetFreeButtonAvailable(false);
    }
    row.SetIsVisible(true);
}

void UpgradeShopPanel::RemapReferences(const engine::CloneMap& map) {
    _parts.subPanelsFactory = map.Map(_parts.subPanelsFactory);
    _parts.iconsFactory = map.Map(_parts.iconsFactory);
    _parts.frame = map.Map(_parts.frame);
    _parts.upgradesRoot = map.Map(_parts.upgradesRoot);
    _parts.closeButton = map.Map(_parts.closeButton);
}
