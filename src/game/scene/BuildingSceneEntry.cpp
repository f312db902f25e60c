/*
 * Switches a building between its two looks and drives the indicator over it. One flag remembers
 * whether the indicator is wanted, which makes repeated calls to show or hide it harmless. The
 * punch of the ready look and that of the indicator share a single tween, so starting one finishes
 * the other first. The numbers on the indicator come from UpdateProgressIndicator, which does not
 * change whether it is visible.
 */
#include "scene/BuildingSceneEntry.h"

#include "core/SaturatingMath.h"
#include "engine/tween/Tweens.h"
#include "scene/ConstructionStages.h"
#include "scene/SceneEffects.h"
#include "scene/ScenePop.h"
#include "world/ResourceModel.h"

void BuildingSceneEntry::Awake() {
    SceneEntry::Awake();
    // Forced, so the indicator is hidden whatever the flag says. The flag is false afterwards, and
    // the first plain ShowProgressIndicator takes effect.
    HideProgressIndicator(false, true);
}

Vec3 BuildingSceneEntry::ProgressIndicatorPosition() const {
    return _looks.progressIndicator ? _looks.progressIndicator->KeptPosition() : Vec3{};
}

void BuildingSceneEntry::SetInProgressState() {
    SetActiveIfChanged(_looks.inProgressState, true);
    SetActiveIfChanged(_looks.readyState, false);
    _isReadyState = false;
    _isLookSet = true;
}

void BuildingSceneEntry::SetReadyState() {
    SetActiveIfChanged(_looks.inProgressState, false);
    SetActiveIfChanged(_looks.readyState, true);
    _isReadyState = true;
    _isLookSet = true;
}

void BuildingSceneEntry::AnimateOpening() {
    // The ready look has to be switched on before it can pop in. The celebration plays at the
    // building's position even when there is no ready look to animate.
    SetReadyState();
    if (_looks.readyState) {
        ScenePop::PopIn(*_looks.readyState);
    }
    SceneEffects::Celebrate(GetWorld(), Position());
}

void BuildingSceneEntry::AnimateReady() {
    SetReadyState();
    if (_looks.readyState) {
        Punch(*_looks.readyState, false);
    }
}

void BuildingSceneEntry::Punch(engine::GameObject& target, bool hideIndicatorAtEnd) {
    _tween.Complete();
    _tween = engine::Tweens::PunchScale(target.GetTransform(), {0.25f, 0.25f, 0.25f}, 0.1f, 10, 1.0f);
    _tween.OnComplete([this, hideIndicatorAtEnd] {
        if (hideIndicatorAtEnd) {
            HideIndicatorNow();
        }
        // Completing an old punch from within Punch runs this before the new tween is stored, so
        // clearing the handle here does not wipe out the new one.
        _tween = {};
    });
}

void BuildingSceneEntry::HideIndicatorNow() {
    if (_looks.progressIndicator) {
        _looks.progressIndicator->SetIsVisible(false);
    }
}

void BuildingSceneEntry::ShowProgressIndicator(bool animated, bool force) {
    if (_isProgressIndicatorAvailable && !force) {
        return;
    }
    // Set even when the building has no indicator: the flag records what was asked for, and that
    // is what IsProgressIndicatorAvailable reports.
    _isProgressIndicatorAvailable = true;
    if (!_looks.progressIndicator) {
        return;
    }
    // A hide punch still running would hide the indicator when it completes: finish it before
    // showing, or a show that follows a hide within the punch would leave the sign invisible.
    _tween.Complete();
    _looks.progressIndicator->SetIsVisible(true);
    if (animated) {
        Punch(_looks.progressIndicator->Object(), false);
    }
}

void BuildingSceneEntry::HideProgressIndicator(bool animated, bool force) {
    if (!_isProgressIndicatorAvailable && !force) {
        return;
    }
    // The flag drops at once, although an animated hide leaves the indicator visible until its
    // punch completes. A show that arrives in between therefore passes its guard and brings the
    // indicator back.
    _isProgressIndicatorAvailable = false;
    if (!animated || !_looks.progressIndicator) {
        HideIndicatorNow();
        return;
    }
    Punch(_looks.progressIndicator->Object(), true);
}

void BuildingSceneEntry::UpdateProgressIndicator(int levelRequirement, bool isLevelRequired,
                                                 bool isAllowedToOpenForAds, bool isAdsShown,
                                                 const std::vector<std::unique_ptr<ResourceModel>>& costs) {
    // Done before the indicator is looked at, so a building site moves on even where no indicator
    // floats over it.
    if (_looks.constructionStages) {
        _looks.constructionStages->ShowProgress(ConstructionStages::PaidShare(costs));
    }
    ProgressIndicatorSceneEntry* indicator = _looks.progressIndicator;
    if (!indicator) {
        return;
    }
    // The counters are all reset before the early returns below, so a number from an earlier call
    // cannot stay on a sign that should now show only a level or an ad.
    indicator->SetLevel(isLevelRequired ? 0 : levelRequirement);
    indicator->SetAds(isAllowedToOpenForAds);
    indicator->SetWoodAmount(0);
    indicator->SetCoinsAmount(0);
    // A building still locked by level shows only the level it needs.
    if (levelRequirement > 0 && !isLevelRequired) {
        return;
    }
    // One that an ad can open shows only the ad sign until ads are shown.
    if (isAllowedToOpenForAds && !isAdsShown) {
        return;
    }
    for (const auto& cost : costs) {
        // What is left is the price less what was paid: 50 wood with 20 paid shows 30. The amount
        // is set and not added up, so the sign expects one cost of a kind; kinds other than coins
        // and wood have no counter.
        int remaining = SaturatingSubtract(cost->TotalAmount.Value(), cost->Amount.Value());
        if (cost->Kind == ResourceKind::Coins) {
            indicator->SetCoinsAmount(remaining);
        } else if (cost->Kind == ResourceKind::Wood) {
            indicator->SetWoodAmount(remaining);
        }
    }
}

// A copied building starts with pointers into the building it was copied from. Each is exchanged
// for its counterpart in the copy, or the copy would switch the looks of the other building. A new
// pointer in Looks needs its line here as well.
void BuildingSceneEntry::RemapReferences(const engine::CloneMap& map) {
    _looks.inProgressState = map.Map(_looks.inProgressState);
    _looks.readyState = map.Map(_looks.readyState);
    _looks.progressIndicator = map.Map(_looks.progressIndicator);
    _looks.constructionStages = map.Map(_looks.constructionStages);
}
