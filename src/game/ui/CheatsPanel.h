#pragma once

#include <array>

#include "engine/ui/Button.h"
#include "ui/CheatsPanelArgs.h"
#include "ui/UIPanel.h"

// A developer panel whose buttons grant resources and levels, open the world and inject offers.
// Each button calls the matching callback of the current arguments, read when it is clicked.
class CheatsPanel : public UIPanel<CheatsPanelArgs> {
public:
    static constexpr std::size_t ButtonCount = 11;

    // In the order of the arguments' callbacks.
    struct Parts {
        engine::ui::Button* getCoinsButton = nullptr;
        engine::ui::Button* getWoodButton = nullptr;
        engine::ui::Button* getLevelButton = nullptr;
        engine::ui::Button* openIslandsButton = nullptr;
        engine::ui::Button* openBuildingsButton = nullptr;
        engine::ui::Button* collectDropOfferButton = nullptr;
        engine::ui::Button* chestOfferButton = nullptr;
        engine::ui::Button* longAxeOfferButton = nullptr;
        engine::ui::Button* goldenAxeOfferButton = nullptr;
        engine::ui::Button* doubleExchangeRateOfferButton = nullptr;
        engine::ui::Button* closeButton = nullptr;
    };

    explicit CheatsPanel(const Parts& parts) : _parts(parts) {}
    CheatsPanel(const CheatsPanel& other) : UIPanel<CheatsPanelArgs>(other), _parts(other._parts) {}

    const Parts& GetParts() const { return _parts; }
    // The eleven buttons in the order of the arguments' callbacks.
    std::array<engine::ui::Button*, ButtonCount> Buttons() const;

    void OnInvisible() override;
    engine::ui::Button* BackButton() const override { return _parts.closeButton; }

protected:
    void OnVisible(const std::shared_ptr<CheatsPanelArgs>& args) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    template <std::size_t Index> void Clicked();
    template <std::size_t... Index> void SubscribeButtons(std::index_sequence<Index...>);

    Parts _parts;
};
