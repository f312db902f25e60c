/*
 * Collects, as lines of text, the places where a world configuration contradicts itself or cannot
 * play out as listed. One Checker serves one call: its constructor indexes the buildings and
 * resources by kind and id, and Run then takes the refused values from WorldValueRules and lets
 * each check append to the same list. The checks read the configuration and those two indexes but
 * not each other's results, so after the refused values their order decides just the order of the
 * lines. Nothing is changed or thrown on a finding; a bad entry is reported and the walk goes on.
 */
#include "persistence/GameConfigCheck.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "core/FloatToInt.h"
#include "models/DropKind.h"
#include "models/TutorialKinds.h"
#include "models/UpgradeKind.h"
#include "persistence/ConfigPairKind.h"
#include "persistence/WorldValueRules.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace {

using Key = std::pair<int, int>;

// A number counts as known when EnumName has a non-empty name for it, so a kind added to an enum
// without a name is still reported as unknown here.
template <typename E> bool IsKnown(int value) {
    return !EnumName(static_cast<E>(value)).empty();
}

class Checker {
public:
    // Both indexes are filled before any check runs, so a pairing or a tutorial target may refer
    // to an object wherever it stands in the lists. Objects listed twice collapse into one key,
    // which is why the duplicate checks keep sets of their own.
    explicit Checker(const GameConfig& config) : _config(config) {
        for (const ResourceConfig& r : config.Resources) {
            _resources.insert({r.Kind, r.Id});
        }
        for (const BuildingConfig& b : config.Buildings) {
            _buildings.insert({b.Kind, b.Id});
        }
    }

    std::vector<std::string> Run() {
        // This assignment replaces the whole list, so it has to stay ahead of the checks, which
        // append.
        _findings = WorldValueRules::RefusedValues(_config);
        CheckResources();
        CheckBuildings();
        CheckPairings();
        CheckReachability();
        CheckTutorial();
        CheckUpgrades();
        // A member is not moved from implicitly on return; without std::move the list would be
        // copied.
        return std::move(_findings);
    }

private:
    // The format string is checked against the argument types at compile time. Numbered
    // placeholders let one argument appear several times in a message.
    template <typename... Args> void Report(fmt::format_string<Args...> text, Args&&... args) {
        _findings.push_back(fmt::format(text, std::forward<Args>(args)...));
    }

    // Kind and id form the key together: the same id under two kinds means two different objects.
    bool HasBuilding(int kind, int id) const { return _buildings.count({kind, id}) > 0; }
    bool HasResource(int kind, int id) const { return _resources.count({kind, id}) > 0; }

    void CheckResources() {
        std::set<Key> seen;
        for (const ResourceConfig& r : _config.Resources) {
            std::string name = ResourceConfigName(r.Kind, r.Id);
            // A repeated key is reported, but the entry still runs through the checks below, so
            // one entry can give several findings.
            if (!seen.insert({r.Kind, r.Id}).second) {
                Report("Resource {0} occurs twice; the game keeps the first", name);
            }
            auto kind = static_cast<ResourceKind>(r.Kind);
            if (kind != ResourceKind::Tree && kind != ResourceKind::ChestWood) {
                Report("Resource {0} is never dug: only Tree and ChestWood stand in the world", name);
            }
            // The branches go from the lowest amount up, so one entry gets at most one of these
            // lines. A ChestWood with 2 is reported by the last branch, while a Tree with 2
            // passes.
            if (r.Amount < 0) {
                Report("Resource {0} holds {1} wood: it stands empty", name, r.Amount);
            } else if (r.Amount == 0) {
                Report("Resource {0} holds no wood", name);
            } else if (kind == ResourceKind::ChestWood && r.Amount < 3) {
                Report("Resource {0} holds {1} wood; a chest holds at least 3", name, r.Amount);
            }
        }
    }

    void CheckBuildings() {
        std::set<Key> seen;
        for (const BuildingConfig& b : _config.Buildings) {
            std::string name = BuildingConfigName(b.Kind, b.Id);
            if (!seen.insert({b.Kind, b.Id}).second) {
                Report("Building {0} occurs twice; the game keeps the first", name);
            }
            if (!IsKnown<BuildingKind>(b.Kind)) {
                Report("Building {0} has no known kind", name);
            }
            // A price of 0 and an empty cost list both pass without a finding. The kind is tested
            // first, so a negative amount of an unpayable kind is reported once, for its kind.
            for (const ResourceConfig& cost : b.Costs) {
                auto kind = static_cast<ResourceKind>(cost.Kind);
                if (kind != ResourceKind::Wood && kind != ResourceKind::Coins) {
                    Report("Building {0} costs {1} of kind {2}; only Wood and Coins can be paid", name,
                           cost.Amount, EnumToString(kind));
                } else if (cost.Amount < 0) {
                    // Nothing paid is already more than the price.
                    Report("Building {0} has a negative price {1} of {2}: it counts as paid", name,
                           cost.Amount, EnumToString(kind));
                }
            }
        }
    }

    // The revealed object of a pairing, for messages.
    static std::string PairedName(const ConfigPair& p) {
        // Whatever is not BuildingToResource is named as a building. Unknown kinds do not get this
        // far, since CheckPairings skips them before it asks for the name.
        return p.Kind == static_cast<int>(ConfigPairKind::BuildingToResource)
                   ? ResourceConfigName(p.PairedKind, p.PairedId)
                   : BuildingConfigName(p.PairedKind, p.PairedId);
    }

    void CheckPairings() {
        for (const ConfigPair& p : _config.PairedConfigs) {
            std::string origin = BuildingConfigName(p.OriginKind, p.OriginId);
            if (!IsKnown<ConfigPairKind>(p.Kind)) {
                Report("Pairing of {0} has the unknown kind {1} and reveals nothing", origin, p.Kind);
                // The kind decides whether the paired key means a resource or a building, so
                // without a known kind there is no index to look it up in.
                continue;
            }
            if (!HasBuilding(p.OriginKind, p.OriginId)) {
                Report("Pairing {0} -> {1}: the origin building {0} does not exist", origin, PairedName(p));
            }
            bool toResource = p.Kind == static_cast<int>(ConfigPairKind::BuildingToResource);
            bool pairedExists =
                toResource ? HasResource(p.PairedKind, p.PairedId) : HasBuilding(p.PairedKind, p.PairedId);
            // Tested apart from the origin, so a pairing with both ends missing gives two
            // findings.
            if (!pairedExists) {
                Report("Pairing {0} -> {1}: the revealed {2} {1} does not exist", origin, PairedName(p),
                       toResource ? "resource" : "building");
            }
        }
    }

    // Walks the building-to-building pairings from the first island (the island with the lowest id):
    // whatever the walk does not reach is never shown.
    void CheckReachability() {
        // Optional rather than a start number, so that any id can be the lowest. Islands 3, 1 and
        // 2 in that order give 1.
        std::optional<int> firstIsland;
        for (const BuildingConfig& b : _config.Buildings) {
            if (b.Kind == static_cast<int>(BuildingKind::Island) && (!firstIsland || b.Id < *firstIsland)) {
                firstIsland = b.Id;
            }
        }
        if (!firstIsland) {
            // A configuration without buildings and resources has nothing to reveal, so the
            // missing island is no finding there.
            if (!_config.Buildings.empty() || !_config.Resources.empty()) {
                Report("There is no island: no building or resource is ever revealed");
            }
            return;
        }
        // The root counts as reached from the start: it is not reported itself, and a pairing that
        // leads back to it does not queue it again.
        std::set<Key> reached{{static_cast<int>(BuildingKind::Island), *firstIsland}};
        std::deque<Key> open{{static_cast<int>(BuildingKind::Island), *firstIsland}};
        std::set<Key> revealedResources;
        while (!open.empty()) {
            Key origin = open.front();
            open.pop_front();
            for (const ConfigPair& p : _config.PairedConfigs) {
                if (Key{p.OriginKind, p.OriginId} != origin) {
                    continue;
                }
                Key paired{p.PairedKind, p.PairedId};
                if (p.Kind == static_cast<int>(ConfigPairKind::BuildingToResource)) {
                    // Resources are noted but not queued, as a pairing's origin is a building. A
                    // key that no listed resource has does no harm, because the set is later asked
                    // just about listed ones.
                    revealedResources.insert(paired);
                } else if (p.Kind == static_cast<int>(ConfigPairKind::BuildingToBuilding) &&
                           HasBuilding(paired.first, paired.second) && reached.insert(paired).second) {
                    // A building is queued on its first arrival alone, so a ring such as A to B to
                    // A ends. HasBuilding is asked before the insert, so a chain does not continue
                    // through a missing building: with island 1 to a missing X and X to Y, Y is
                    // reported as never revealed.
                    open.push_back(paired);
                }
            }
        }
        std::string root = BuildingConfigName(static_cast<int>(BuildingKind::Island), *firstIsland);
        // Keeps an object that is listed twice from being reported here twice.
        std::set<Key> reported;
        for (const BuildingConfig& b : _config.Buildings) {
            if (!reached.count({b.Kind, b.Id}) && reported.insert({b.Kind, b.Id}).second) {
                Report("Building {0} is never revealed: no pairing chain from {1} leads to it",
                       BuildingConfigName(b.Kind, b.Id), root);
            }
        }
        // Buildings and resources share the same number pairs as keys. Without the clear, an
        // unrevealed building {1, 2} would silence an unrevealed resource {1, 2}.
        reported.clear();
        for (const ResourceConfig& r : _config.Resources) {
            if (!revealedResources.count({r.Kind, r.Id}) && reported.insert({r.Kind, r.Id}).second) {
                Report("Resource {0} is never revealed: no pairing chain from {1} leads to it",
                       ResourceConfigName(r.Kind, r.Id), root);
            }
        }
    }

    void CheckTutorial() {
        std::set<int> ids;
        for (const TutorialPhaseConfig& phase : _config.TutorialPhases) {
            if (!ids.insert(phase.Id).second) {
                Report("Tutorial phase {0} occurs twice; the game merges the second into the first",
                       phase.Id);
            }
            CheckActions(phase);
            CheckConditions(phase);
        }
        // The set is sorted, so the order of the phases in the list does not matter. Ids 1, 2 and
        // 4 report phase 4, with the chain ending at 2 and no phase 3. The first condition guards
        // the empty set, where std::next would step past the end.
        for (auto it = ids.begin(); it != ids.end() && std::next(it) != ids.end(); ++it) {
            if (*std::next(it) != *it + 1) {
                Report("Tutorial phase {0} is never reached: the chain of phases ends at {1} (no phase {2})",
                       *std::next(it), *it, *it + 1);
                // One gap cuts off all the phases after it, so further gaps would add nothing.
                break;
            }
        }
    }

    // Whether the target an action or an arrow aims at exists; names what is missing otherwise.
    std::optional<std::string> MissingTarget(int targetType, int targetKind, int targetId) const {
        // An empty result means nothing is missing. The switch has no default: a number that
        // matches no case falls through to the last return. For a drop the id is not looked at,
        // and for the player neither kind nor id is.
        switch (static_cast<TutorialTargetType>(targetType)) {
        case TutorialTargetType::Building:
            if (!HasBuilding(targetKind, targetId)) {
                return fmt::format("the building {0} does not exist",
                                   BuildingConfigName(targetKind, targetId));
            }
            return std::nullopt;
        case TutorialTargetType::Resource:
            if (!HasResource(targetKind, targetId)) {
                return fmt::format("the resource {0} does not exist",
                                   ResourceConfigName(targetKind, targetId));
            }
            return std::nullopt;
        case TutorialTargetType::Drop:
            if (!IsKnown<DropKind>(targetKind)) {
                return fmt::format("{0} is no kind of drop", targetKind);
            }
            return std::nullopt;
        case TutorialTargetType::Player:
            return std::nullopt;
        }
        return fmt::format("{0} is no target type", targetType);
    }

    void CheckActions(const TutorialPhaseConfig& phase) {
        // The set is made anew for each phase, so two phases may use the same action id.
        std::set<int> ids;
        for (const TutorialActionConfig& a : phase.Actions) {
            std::string where = fmt::format("Tutorial phase {0}, action {1}", phase.Id, a.Id);
            if (!ids.insert(a.Id).second) {
                Report("{0} occurs twice; the game keeps the first", where);
            }
            // Run has already put the refused values of the whole configuration at the head of the
            // list; going on would report the same action again.
            if (!WorldValueRules::RefusedValues(a).empty()) {
                continue; // listed with the refused values
            }
            if (!IsKnown<TutorialActionKind>(a.Kind)) {
                Report("{0} has the unknown kind {1}: it is completed without effect", where, a.Kind);
                continue;
            }
            auto kind = static_cast<TutorialActionKind>(a.Kind);
            auto type = static_cast<TutorialTargetType>(a.TargetType);
            // An arrow may aim at any type MissingTarget knows, while FocusCamera and Open narrow
            // the type first. A Drop target of a known kind therefore passes for MarkArrow and is
            // reported for Open. A known kind outside these three has no target check.
            if (kind == TutorialActionKind::MarkArrow) {
                if (auto missing = MissingTarget(a.TargetType, a.TargetKind, a.TargetId)) {
                    Report("{0} (MarkArrow): {1}", where, *missing);
                }
            } else if (kind == TutorialActionKind::FocusCamera) {
                if (type != TutorialTargetType::Building && type != TutorialTargetType::Resource) {
                    Report("{0} (FocusCamera) aims at a {1}; the camera then looks at the world origin",
                           where, EnumToString(type));
                } else if (auto missing = MissingTarget(a.TargetType, a.TargetKind, a.TargetId)) {
                    Report("{0} (FocusCamera): {1}", where, *missing);
                }
            } else if (kind == TutorialActionKind::Open) {
                if (type != TutorialTargetType::Building) {
                    Report("{0} (Open) aims at a {1} and opens nothing; only buildings open", where,
                           EnumToString(type));
                } else if (auto missing = MissingTarget(a.TargetType, a.TargetKind, a.TargetId)) {
                    Report("{0} (Open): {1}", where, *missing);
                }
            }
        }
    }

    void CheckConditions(const TutorialPhaseConfig& phase) {
        std::set<int> ids;
        for (const TutorialConditionConfig& c : phase.Conditions) {
            std::string where = fmt::format("Tutorial phase {0}, condition {1}", phase.Id, c.Id);
            if (!ids.insert(c.Id).second) {
                Report("{0} occurs twice; the game keeps the first", where);
            }
            // Which fields matter depends on the kind: PickupDrop leaves the id unread, and
            // AchieveLevel needs its empty case so that it does not land in the default as
            // unknown.
            switch (static_cast<TutorialConditionKind>(c.Kind)) {
            case TutorialConditionKind::DigResource:
                if (!HasResource(c.TargetKind, c.TargetId)) {
                    Report("{0} (DigResource): the resource {1} does not exist", where,
                           ResourceConfigName(c.TargetKind, c.TargetId));
                }
                break;
            case TutorialConditionKind::OpenBuilding:
                if (!HasBuilding(c.TargetKind, c.TargetId)) {
                    Report("{0} (OpenBuilding): the building {1} does not exist", where,
                           BuildingConfigName(c.TargetKind, c.TargetId));
                }
                break;
            case TutorialConditionKind::PickupDrop:
                if (!IsKnown<DropKind>(c.TargetKind)) {
                    Report("{0} (PickupDrop): {1} is no kind of drop", where, c.TargetKind);
                }
                break;
            case TutorialConditionKind::AchieveLevel:
                break;
            default:
                Report("{0} has the unknown kind {1}: it is never satisfied, so phase {2} never ends", where,
                       c.Kind, phase.Id);
                break;
            }
        }
    }

    // A listed table replaces the built-in one whole: every kind needs its levels from 1 on, each a
    // little better than the one before, since the game sells them one after another.
    void CheckUpgrades() {
        if (_config.Upgrades.empty()) {
            return;
        }
        // Sorted by level, whatever the order in the document. The pointers lead into
        // _config.Upgrades and hold as long as that vector is not changed.
        std::map<int, std::map<int, const UpgradeConfig*>> levels;
        for (const UpgradeConfig& u : _config.Upgrades) {
            const std::string name = UpgradeConfigName(u.Kind, u.Level);
            // A refused level stays out of the map and so also leaves a gap: with levels 1, 2 and
            // 3 of a kind and 2 refused, 3 is reported as never sold.
            if (!WorldValueRules::RefusedValues(u).empty()) {
                continue; // listed with the refused values
            }
            if (!levels[u.Kind].emplace(u.Level, &u).second) {
                Report("Upgrade {0} occurs twice; the game keeps the first", name);
            }
        }
        // Walks the named kinds and not the map's keys, so that a kind the table omits is noticed:
        // operator[] makes an empty map for it, which CheckUpgradeLevels reports.
        for (const auto& [kind, name] : EnumNames<UpgradeKind>::Entries) {
            CheckUpgradeLevels(std::string(name), levels[static_cast<int>(kind)]);
        }
    }

    void CheckUpgradeLevels(const std::string& kind, const std::map<int, const UpgradeConfig*>& levels) {
        // The empty test must come first, since begin() of an empty map may not be read. Otherwise
        // the first key is the lowest level.
        if (levels.empty() || levels.begin()->first != 1) {
            Report("Upgrades list no {0}-1: a new game owns no {0} level and the shop never shows it", kind);
            return;
        }
        int expected = 1;
        const UpgradeConfig* previous = nullptr;
        for (const auto& [level, upgrade] : levels) {
            // Levels 1, 2 and 4 arrive at 4 with 3 expected, which reports that the levels stop at
            // 2. The levels above the gap are not judged further.
            if (level != expected) {
                Report("Upgrade {0}-{1} is never sold: the {0} levels stop at {2}", kind, level,
                       expected - 1);
                return;
            }
            // The game applies a level's value as a whole number; level 1 is never applied.
            const int applied = TruncateToInt(upgrade->Value);
            // Past the gap test, level equals expected, so above level 2 previous is set. Values
            // are compared as applied: 5 at level 2 and 4 at level 3 is reported, while two that
            // give the same whole number pass. Level 2 is not compared with level 1, whose value
            // is never applied.
            if (level > 1 && applied < 1) {
                Report("Upgrade {0}-{1} has the value {2}, applied as {3}: it would take the {0} away", kind,
                       level, upgrade->Value, applied);
            } else if (level > 2 && applied < TruncateToInt(previous->Value)) {
                Report("Upgrade {0}-{1} is worth less than {0}-{2}", kind, level, level - 1);
            }
            // Moves on even after a finding, so each level is measured against its direct
            // predecessor: 5, 3, 4 at levels 2 to 4 reports level 3 alone.
            previous = upgrade;
            ++expected;
        }
    }

    // A reference, not a copy: the configuration must outlive the Checker.
    const GameConfig& _config;
    std::set<Key> _resources;
    std::set<Key> _buildings;
    std::vector<std::string> _findings;
};

} // namespace

std::vector<std::string> CheckGameConfig(const GameConfig& config) {
    // The Checker is a temporary that dies with this statement; the findings are moved out of it
    // by value before that.
    return Checker(config).Run();
}
