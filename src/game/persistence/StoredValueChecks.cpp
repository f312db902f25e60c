#include "persistence/StoredValueChecks.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "core/EnumNames.h"
#include "core/GameError.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

namespace {

// The bound itself passes: a value of 0 with a least of 1 fails as "the level is 0, below 1".
// Taking long long lets integers of different widths share this one check.
void AtLeast(std::string_view what, long long value, long long least) {
    if (value < least) {
        throw GameError(fmt::format("{0} is {1}, below {2}", what, value, least));
    }
}

void NotNegative(std::string_view what, long long value) {
    AtLeast(what, value, 0);
}

// Speeds, reaches, durations and cooldowns: a number of units or seconds, never negative.
void NotNegativeNumber(std::string_view what, float value) {
    // The finite test is needed beside the comparison: NaN < 0 is false, so NaN would pass the
    // second test alone, as would positive infinity.
    if (!std::isfinite(value) || value < 0.0f) {
        throw GameError(fmt::format("{0} is {1}, not a finite number of at least 0", what, value));
    }
}

// RecordReader casts whatever integer it reads to the enumeration, so a number without an
// enumerator can get as far as a model. An empty EnumName marks such a value. The message puts the
// number first and the type name second, hence the swapped placeholders.
template <typename E> void Member(std::string_view what, E value) {
    if (EnumName(value).empty()) {
        throw GameError(fmt::format("{1} is no {0}", what, static_cast<long long>(value)));
    }
}

// The owner is a phrase that completes the message, as in "the amount of the Wood cost of Bridge 1
// is -5, below 0". The two amounts are checked independently; neither is compared with the other.
void CheckAmounts(std::string_view owner, const ResourceModel& resource) {
    NotNegative(fmt::format("the amount of {0}", owner), resource.Amount.Value());
    NotNegative(fmt::format("the total amount of {0}", owner), resource.TotalAmount.Value());
}

std::string Named(std::string_view kind, int id) {
    return fmt::format("{0} {1}", kind, id);
}

// Every flag the game sets, alone or together; 0 and any other bit it never writes.
constexpr int OfferStateBits =
    static_cast<int>(OfferState::Pending) | static_cast<int>(OfferState::Presented) |
    static_cast<int>(OfferState::Accepted) | static_cast<int>(OfferState::Declined) |
    static_cast<int>(OfferState::AdsWatched) | static_cast<int>(OfferState::Disposed);

} // namespace

void CheckStoredValues(const GameBuildingsModel& buildings) {
    for (const BuildingModel* building : buildings.GetBuildings()) {
        std::string name = Named(EnumToString(building->Kind), building->Id);
        for (const auto& cost : building->Costs) {
            // A negative price is simply paid (what is paid is above it), but nothing is ever paid back.
            NotNegative(fmt::format("the paid {0} of {1}", EnumToString(cost->Kind), name),
                        cost->Amount.Value());
        }
    }
}

void CheckStoredValues(const GameResourcesModel&) {
    // A tree or chest of any amount plays: one of no wood or less (a world may set a negative amount)
    // stands empty, and one dug past its last unit is left at 0.
}

void CheckStoredValues(const GameDropModel& drop) {
    NotNegative("the last drop id", drop.LastId());
    // Pending and placed drops obey the same rules, so one loop covers both lists through
    // pointers, without copying them.
    for (const auto* list : {&drop.PendingDrop, &drop.PlacedDrop}) {
        for (const auto& item : *list) {
            Member("DropKind", item->Kind);
            NotNegative(fmt::format("the amount of drop {0}", item->Id), item->Amount);
        }
    }
    // Chances have only a lower bound here; no upper limit is enforced.
    NotNegative("the chest drop chance", drop.DropChestChance);
    NotNegativeNumber("the chest drop cooldown", drop.DropChestCooldown);
    NotNegative("the axe drop chance", drop.DropAxeChance);
    NotNegativeNumber("the axe drop cooldown", drop.DropAxeCooldown);
}

void CheckStoredValues(const GamePlayerModel& player) {
    // Levels start at 1, while experience may be 0.
    AtLeast("the level", player.Level.Value(), 1);
    NotNegative("the experience", player.Experience.Value());
    // The experience a level takes must be at least 1, so 0 is refused here although it is
    // accepted for the experience gained.
    AtLeast("the experience of a level", player.MaxExperience.Value(), 1);
    NotNegativeNumber("the speed", player.Speed);
    for (const auto& counter : player.Resources()) {
        // The player counts wood and coins and nothing else.
        if (counter->Kind != ResourceKind::Wood && counter->Kind != ResourceKind::Coins) {
            throw GameError(fmt::format("the player holds a counter of {0}", EnumToString(counter->Kind)));
        }
        CheckAmounts(fmt::format("the player's {0}", EnumToString(counter->Kind)), *counter);
    }
    // The axe is a nested record with its own kind, so the kind is checked as an enumeration and
    // the measures as plain ranges.
    const DigToolModel& axe = *player.MainDigTool;
    Member("DigToolKind", axe.Kind);
    NotNegative("the axe's power", axe.Power);
    NotNegativeNumber("the axe's range", axe.Range);
    NotNegativeNumber("the axe's duration", axe.Duration);
    NotNegativeNumber("the axe's recharge", axe.Recharge);
    NotNegativeNumber("the magnet's power", player.MagnetResourcesPower);
}

void CheckStoredValues(const GameOffersModel& offers) {
    for (const auto& offer : offers.Offers) {
        Member("OfferKind", offer->Kind);
        int state = static_cast<int>(offer->State);
        // State is a set of flags, so Member, which looks for a single named value, does not fit.
        // Masking with the complement keeps just the bits outside the known flags: Pending
        // together with AdsWatched leaves 0 and passes, while one unknown bit beside them leaves a
        // nonzero rest and fails.
        if (state == 0 || (state & ~OfferStateBits) != 0) {
            throw GameError(fmt::format("{0} is no OfferState", state));
        }
        NotNegative("the amount of an offer", offer->Amount);
    }
}

void CheckStoredValues(const GameSawmillsModel& sawmills) {
    NotNegative("the sawmills' rate", sawmills.AccumulateRate);
    NotNegative("the sawmills' capacity", sawmills.AccumulateMax);
    NotNegativeNumber("the sawmills' cooldown", sawmills.AccumulateCooldown);
    // Stocks are keyed by sawmill id, and the key goes into the message to tell which stock is
    // wrong.
    for (const auto& [id, stock] : sawmills.Stocks()) {
        CheckAmounts(Named("the stock of sawmill", id), *stock);
    }
}

void CheckStoredValues(const GameUpgradesModel& upgrades) {
    for (const auto& upgrade : upgrades.Upgrades()) {
        Member("UpgradeKind", upgrade->Kind);
        // Kind and level together name the upgrade in the later messages, since one kind can occur
        // at several levels. The level's own check uses the kind alone, as the level is the value
        // in question there.
        std::string name = fmt::format("{0} level {1}", EnumToString(upgrade->Kind), upgrade->Level);
        AtLeast(fmt::format("the level of {0}", EnumToString(upgrade->Kind)), upgrade->Level, 1);
        NotNegative(fmt::format("the experience of {0}", name), upgrade->Experience);
        NotNegativeNumber(fmt::format("the value of {0}", name), upgrade->Value);
        NotNegative(fmt::format("the price of {0}", name), upgrade->Price);
    }
}

void CheckStoredValues(const GameTutorialModel& tutorial) {
    for (const auto& arrow : tutorial.Arrows) {
        Member("TutorialTargetType", arrow->TargetType);
    }
    for (const auto& phase : tutorial.Phases()) {
        // An action of a kind the game does not know is marked completed without effect, and a
        // condition of such a kind is never satisfied; a target type has no such reading.
        for (const TutorialAction& action : phase->Actions) {
            Member("TutorialTargetType", action.TargetType);
        }
    }
}
