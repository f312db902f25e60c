/*
 * Connects the panel's buttons to the callbacks of its current arguments; compiled only with
 * TIMBER_CHEATS. Showing the panel subscribes one Clicked instance per button, and hiding it
 * clears them. The index is the only link between the two sides, so Buttons and ButtonCallbacks
 * must keep the same order, or a click would run another button's callback.
 */
#ifdef TIMBER_CHEATS

#include "ui/CheatsPanel.h"

#include <utility>

namespace {
// The callback of the arguments behind each button, in button order.
constexpr std::array<CheatsPanelArgs::Callback CheatsPanelArgs::*, CheatsPanel::ButtonCount> ButtonCallbacks{
    &CheatsPanelArgs::GetCoinsCallback,      &CheatsPanelArgs::GetWoodCallback,
    &CheatsPanelArgs::GetLevelCallback,      &CheatsPanelArgs::OpenIslandsCallback,
    &CheatsPanelArgs::OpenBuildingsCallback, &CheatsPanelArgs::CollectDropOfferCallback,
    &CheatsPanelArgs::ChestOfferCallback,    &CheatsPanelArgs::LogAxeOfferCallback,
    &CheatsPanelArgs::GoldAxeOfferCallback,  &CheatsPanelArgs::DoubleExchangeRateOfferCallback,
    &CheatsPanelArgs::CloseCallback,
};
} // namespace

// The position here selects the entry of ButtonCallbacks: index 3 is openIslandsButton, and entry
// 3 is OpenIslandsCallback.
std::array<engine::ui::Button*, CheatsPanel::ButtonCount> CheatsPanel::Buttons() const {
    return {_parts.getCoinsButton,       _parts.getWoodButton,
            _parts.getLevelButton,       _parts.openIslandsButton,
            _parts.openBuildingsButton,  _parts.collectDropOfferButton,
            _parts.chestOfferButton,     _parts.longAxeOfferButton,
            _parts.goldenAxeOfferButton, _parts.doubleExchangeRateOfferButton,
            _parts.closeButton};
}

template <std::size_t Index> void CheatsPanel::Clicked() {
    // Read at click time: a later showing's arguments replace these.
    if (Args) {
        // Calls a copy, so the delegate stays valid even if the callback closes the panel and the
        // arguments are released.
        const CheatsPanelArgs::Callback callback = (*Args).*ButtonCallbacks[Index];
        if (callback) {
            callback();
        }
    }
}

// Expands to one subscription per index, Clicked<0> to Clicked<10>. The index is a template
// argument because the void() signature has no room to pass it.
template <std::size_t... Index> void CheatsPanel::SubscribeButtons(std::index_sequence<Index...>) {
    const auto buttons = Buttons();
    (buttons[Index]->Clicked.Subscribe(engine::Delegate<void()>::Bind<&CheatsPanel::Clicked<Index>>(this)),
     ...);
}

void CheatsPanel::OnVisible(const std::shared_ptr<CheatsPanelArgs>& args) {
    // The base class receives the arguments before any button can react to a click.
    UIPanel<CheatsPanelArgs>::OnVisible(args);
    SubscribeButtons(std::make_index_sequence<ButtonCount>{});
}

void CheatsPanel::OnInvisible() {
    for (engine::ui::Button* button : Buttons()) {
        // Drops what OnVisible subscribed, so the next showing starts with empty click events;
        // handlers added from elsewhere go too.
        button->Clicked.Clear();
    }
    UIPanel<CheatsPanelArgs>::OnInvisible();
}

// The copy constructor copies the button pointers as they are, so a clone must swap each for its
// counterpart in the map. The list holds the members' addresses because Buttons returns copies; a
// new button has to be added here as well.
void CheatsPanel::RemapReferences(const engine::CloneMap& map) {
    for (engine::ui::Button** button :
         {&_parts.getCoinsButton, &_parts.getWoodButton, &_parts.getLevelButton, &_parts.openIslandsButton,
          &_parts.openBuildingsButton, &_parts.collectDropOfferButton, &_parts.chestOfferButton,
          &_parts.longAxeOfferButton, &_parts.goldenAxeOfferButton, &_parts.doubleExchangeRateOfferButton,
          &_parts.closeButton}) {
        *button = map.Map(*button);
    }
}

#endif
