/*
 * Picks the bot's next target from one frame's view, tells when a target is no longer worth
 * pursuing, and turns it into a spot and a direction to stand in. Choosing goes by elimination:
 * the finders return a key, of kind None when they have nothing, and the first real key in
 * priority order wins. Keys carry kind, group and id instead of pointers, so a target outlives its
 * view and is looked up again in a later one. Avoidances in the caller's BotMemory filter the
 * choice, but play no part in judging whether a running target is still wanted.
 */
#include "app/autoplay/BotPlanner.h"

#include <limits>
#include <vector>

#include "app/autoplay/BotGeometry.h"
#include "app/autoplay/BotSpending.h"

namespace autoplay {

namespace {

// How close to a tree the player stands to chop it: well inside the wood axe's reach.
constexpr float ChopDistance = 1.3f;
// Seconds an expired avoidance is kept before it is forgotten.
constexpr float AvoidMemory = 120.0f;
// A chest is worth a detour of this many units over the nearest tree.
constexpr float ChestBonus = 4.0f;

// The errand is part of the key, so a sawmill avoided as a Pay target is still free as a Sawmill
// target.
TargetKey BuildingKey(TargetKind kind, const BotBuilding& building) {
    return {kind, static_cast<int>(building.kind), building.id};
}

bool IsClosedAndVisible(const BotBuilding& building) {
    return !building.isOpen && building.isVisible;
}

// Lowest score wins, and on a tie the earlier building stays. The result is null when no score
// beats the starting value. The pointer leads into view.buildings, so it holds only while that
// vector is left unchanged.
template <typename Score> const BotBuilding* Best(const BotView& view, Score score) {
    const BotBuilding* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const BotBuilding& building : view.buildings) {
        const float s = score(building);
        if (s < bestScore) {
            bestScore = s;
            best = &building;
        }
    }
    return best;
}

// Equals the score Best starts from, and the strict comparison there means a building scored this
// way cannot be picked.
constexpr float Never = std::numeric_limits<float>::max();

TargetKey NearestDrop(const BotView& view, const BotMemory& memory) {
    TargetKey best;
    float bestDistance = DropRadius;
    for (const BotDrop& drop : view.drops) {
        const TargetKey key{TargetKind::Drop, 0, drop.id};
        const float distance = FlatDistance(view.position, drop.position);
        // The limit starts at DropRadius and shrinks with each hit. Less-or-equal admits drop at
        // exactly 12 units, and of two equally distant pieces the later one wins.
        if (drop.reachable && distance <= bestDistance && !memory.IsAvoided(key, view.time)) {
            bestDistance = distance;
            best = key;
        }
    }
    return best;
}

TargetKey ResourceKey(const BotResource& resource) {
    return {TargetKind::Resource, static_cast<int>(resource.kind), resource.id};
}

bool IsDiggable(const BotResource& resource) {
    return resource.isVisible && resource.amount > 0 &&
           (resource.kind == ResourceKind::Tree || resource.kind == ResourceKind::ChestWood);
}

bool IsAnySawmillOpen(const BotView& view) {
    for (const BotBuilding& building : view.buildings) {
        if (building.kind == BuildingKind::Sawmill && building.isOpen) {
            return true;
        }
    }
    return false;
}

// Rationing holds back trees but not wood chests, and needs an open sawmill, so a player without
// one can still chop. Memory is const here: the caller has to record lastTreeChosen for the
// interval to count.
TargetKey NearestResource(const BotView& view, const BotMemory& memory, const Persona& persona) {
    // A player who lets the sawmills work for it chops a tree now and then only.
    const bool treesRationed = persona.TreeInterval() > 0.0f &&
                               view.time - memory.lastTreeChosen < persona.TreeInterval() &&
                               IsAnySawmillOpen(view);
    TargetKey best;
    float bestScore = Never;
    for (const BotResource& resource : view.resources) {
        const TargetKey key = ResourceKey(resource);
        if (!IsDiggable(resource) || memory.IsAvoided(key, view.time) ||
            (treesRationed && resource.kind == ResourceKind::Tree)) {
            continue;
        }
        float score = FlatDistance(view.position, resource.position);
        // A chest 10 units away scores 6: it beats a tree at 7 and loses to one at 5.
        if (resource.kind == ResourceKind::ChestWood) {
            score -= ChestBonus;
        }
        if (score < bestScore) {
            bestScore = score;
            best = key;
        }
    }
    return best;
}

// The first tutorial arrow over something the bot can go for now.
TargetKey ArrowTarget(const BotView& view, const BotMemory& memory) {
    // An arrow whose target is gone, avoided or not yet affordable is passed over, and the next
    // one is tried.
    for (const BotArrow& arrow : view.arrows) {
        TargetKey key;
        if (arrow.isBuilding) {
            const BotBuilding* building = view.FindBuilding(static_cast<BuildingKind>(arrow.kind), arrow.id);
            if (building && IsClosedAndVisible(*building) && CanAfford(*building, view)) {
                key = BuildingKey(TargetKind::Pay, *building);
            }
        } else {
            const BotResource* resource = view.FindResource(static_cast<ResourceKind>(arrow.kind), arrow.id);
            if (resource && IsDiggable(*resource)) {
                key = ResourceKey(*resource);
            }
        }
        if (key.kind != TargetKind::None && !memory.IsAvoided(key, view.time)) {
            return key;
        }
    }
    return {};
}

// The caller's list is built in full before this runs, so the finders in it are evaluated even
// when the first one wins. They must stay free of side effects.
TargetKey FirstAvailable(std::initializer_list<TargetKey> keys) {
    for (const TargetKey& key : keys) {
        if (key.kind != TargetKind::None) {
            return key;
        }
    }
    return {};
}

template <typename Accept>
TargetKey NearestBuilding(const BotView& view, const BotMemory& memory, TargetKind kind, Accept accept) {
    // `kind` only labels the errand for the key and the avoidance check; which buildings qualify
    // is up to `accept`.
    const BotBuilding* best = Best(view, [&](const BotBuilding& b) {
        if (!accept(b) || memory.IsAvoided(BuildingKey(kind, b), view.time)) {
            return Never;
        }
        return FlatDistance(view.position, b.position);
    });
    return best ? BuildingKey(kind, *best) : TargetKey{};
}

// Price decides and distance settles near ties: 100 units of walking weigh as much as one wood, so
// a building worth 30 loses to one worth 31 only when it lies over 100 units further away.
TargetKey AffordableBuilding(const BotView& view, const BotMemory& memory) {
    const BotBuilding* best = Best(view, [&](const BotBuilding& b) {
        const bool worth = IsClosedAndVisible(b) && CanAfford(b, view) &&
                           !memory.IsAvoided(BuildingKey(TargetKind::Pay, b), view.time);
        return worth ? static_cast<float>(WoodWorth(view, b.woodDue, b.coinsDue)) +
                           0.01f * FlatDistance(view.position, b.position)
                     : Never;
    });
    return best ? BuildingKey(TargetKind::Pay, *best) : TargetKey{};
}

} // namespace

// At exactly `until` the target is free again. Entries that ran out are merely ignored here; Avoid
// erases them.
bool BotMemory::IsAvoided(const TargetKey& key, float time) const {
    for (const AvoidedTarget& avoid : avoided) {
        if (avoid.key == key && time < avoid.until) {
            return true;
        }
    }
    return false;
}

// Keeps one entry per key: a repeated call overwrites the end time, even with an earlier one.
// Pruning counts back from the new end, so with `until` at 500 the entries ending at 380 or before
// go.
void BotMemory::Avoid(const TargetKey& key, float until) {
    // Drop ids keep counting: avoidances that ran out long before this one ends are forgotten, so
    // the list stays short over a long game.
    std::erase_if(avoided, [&](const AvoidedTarget& avoid) { return avoid.until <= until - AvoidMemory; });
    for (AvoidedTarget& avoid : avoided) {
        if (avoid.key == key) {
            avoid.until = until;
            return;
        }
    }
    avoided.push_back({key, until});
}

// The piece is avoided by id before it is looked up, so that works even when it has left the view.
// Its neighbours need its position, and are measured from it alone, not from one another.
void AvoidDropsAround(int id, const BotView& view, BotMemory& memory, float until) {
    memory.Avoid({TargetKind::Drop, 0, id}, until);
    const BotDrop* stuck = view.FindDrop(id);
    if (!stuck) {
        return;
    }
    for (const BotDrop& drop : view.drops) {
        if (FlatDistance(drop.position, stuck->position) <= UnreachableDropSpread) {
            memory.Avoid({TargetKind::Drop, 0, drop.id}, until);
        }
    }
}

TargetKey ChooseNextTarget(const BotView& view, const BotMemory& memory, const Persona& persona) {
    // The island may have a price, as long as it can be paid now; it then comes before any other
    // building, however cheap.
    const auto freeIsland = [&](const BotBuilding& b) {
        return b.kind == BuildingKind::Island && IsClosedAndVisible(b) && CanAfford(b, view);
    };
    // The stock asked for grows with the walk: 10 units away it takes 20 + 2 * 10 = 40 wood.
    const auto sawmillWithStock = [&](const BotBuilding& b) {
        return b.kind == BuildingKind::Sawmill && b.isOpen &&
               static_cast<float>(b.stock) >=
                   SawmillWorthVisiting + SawmillWoodPerUnitAway * FlatDistance(view.position, b.position);
    };
    // The kind is captured by value because the parameter is gone by the time the finder calls the
    // predicate.
    const auto openOf = [&](BuildingKind kind) {
        return [kind](const BotBuilding& b) {
            return b.kind == kind && b.isOpen;
        };
    };
    if (HasNothingLeftToBuy(view)) {
        // Done: the drop still lying around is picked up, and then there is nothing to work for.
        return NearestDrop(view, memory);
    }
    // The position in this list is the priority. Resources come last, since any one in view would
    // hide whatever followed.
    return FirstAvailable({
        NearestDrop(view, memory),
        NearestBuilding(view, memory, TargetKind::Pay, freeIsland),
        ArrowTarget(view, memory),
        AffordableBuilding(view, memory),
        persona.BuysUpgrades() && WantsUpgrade(view, memory)
            ? NearestBuilding(view, memory, TargetKind::UpgradeShop, openOf(BuildingKind::UpgradeShop))
            : TargetKey{},
        NearestBuilding(view, memory, TargetKind::Sawmill, sawmillWithStock),
        persona.Exchanges() && WantsExchange(view)
            ? NearestBuilding(view, memory, TargetKind::Exchange, openOf(BuildingKind::ExchangeShop))
            : TargetKey{},
        NearestResource(view, memory, persona),
    });
}

// Looser than the tests for choosing: any stock keeps a sawmill and part of the price keeps a
// building, so a target isn't dropped halfway because the work on it uses those up.
bool IsStillWanted(const TargetKey& target, const BotView& view, const BotMemory& memory) {
    // Looked up on demand, because `group` holds a building kind only for building targets; for a
    // resource it is a resource kind.
    const auto building = [&] {
        return view.FindBuilding(static_cast<BuildingKind>(target.group), target.id);
    };
    switch (target.kind) {
    case TargetKind::None:
        return false;
    case TargetKind::Drop:
        return view.FindDrop(target.id) != nullptr;
    case TargetKind::Resource: {
        const BotResource* resource = view.FindResource(static_cast<ResourceKind>(target.group), target.id);
        return resource && IsDiggable(*resource);
    }
    case TargetKind::Pay: {
        // With 5 wood due, no coins due and no wood in hand the target is dropped. With nothing
        // due at all it is kept until the building opens.
        const BotBuilding* b = building();
        // Once paying has begun, the player stays while anything is left to pay with.
        return b && IsClosedAndVisible(*b) && view.level >= b->levelRequirement &&
               ((b->woodDue > 0 && view.wood > 0) || (b->coinsDue > 0 && view.coins > 0) ||
                (b->woodDue <= 0 && b->coinsDue <= 0));
    }
    case TargetKind::Exchange:
        return KeepsExchanging(view);
    case TargetKind::Sawmill: {
        const BotBuilding* b = building();
        return b && b->isOpen && b->stock > 0;
    }
    case TargetKind::UpgradeShop: {
        const BotBuilding* b = building();
        // Recording a visit in lastUpgradeShopVisit ends this target for 45 seconds. The starting
        // value of -1000 lets the first visit through from time zero.
        return b && b->isOpen && view.time - memory.lastUpgradeShopVisit >= UpgradeShopInterval;
    }
    }
    return false;
}

// Counting from zero, offers 0 and 1 are taken, 2 is turned down, 3 and 4 are taken, 5 is turned
// down.
bool ShouldAcceptOffer(int offersAnsweredBefore) {
    return offersAnsweredBefore % 3 != 2;
}

// `goal` is written only when the result is true; otherwise it keeps what it held.
bool GoalFor(const TargetKey& target, const BotView& view, Vec3 from, StandGoal& goal) {
    switch (target.kind) {
    case TargetKind::None:
        return false;
    case TargetKind::Drop: {
        const BotDrop* drop = view.FindDrop(target.id);
        if (!drop) {
            return false;
        }
        goal = {drop->position, {}};
        return true;
    }
    case TargetKind::Resource: {
        const BotResource* resource = view.FindResource(static_cast<ResourceKind>(target.group), target.id);
        if (!resource) {
            return false;
        }
        // Stop short of it on the side the walk comes from, looking at it.
        Vec3 back = FlatDirection(resource->position, from);
        // Standing exactly on the resource leaves no direction to step back in, so a fixed side is
        // taken; otherwise the goal would be the resource's own position with no direction to look
        // in.
        if (back.x == 0.0f && back.z == 0.0f) {
            back = {0.0f, 0.0f, -1.0f};
        }
        // For a resource at x 10 approached from x 0, `back` points to -x, so the spot is x 8.7
        // and the look goes towards +x.
        goal = {resource->position + back * ChopDistance, back * -1.0f};
        return true;
    }
    // Paying, exchanging, collecting and upgrading share the spot in front of the building,
    // whichever side the walk comes from.
    default: {
        const BotBuilding* building = view.FindBuilding(static_cast<BuildingKind>(target.group), target.id);
        if (!building) {
            return false;
        }
        goal = {FrontSpot(building->position, building->forward), FlatDirection({}, building->forward)};
        return true;
    }
    }
}

} // namespace autoplay
