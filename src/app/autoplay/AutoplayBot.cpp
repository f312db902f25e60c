#include "app/autoplay/AutoplayBot.h"

#include <cmath>

#include "app/autoplay/BotGeometry.h"
#include "app/autoplay/BotViewReader.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "ui/GameHUDPanel.h"
#include "ui/OfferPanel.h"
#include "ui/UIManager.h"
#include "ui/UpgradeItemSubPanel.h"
#include "ui/UpgradeShopPanel.h"

namespace autoplay {

namespace {

// Seconds a walk may take before the bot tries something else.
constexpr float TargetTimeout = 60.0f;
// Seconds at a target without anything happening there.
constexpr float IdleTimeout = 8.0f;
// Seconds between two taps on a panel.
constexpr float TapInterval = 0.4f;
// How far inside the magnet's reach the bot waits for drop to fly into the backpack.
constexpr float DropWaitShare = 0.6f;
// A person at the screen: the seconds a tap on a panel or the next decision takes, how often a
// pause or an aimless push of the stick follows a thing done and how long it lasts, and the share
// of drop it does not notice.
constexpr float HumanTapLeast = 0.8f, HumanTapMost = 2.5f;
constexpr float HumanReactionLeast = 0.4f, HumanReactionMost = 1.5f;
constexpr double HumanPauseShare = 0.04;
constexpr float HumanPauseLeast = 20.0f, HumanPauseMost = 90.0f;
constexpr double HumanWanderShare = 0.08;
constexpr float HumanWanderLeast = 1.5f, HumanWanderMost = 4.0f;
constexpr double HumanMissedDropShare = 0.25;
constexpr float MissedDropSeconds = 20.0f;

bool IsShown(const engine::Behaviour* panel) {
    return panel && panel->GetGameObject().IsActiveInHierarchy();
}

bool IsTappable(const engine::ui::Button* button) {
    return button && button->Interactable && button->GetGameObject().IsActiveInHierarchy();
}

} // namespace

GameContext* AutoplayBot::FindGame() {
    if (!_game) {
        _game = _world.FindObjectOfType<GameContext>();
    }
    if (!_game || !_game->PlayerModel || _game->State == GameState::Init ||
        _game->State == GameState::Dispose) {
        return nullptr;
    }
    return _game;
}

void AutoplayBot::BeforeFrame() {
    GameContext* game = FindGame();
    UIManager* ui = game ? game->GetUIManager() : nullptr;
    if (!ui || !ui->Canvas()) {
        return;
    }
    const float lastTime = _view.time;
    _reader.Read(*game, _view);
    if (_bridges.empty()) {
        for (const BotBuilding& building : _view.buildings) {
            if (building.kind == BuildingKind::Bridge) {
                _bridges.push_back({building.position, building.forward});
            }
        }
    }
    if (AnswerPanels(*ui)) {
        _finger.Release(*ui->Canvas());
        PauseTargetClocks(_view.time - lastTime);
        return;
    }
    Walk(*ui);
}

void AutoplayBot::ReleaseControls() {
    GameContext* game = FindGame();
    UIManager* ui = game ? game->GetUIManager() : nullptr;
    if (ui && ui->Canvas()) {
        _finger.Release(*ui->Canvas());
    }
}

bool AutoplayBot::AnswerPanels(UIManager& ui) {
    engine::ui::Canvas& canvas = *ui.Canvas();
    auto* offer = ui.GetPanel<OfferPanel>();
    auto* shop = ui.GetPanel<UpgradeShopPanel>();
    const bool offerShown = IsShown(offer);
    const bool shopShown = IsShown(shop);
    if (!offerShown && !shopShown) {
        return false;
    }
    // The ad over the panels ends by itself: watched to the end or closed early, as the run's policy
    // plays the viewer.
    if (_view.adOnScreen || _view.time < _nextTapTime) {
        return true;
    }
    _nextTapTime =
        _view.time + (_persona.IsHuman() ? _dice.Between(HumanTapLeast, HumanTapMost) : TapInterval);
    CountFreeUpgrade();

    if (offerShown) {
        AnswerOffer(canvas, *offer);
        return true;
    }

    if (!_boughtThisVisit) {
        // One upgrade a visit, bought or, failing the coins, taken for watching a video: the coins
        // are needed for building as well.
        _boughtThisVisit = true;
        for (const bool free : {false, true}) {
            if (free ? !_persona.TakesFreeUpgrades() : !_persona.BuysUpgrades()) {
                continue;
            }
            for (const UpgradeItemSubPanel* row : shop->Rows()) {
                const auto& parts = row->GetParts();
                const engine::ui::Button* button = free ? parts.upgradeFreeButton : parts.upgradeBuyButton;
                if (row->GetGameObject().IsActiveInHierarchy() && IsTappable(button) &&
                    BotFinger::Tap(canvas, *button)) {
                    if (free) {
                        // Counted once the video has paid for it.
                        _freeUpgradeAskedAt = _view.upgradeLevels;
                    } else {
                        ++_stats.upgradesBought;
                    }
                    return true;
                }
            }
        }
        return true;
    }
    const engine::ui::Button* close = shop->GetParts().closeButton;
    if (IsTappable(close) && BotFinger::Tap(canvas, *close)) {
        _boughtThisVisit = false;
        _memory.lastUpgradeShopVisit = _view.time;
        ++_stats.upgradeShopVisits;
        _target = {};
    }
    return true;
}

void AutoplayBot::AnswerOffer(engine::ui::Canvas& canvas, const OfferPanel& offer) {
    const int answered = _stats.doubleTaps + _stats.declineTaps;
    const engine::ui::Button* accept = offer.GetParts().acceptButton;
    const engine::ui::Button* cancel = offer.GetParts().cancelButton;
    // DOUBLE is off while no video can be shown: the plain share is what is left to take.
    bool accepts = false;
    switch (_persona.Offers()) {
    case OfferAnswer::TwoInThree:
        accepts = ShouldAcceptOffer(answered);
        break;
    case OfferAnswer::Always:
        accepts = true;
        break;
    case OfferAnswer::Never:
        accepts = false;
        break;
    case OfferAnswer::AtRandom:
        accepts = _dice.Next() < 0.5;
        break;
    }
    if (accepts && IsTappable(accept)) {
        if (BotFinger::Tap(canvas, *accept)) {
            ++_stats.doubleTaps;
        }
    } else if (IsTappable(cancel) && BotFinger::Tap(canvas, *cancel)) {
        ++_stats.declineTaps;
    }
}

void AutoplayBot::CountFreeUpgrade() {
    if (_freeUpgradeAskedAt && _view.upgradeLevels > *_freeUpgradeAskedAt) {
        ++_stats.freeUpgradesTaken;
    }
    _freeUpgradeAskedAt.reset();
}

void AutoplayBot::PauseTargetClocks(float seconds) {
    if (seconds > 0.0f) {
        _targetSince += seconds;
        _lastProgressTime += seconds;
    }
}

void AutoplayBot::CountDone() {
    if (_target.kind == TargetKind::Resource) {
        const BotResource* resource =
            _view.FindResource(static_cast<ResourceKind>(_target.group), _target.id);
        _stats.resourcesEmptied += resource && resource->amount <= 0 ? 1 : 0;
    } else if (_target.kind == TargetKind::Drop) {
        ++_stats.dropsCollected;
    } else if (_target.kind == TargetKind::Pay) {
        const BotBuilding* building =
            _view.FindBuilding(static_cast<BuildingKind>(_target.group), _target.id);
        _stats.buildingsOpened += building && building->isOpen ? 1 : 0;
    } else if (_target.kind == TargetKind::Exchange) {
        ++_stats.exchangeVisits;
    } else if (_target.kind == TargetKind::Sawmill) {
        ++_stats.sawmillVisits;
    }
}

bool AutoplayBot::StandsWhereItShould() const {
    switch (_target.kind) {
    case TargetKind::None:
        return false;
    case TargetKind::Resource: {
        const BotResource* resource =
            _view.FindResource(static_cast<ResourceKind>(_target.group), _target.id);
        return resource && ReachesResource(_view.position, _view.facing, resource->position, _view.toolRange);
    }
    case TargetKind::Drop: {
        const BotDrop* drop = _view.FindDrop(_target.id);
        return drop && Vec3::Distance(_view.position, drop->position) <= _view.magnet * DropWaitShare;
    }
    default: {
        const BotBuilding* building =
            _view.FindBuilding(static_cast<BuildingKind>(_target.group), _target.id);
        return building && StandsAtFront(_view.position, _view.facing, building->position, building->forward);
    }
    }
}

void AutoplayBot::Steer(UIManager& ui, Vec2 stick) {
    auto* hud = ui.GetPanel<GameHUDPanel>();
    if (IsShown(hud) && hud->GetParts().joystick) {
        _finger.Steer(*ui.Canvas(), *hud->GetParts().joystick, stick);
    }
}

bool AutoplayBot::TakesHumanPause(UIManager& ui) {
    if (_view.time < _restUntil) {
        Steer(ui, {});
        return true;
    }
    if (_view.time < _wanderUntil) {
        Steer(ui, _wanderStick);
        return true;
    }
    return false;
}

void AutoplayBot::BeginHumanPause() {
    _restUntil = _view.time + _dice.Between(HumanReactionLeast, HumanReactionMost);
    if (_dice.Next() < HumanPauseShare) {
        _restUntil += _dice.Between(HumanPauseLeast, HumanPauseMost);
    }
    _wanderUntil = _restUntil;
    if (_dice.Next() < HumanWanderShare) {
        _wanderUntil += _dice.Between(HumanWanderLeast, HumanWanderMost);
        const float angle = _dice.Between(0.0f, 6.2831853f);
        _wanderStick = {std::cos(angle), std::sin(angle)};
    }
}

void AutoplayBot::Walk(UIManager& ui) {
    if (_persona.IsHuman() && TakesHumanPause(ui)) {
        return;
    }
    if (!IsStillWanted(_target, _view, _memory)) {
        CountDone();
        if (_persona.IsHuman() && _target.kind != TargetKind::None) {
            // Done with it: a moment before the next thing.
            _target = {};
            BeginHumanPause();
            TakesHumanPause(ui);
            return;
        }
        ChooseTarget();
    } else if (_view.time - _targetSince > TargetTimeout) {
        GiveUp(30.0f);
    }

    Vec2 stick = _approach.Stick(_view.position, _view.facing);
    // Close enough for the game is close enough: no need to walk on to the exact spot.
    const bool inPlace = StandsWhereItShould();
    if (inPlace) {
        stick = {};
    }
    WatchProgress(inPlace || _approach.HasArrived());

    const bool pushing = stick.x != 0.0f || stick.y != 0.0f;
    if (pushing && !_approach.HasArrived() && _stuck.Update(_view.time, _view.position, true)) {
        if (_target.kind == TargetKind::Drop) {
            // Drop that fell beyond the floor's edge or behind a tree stays out of reach, and so
            // does the drop that lies with it.
            AvoidDropsAround(_target.id, _view, _memory, _view.time + 60.0f);
            GiveUp(60.0f);
        } else if (_timesStuck < 2) {
            // Something is in the way: step aside, left first, then right, and walk on from there.
            const int side = _timesStuck++ == 0 ? 1 : -1;
            BeginWalkFrom(SidestepPoint(_view.position, _approach.NextPoint(), side), true);
        } else {
            GiveUp(30.0f);
        }
        stick = _approach.Stick(_view.position, _view.facing);
    } else if (!pushing) {
        _stuck.Reset();
    }

    Steer(ui, stick);
}

void AutoplayBot::ChooseTarget() {
    _target = ChooseNextTarget(_view, _memory, _persona);
    // A person overlooks some of the drop lying about (the magnet may still bring it in).
    for (int look = 0; look < 4 && _persona.IsHuman() && _target.kind == TargetKind::Drop &&
                       _dice.Next() < HumanMissedDropShare;
         ++look) {
        _memory.Avoid(_target, _view.time + MissedDropSeconds);
        _target = ChooseNextTarget(_view, _memory, _persona);
    }
    if (_target.kind == TargetKind::Resource && _target.group == static_cast<int>(ResourceKind::Tree)) {
        _memory.lastTreeChosen = _view.time;
    }
    _targetSince = _view.time;
    _timesStuck = 0;
    _lastProgressTime = _view.time;
    _progressSignature = -1;
    BeginWalk();
}

void AutoplayBot::BeginWalk() {
    BeginWalkFrom(_view.position, false);
}

void AutoplayBot::BeginWalkFrom(Vec3 start, bool viaStart) {
    _stuck.Reset();
    StandGoal goal;
    if (!GoalFor(_target, _view, start, goal)) {
        _approach.Begin({_view.position, {}});
        return;
    }
    _planner.Plan(start, goal.spot, _bridges, _route);
    // A tree is approached from the side the walk arrives on.
    const Vec3 from = _route.size() >= 2 ? _route[_route.size() - 2] : start;
    GoalFor(_target, _view, from, goal);
    _planner.Plan(start, goal.spot, _bridges, _route);
    if (viaStart) {
        _route.insert(_route.begin(), start);
    }
    _approach.Begin(_route, goal);
}

void AutoplayBot::GiveUp(float forSeconds) {
    if (_target.kind != TargetKind::None) {
        _memory.Avoid(_target, _view.time + forSeconds);
        ++_stats.targetsGivenUp;
        if (_target.kind == TargetKind::UpgradeShop) {
            _memory.lastUpgradeShopVisit = _view.time;
        }
    }
    ChooseTarget();
}

void AutoplayBot::WatchProgress(bool inPlace) {
    if (!inPlace) {
        _lastProgressTime = _view.time;
        _progressSignature = -1;
        return;
    }
    long signature = 0;
    switch (_target.kind) {
    case TargetKind::Resource:
        if (const BotResource* r = _view.FindResource(static_cast<ResourceKind>(_target.group), _target.id)) {
            signature = r->amount;
        }
        break;
    case TargetKind::Drop:
        // A drop that lies out of reach never changes.
        break;
    default:
        if (const BotBuilding* b = _view.FindBuilding(static_cast<BuildingKind>(_target.group), _target.id)) {
            signature = b->woodDue + 1000L * b->coinsDue + 1000000L * b->stock;
        }
        signature += _view.wood + 7919L * _view.coins;
        break;
    }
    if (signature != _progressSignature) {
        _progressSignature = signature;
        _lastProgressTime = _view.time;
        return;
    }
    if (_view.time - _lastProgressTime > IdleTimeout) {
        GiveUp(20.0f);
    }
}

} // namespace autoplay
