/*
 * Pairs each panel's type name with the function that builds its layout; the cheats entry needs
 * TIMBER_CHEATS.
 */
#include "ui/PanelTemplates.h"

#include <array>

namespace {
constexpr std::array Templates{
    PanelTemplate{"GameHUDPanel", &BuildGameHUDPanelTemplate},
    PanelTemplate{"OfferPanel", &BuildOfferPanelTemplate},
    PanelTemplate{"UpgradeShopPanel", &BuildUpgradeShopPanelTemplate},
    PanelTemplate{"SettingsPanel", &BuildSettingsPanelTemplate},
#ifdef TIMBER_CHEATS
    PanelTemplate{"CheatsPanel", &BuildCheatsPanelTemplate},
#endif
};
} // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const PanelTemplate> GamePanelTemplates() {
    return Templates;
}
