/*
 * Puts the bot's own counts and the simulation's offer outcomes into one line of text.
 */
#include "app/autoplay/AutoplayReport.h"

#include <fmt/format.h>

namespace autoplay {

std::string AutoplayReport(const AutoplayStats& bot, const SimulationSummary& summary) {
    // The placeholders are filled by position, so a count added or moved in the text needs the
    // same change in the argument list.
    return fmt::format(
        "Autoplay: {} trees and chests emptied, {} drops collected, {} buildings paid for, {} "
        "exchanges, {} sawmill visits, {} upgrades bought and {} taken for a video in {} shop "
        "visits, {} offers accepted and {} declined after {} taps on DOUBLE, {} targets given up",
        bot.resourcesEmptied, bot.dropsCollected, bot.buildingsOpened, bot.exchangeVisits, bot.sawmillVisits,
        bot.upgradesBought, bot.freeUpgradesTaken, bot.upgradeShopVisits, summary.offersAccepted,
        summary.offersDeclined, bot.doubleTaps, bot.targetsGivenUp);
}

} // namespace autoplay
