#pragma once

#include <vector>

#include "engine/core/ScopedConnection.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/UIPanel.h"
#include "ui/UISubPanelsFactory.h"
#include "ui/UpgradeIconsFactory.h"
#include "ui/UpgradeItemSubPanel.h"
#include "ui/UpgradeShopPanelArgs.h"

// The upgrade shop: one row per upgrade kind owned, built afresh at every showing.
class UpgradeShopPanel : public UIPanel<UpgradeShopPanelArgs> {
public:
    struct Parts {
        UISubPanelsFactory* subPanelsFactory = nullptr;
        UpgradeIconsFactory* iconsFactory = nullptr;
        engine::GameObject* frame = nullptr;
        engine::GameObject* upgradesRoot = nullptr;
        engine::ui::Button* closeButton = nullptr;
    };

    // The frame as it stands in a wide window, and the narrower, taller one of a standing window.
    static constexpr engine::Vec2 WideFrame{900.0f, 620.0f};
    static constexpr engine::Vec2 NarrowFrame{580.0f, 950.0f};
    // The margin kept round the frame.
    static constexpr engine::Vec2 RoomRound{40.0f, 40.0f};
    // A standing window at 100 % has room to spare across for the narrow frame: it is drawn up
    // to this much larger there, which still leaves 150 % clearly larger than 100 %.
    static constexpr float NarrowGrowth = 1.15f;

    explicit UpgradeShopPanel(const Parts& parts) : _parts(parts) {}
    // A copy starts without rows.
    UpgradeShopPanel(const UpgradeShopPanel& other)
        : UIPanel<UpgradeShopPanelArgs>(other), _parts(other._parts) {}

    void OnInvisible() override;
    // The first row's buy button, else its free button, else close; back closes.
    engine::ui::Widget* DefaultFocus() const override;
    engine::ui::Button* BackButton() const override { return _parts.closeButton; }
    // Shows one row per owned kind of the arguments. The rows are kept and filled again each time
    // (more are made only when more are needed), so opening the shop allocates nothing.
    void UpdateUpgradeItems();

    const std::vector<UpgradeItemSubPanel*>& Rows() const { return _upgradeSubPanels; }
    const Parts& GetParts() const { return _parts; }
    bool IsNarrow() const { return _narrow; }

protected:
    void OnVisible(const std::shared_ptr<UpgradeShopPanelArgs>& args) override;
    // Follows the window and the UI scale with the arrangement, also while the shop is open.
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnCloseClicked();
    void HideRows();
    UpgradeItemSubPanel& RowAt(std::size_t index);
    void FillRow(std::size_t index, const UpgradeModel& current, const UpgradeModel* next);
    void OnRowClicked(std::size_t index, bool free) const;
    void Arrange(bool narrow);

    // What a row's buttons buy; the row's handlers read it when clicked.
    struct RowOffer {
        UpgradeKind kind{};
        bool hasNext = false;
    };

    Parts _parts;
    // The narrow frame, with each row's buttons under its texts, rather than the wide one.
    bool _narrow = false;
    bool _arranged = false;
    engine::ScopedConnection _closeClicked;
    // The rows shown, and every row made so far (shown ones first), with what each one offers.
    std::vector<UpgradeItemSubPanel*> _upgradeSubPanels;
    std::vector<UpgradeItemSubPanel*> _rowPool;
    std::vector<RowOffer> _rowOffers;
};
