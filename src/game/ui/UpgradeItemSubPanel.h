#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ScopedConnection.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the upgrade shop: icon and name, the level owned, what the next level gives, its
// experience and price, a buy button and, when offered, a free button.
class UpgradeItemSubPanel : public engine::Behaviour {
public:
    struct Parts {
        engine::ui::Image* itemIcon = nullptr;
        engine::ui::Text* experienceAmountText = nullptr;
        engine::ui::Text* itemUpgradeDescriptionText = nullptr;
        engine::ui::Text* itemLevelText = nullptr;
        engine::ui::Text* itemProfitText = nullptr;
        engine::ui::Button* upgradeBuyButton = nullptr;
        engine::ui::Text* upgradeBuyText = nullptr;
        // The coin beside the price; hidden on "MAX".
        engine::ui::Image* upgradeBuyCoin = nullptr;
        engine::ui::Button* upgradeFreeButton = nullptr;
        // Shown while the coins do not reach the price.
        engine::ui::Image* upgradeBuyLock = nullptr;
    };

    explicit UpgradeItemSubPanel(const Parts& parts) : _parts(parts) {}
    // A copy has the layout's parts but no callbacks yet.
    UpgradeItemSubPanel(const UpgradeItemSubPanel& other) : engine::Behaviour(other), _parts(other._parts) {}

    // Run by the buy and free buttons when set.
    std::function<void()> BuyClickedEvent;
    std::function<void()> FreeClickedEvent;

    void SetIsVisible(bool visible);
    // Off with a price shows the lock; off on "MAX" does not, nothing is left to buy.
    void SetBuyButtonInteractable(bool interactable);
    // Shows or hides the free button.
    void SetFreeButtonAvailable(bool available);
    void SetIcon(std::string_view sprite) { _parts.itemIcon->Sprite = sprite; }
    void SetDescriptionText(std::string_view text) { _parts.itemUpgradeDescriptionText->SetText(text); }
    // "+{0}XP", hidden for 0 or less.
    void SetExperience(int experience);
    // "LEVEL {0}", hidden for 0 or less.
    void SetLevel(int level);
    // The price on the buy button; "MAX" for 0 or less.
    void SetPrice(int price);
    // What the next level changes; hidden unless both values are non-zero.
    void UpdateProfit(float from, float to);
    // No icon, no texts, hidden, buy button off, free button hidden, no callbacks.
    void Reset();
    // Reset() without forgetting the click handlers (one may be running: a click rebuilds the
    // shop's rows).
    void ResetLooks();

    // Lays the row out wide (the texts beside the icon, the buttons at the right) or narrow (the
    // buttons in a line under the texts, for a standing window). Its height follows.
    void Arrange(bool narrow);

    const Parts& GetParts() const { return _parts; }

    // Written into `buffer`, which must outlive the returned text.
    static std::string_view ProfitText(float from, float to, std::span<char> buffer);

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The longest profit line a row shows.
    static constexpr std::size_t ProfitTextRoom = 96;
    void OnBuyClicked();
    void OnFreeClicked();
    static void ShowText(engine::ui::Text& text, bool shown, std::string_view value);
    void ShowLock();

    Parts _parts;
    bool _hasPrice = false;
    engine::ScopedConnection _buyClicked;
    engine::ScopedConnection _freeClicked;
};
