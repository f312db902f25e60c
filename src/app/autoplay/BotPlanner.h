#pragma once

#include <vector>

#include "app/autoplay/ApproachController.h"
#include "app/autoplay/BotView.h"
#include "app/autoplay/Persona.h"

// The bot's choices: what to do next and whether what it does is still worth doing. A player's
// priorities: pick up what lies around, walk onto new islands, build what it can pay for, follow
// the tutorial's arrows, spend coins on upgrades, empty the sawmills, exchange wood for the coins
// the next purchase needs, and otherwise chop the nearest tree, until nothing is left to buy.
namespace autoplay {

enum class TargetKind { None, Drop, Resource, Pay, Exchange, Sawmill, UpgradeShop };

// What a target is about: a drop (by id), a resource or a building (by kind and id).
struct TargetKey {
    TargetKind kind = TargetKind::None;
    int group = 0;
    int id = 0;

    friend bool operator==(const TargetKey&, const TargetKey&) = default;
};

// What the bot remembers between frames.
struct BotMemory {
    struct AvoidedTarget {
        TargetKey key;
        float until = 0.0f;
    };
    // Targets it gave up on (out of reach, nothing happening there) and until when.
    std::vector<AvoidedTarget> avoided;
    float lastUpgradeShopVisit = -1000.0f;
    // When the bot last went for a tree.
    float lastTreeChosen = -1000.0f;

    bool IsAvoided(const TargetKey& key, float time) const;
    void Avoid(const TargetKey& key, float until);
};

// Drop further than this is left for later.
inline constexpr float DropRadius = 12.0f;
// A sawmill is worth the walk from this much wood on, and a little more for every unit of the walk:
// the wood the way there and back would have chopped.
inline constexpr int SawmillWorthVisiting = 20;
inline constexpr float SawmillWoodPerUnitAway = 2.0f;
// Seconds between two visits to the upgrade shop.
inline constexpr float UpgradeShopInterval = 45.0f;
// Without the coins for an upgrade, the shop is still worth a look this often: an upgrade may be
// offered for watching a video.
inline constexpr float FreeUpgradeInterval = 120.0f;

// Drop this close to a piece the player could not get to lies behind the same obstacle.
inline constexpr float UnreachableDropSpread = 1.5f;

// The persona's rules leave out what that kind of player does not do.
TargetKey ChooseNextTarget(const BotView& view, const BotMemory& memory, const Persona& persona = {});
// The player could not get to the drop `id`: it and the drop lying close to it are left alone until
// `until`, instead of being walked into one piece after the other.
void AvoidDropsAround(int id, const BotView& view, BotMemory& memory, float until);
// False once the target is done or no longer worth it.
bool IsStillWanted(const TargetKey& target, const BotView& view, const BotMemory& memory);
// Offers are taken twice and turned down the third time, so a run sees both answers.
bool ShouldAcceptOffer(int offersAnsweredBefore);
// Where to stand for the target, approached from `from`; none for an unknown or gone target.
bool GoalFor(const TargetKey& target, const BotView& view, Vec3 from, StandGoal& goal);

} // namespace autoplay
