#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "loop/GameTags.h"
#include "loop/SceneEntry.h"
#include "scene/ProgressIndicatorSceneEntry.h"

class ConstructionStages;
class ResourceModel;

// A building in the world (an island, a bridge, a well, a shop, a sawmill) with its two looks,
// in progress and ready, and the indicator that floats over it while it is closed.
class BuildingSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Building; }

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    int Kind() const { return _kind; }

    struct Looks {
        engine::GameObject* inProgressState = nullptr;
        engine::GameObject* readyState = nullptr;
        ProgressIndicatorSceneEntry* progressIndicator = nullptr;
        // The building site inside the in-progress look, when it has stages.
        ConstructionStages* constructionStages = nullptr;
    };
    // Authoring: what the scene document says about this building.
    void Configure(int kind, int id, Looks looks) {
        _kind = kind;
        _id = id;
        _looks = looks;
    }
    const Looks& GetLooks() const { return _looks; }

    bool IsProgressIndicatorAvailable() const { return _isProgressIndicatorAvailable; }
    bool IsReadyState() const { return _isReadyState; }
    // Where the indicator floats; the origin when the building has none.
    Vec3 ProgressIndicatorPosition() const;

    void SetInProgressState();
    void SetReadyState();
    void AnimateReady();
    // Whether either look has been set since the building was placed.
    bool IsLookSet() const { return _isLookSet; }
    // The ready look of a building that opens before the player's eyes: it pops up in a cloud of
    // dust and sparkles. Its floor, if it has one, is there at once and never changes size.
    void AnimateOpening();
    // Idempotent unless forced, so the per-frame caller does not restart the punch.
    void ShowProgressIndicator(bool animated, bool force = false);
    void HideProgressIndicator(bool animated, bool force = false);
    // `isLevelRequired`: the player's level already reaches `levelRequirement`. The building
    // site, if there is one, shows the stage of what the costs say is paid.
    void UpdateProgressIndicator(int levelRequirement, bool isLevelRequired, bool isAllowedToOpenForAds,
                                 bool isAdsShown, const std::vector<std::unique_ptr<ResourceModel>>& costs);

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Completes a running punch first, so its completion action is not lost.
    void Punch(engine::GameObject& target, bool hideIndicatorAtEnd);
    void HideIndicatorNow();

    int _id = -1;
    int _kind = 0;
    Looks _looks;
    engine::Tween _tween;
    bool _isProgressIndicatorAvailable = true;
    bool _isReadyState = false;
    bool _isLookSet = false;
};
