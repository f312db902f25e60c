#pragma once

#include <vector>

#include "engine/core/ScopedConnection.h"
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
        engine::GameObject* upgradesRoot = nullptr;
        engine::ui::Button* closeButton = nullptr;
    };

    explicit UpgradeShopPanel(const Parts& parts) : _parts(parts) {}
    // A copy starts without rows.
    UpgradeShopPanel(const UpgradeShopPanel& other)
        : UIPanel<UpgradeShopPanelArgs>(other), _parts(other._parts) {}

    void OnInvisible() override;
    // Replaces the rows by one per owned kind of the arguments.
    void UpdateUpgradeItems();

    const std::vector<UpgradeItemSubPanel*>& Rows() const { return _upgradeSubPanels; }
    const Parts& GetParts() const { return _parts; }

protected:
    void OnVisible(const std::shared_ptr<UpgradeShopPanelArgs>& args) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnCloseClicked();
    void DestroyRows();
    void FillRow(UpgradeItemSubPanel& row, const UpgradeModel& current, const UpgradeModel* next) const;

    Parts _parts;
    engine::ScopedConnection _closeClicked;
    std::vector<UpgradeItemSubPanel*> _upgradeSubPanels;
};
