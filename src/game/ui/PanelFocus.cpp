// Where the keyboard's and the gamepad's focus starts on each panel.
#include "engine/ui/FocusNavigator.h"
#include "ui/OfferPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/UpgradeShopPanel.h"

namespace {

bool CanFocus(const engine::ui::Button* button) {
    return button && engine::ui::FocusNavigator::IsFocusable(*button);
}

} // namespace

engine::ui::Widget* OfferPanel::DefaultFocus() const {
    // Without a video to show, the accept button does nothing: the player's way out comes first.
    return CanFocus(_parts.acceptButton) ? _parts.acceptButton : _parts.cancelButton;
}

engine::ui::Widget* UpgradeShopPanel::DefaultFocus() const {
    if (!_upgradeSubPanels.empty()) {
        const UpgradeItemSubPanel::Parts& row = _upgradeSubPanels.front()->GetParts();
        if (CanFocus(row.upgradeBuyButton)) {
            return row.upgradeBuyButton;
        }
        if (CanFocus(row.upgradeFreeButton)) {
            return row.upgradeFreeButton;
        }
    }
    return _parts.closeButton;
}

engine::ui::Widget* SettingsPanel::DefaultFocus() const {
    return IsConfirmationShown() ? _parts.keepProgressButton : nullptr;
}

engine::ui::Button* SettingsPanel::BackButton() const {
    return IsConfirmationShown() ? _parts.keepProgressButton : _parts.closeButton;
}

const engine::GameObject& SettingsPanel::FocusRoot() const {
    return IsConfirmationShown() ? *_parts.confirmation : GetGameObject();
}
