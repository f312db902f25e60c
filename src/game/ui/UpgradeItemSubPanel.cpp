/*
 * Fills one upgrade row and passes on clicks on its two buttons. The setters write straight to the
 * controls in _parts, formatting numbers in stack buffers, while Awake connects the buttons to
 * handlers that call BuyClickedEvent and FreeClickedEvent. The lock depends on both the price and
 * the buy button's state, so SetPrice and SetBuyButtonInteractable each end up in ShowLock.
 */
#include "ui/UpgradeItemSubPanel.h"

#include "engine/scene/GameObject.h"
#include "ui/StackText.h"

// The result points into `buffer`, so it is valid only as long as the caller's buffer is.
std::string_view UpgradeItemSubPanel::ProfitText(float from, float to, std::span<char> buffer) {
    // The numbers in their shortest form: 1, 2, 50, 300.
    return FormatInto(buffer, "INCREASE FROM {0} TO <color=\"green\">{1}</color>", from, to);
}

void UpgradeItemSubPanel::Awake() {
    // The figures grow with every level bought: the label keeps the room for the longest.
    if (_parts.itemProfitText) {
        // UpdateProfit formats into a buffer of the same ProfitTextRoom, so no text it sets is
        // longer.
        _parts.itemProfitText->Reserve(ProfitTextRoom);
    }
    _buyClicked = _parts.upgradeBuyButton->Clicked.Connect(
        engine::Delegate<void()>::Bind<&UpgradeItemSubPanel::OnBuyClicked>(this));
    _freeClicked = _parts.upgradeFreeButton->Clicked.Connect(
        engine::Delegate<void()>::Bind<&UpgradeItemSubPanel::OnFreeClicked>(this));
}

void UpgradeItemSubPanel::OnBuyClicked() {
    // After Reset the callback is empty and a click does nothing.
    if (BuyClickedEvent) {
        // A copy: the callback may rebuild the shop and with it this row's callbacks.
        auto callback = BuyClickedEvent;
        callback();
    }
}

void UpgradeItemSubPanel::OnFreeClicked() {
    if (FreeClickedEvent) {
        // Copied for the same reason as in OnBuyClicked: clearing the member during the call would
        // destroy the callback while it runs.
        auto callback = FreeClickedEvent;
        callback();
    }
}

// `value` may point into the caller's stack buffer and must not be kept beyond this call. A hidden
// text is emptied too, so no old figure stays in it.
void UpgradeItemSubPanel::ShowText(engine::ui::Text& text, bool shown, std::string_view value) {
    text.GetGameObject().SetActive(shown);
    text.SetText(shown ? value : std::string_view{});
}

void UpgradeItemSubPanel::SetIsVisible(bool visible) {
    GetGameObject().SetActive(visible);
}

void UpgradeItemSubPanel::SetFreeButtonAvailable(bool available) {
    _parts.upgradeFreeButton->GetGameObject().SetActive(available);
}

void UpgradeItemSubPanel::SetExperience(int experience) {
    // Room for any int: the longest, -2147483648, makes 14 characters with its plus sign and XP.
    // The text is formatted even when 0 or less hides it.
    char buffer[32];
    ShowText(*_parts.experienceAmountText, experience > 0, FormatInto(buffer, "+{0}XP", experience));
}

void UpgradeItemSubPanel::SetLevel(int level) {
    char buffer[32];
    ShowText(*_parts.itemLevelText, level > 0, FormatInto(buffer, "LEVEL {0}", level));
}

void UpgradeItemSubPanel::SetBuyButtonInteractable(bool interactable) {
    // Set before ShowLock, which reads it back from the button.
    _parts.upgradeBuyButton->Interactable = interactable;
    ShowLock();
}

void UpgradeItemSubPanel::ShowLock() {
    if (!_parts.upgradeBuyLock) {
        return;
    }
    // The lock marks a price that cannot be paid now: 50 with the button off shows it, while a row
    // at MAX has no price and stays unlocked.
    const bool locked = _hasPrice && !_parts.upgradeBuyButton->Interactable;
    if (_parts.upgradeBuyLock->GetGameObject().IsActiveSelf() != locked) {
        _parts.upgradeBuyLock->GetGameObject().SetActive(locked);
    }
}

void UpgradeItemSubPanel::SetPrice(int price) {
    // Must precede ShowLock, which would otherwise judge by the previous price.
    _hasPrice = price > 0;
    ShowLock();
    char buffer[32];
    _parts.upgradeBuyText->SetText(price <= 0 ? std::string_view("MAX") : FormatInto(buffer, "{0}", price));
    if (_parts.upgradeBuyCoin) {
        _parts.upgradeBuyCoin->GetGameObject().SetActive(price > 0);
    }
}

void UpgradeItemSubPanel::UpdateProfit(float from, float to) {
    // A 0 on either side means there is no profit to show; ResetLooks hides the line this way.
    const bool shown = from != 0.0f && to != 0.0f;
    char buffer[ProfitTextRoom];
    ShowText(*_parts.itemProfitText, shown, shown ? ProfitText(from, to, buffer) : std::string_view());
}

// Drops the callbacks as well; ResetLooks alone leaves them connected to the row.
void UpgradeItemSubPanel::Reset() {
    ResetLooks();
    BuyClickedEvent = nullptr;
    FreeClickedEvent = nullptr;
}

// Blanks the row through the setters' own empty values, such as level 0. The price is not among
// them, so the row keeps its last one until SetPrice is called.
void UpgradeItemSubPanel::ResetLooks() {
    SetIcon({});
    SetDescriptionText({});
    SetExperience(0);
    SetLevel(0);
    UpdateProfit(0.0f, 0.0f);
    SetIsVisible(false);
    SetBuyButtonInteractable(false);
    SetFreeButtonAvailable(false);
}

// Moves the pointers to the clone's own controls; without this a cloned row would write into the
// template's. A control pointer added to _parts needs a line here too.
void UpgradeItemSubPanel::RemapReferences(const engine::CloneMap& map) {
    _parts.itemIcon = map.Map(_parts.itemIcon);
    _parts.experienceAmountText = map.Map(_parts.experienceAmountText);
    _parts.itemUpgradeDescriptionText = map.Map(_parts.itemUpgradeDescriptionText);
    _parts.itemLevelText = map.Map(_parts.itemLevelText);
    _parts.itemProfitText = map.Map(_parts.itemProfitText);
    _parts.upgradeBuyButton = map.Map(_parts.upgradeBuyButton);
    _parts.upgradeBuyText = map.Map(_parts.upgradeBuyText);
    _parts.upgradeBuyCoin = map.Map(_parts.upgradeBuyCoin);
    _parts.upgradeFreeButton = map.Map(_parts.upgradeFreeButton);
    _parts.upgradeBuyLock = map.Map(_parts.upgradeBuyLock);
}
