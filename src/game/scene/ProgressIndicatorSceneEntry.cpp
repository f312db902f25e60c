/*
 * Fills in a building's sign and keeps it current. The setters write amounts through Show, and
 * those for wood and coins also lay the row out again, since an item may have appeared or gone.
 * Each frame Update compares the costs with what the player holds and marks those that are
 * covered. KeptPosition caches the sign's place until its pose changes.
 */
#include "scene/ProgressIndicatorSceneEntry.h"

#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

// An amount of zero or less hides the item but is still stored, so ShowPayable never marks a
// settled cost. A sign may lack any of its parts.
void ProgressIndicatorSceneEntry::Show(ResourceIndicatorSceneEntry* item, int value) {
    if (!item) {
        return;
    }
    item->SetIsVisible(value > 0);
    item->SetAmount(value);
}

void ProgressIndicatorSceneEntry::SetLevel(int value) {
    Show(_parts.level, value);
}

void ProgressIndicatorSceneEntry::SetAds(bool value) {
    SetActiveIfChanged(_parts.ads, value);
}

void ProgressIndicatorSceneEntry::SetWoodAmount(int value) {
    Show(_parts.wood, value);
    RecalculateResourcesContainerLayout();
}

void ProgressIndicatorSceneEntry::SetCoinsAmount(int value) {
    Show(_parts.coins, value);
    RecalculateResourcesContainerLayout();
}

void ProgressIndicatorSceneEntry::ShowPayable(int wood, int coins) {
    // A cost of 10 is marked when 12 are held. A cost of 0 is not, though any holding would cover
    // it.
    auto mark = [](ResourceIndicatorSceneEntry* item, int held) {
        if (item) {
            item->SetPayable(item->IsVisible() && item->Amount() > 0 && held >= item->Amount());
        }
    };
    mark(_parts.wood, wood);
    mark(_parts.coins, coins);
}

void ProgressIndicatorSceneEntry::Update() {
    // Searches on each frame until a context turns up, then keeps it.
    if (!_context) {
        _context = GetWorld().FindObjectOfType<GameContext>();
    }
    if (!_context || !_context->PlayerModel) {
        return;
    }
    const GamePlayerModel& player = *_context->PlayerModel;
    ShowPayable(player.GetResource(ResourceKind::Wood).Amount.Value(),
                player.GetResource(ResourceKind::Coins).Amount.Value());
}

void ProgressIndicatorSceneEntry::RecalculateResourcesContainerLayout() {
    int visible = 0;
    for (const ResourceIndicatorSceneEntry* item : _parts.layoutItems) {
        visible += item && item->IsVisible() ? 1 : 0;
    }
    // The padding counts once per item in the row's length but only once in each offset, so the
    // row sits slightly forward of the centre; the authored signs are placed with that in mind.
    const float rowLength = static_cast<float>(visible) * (_padding + _itemSize);
    // Counts visible items only, so a hidden one leaves no gap. With a padding of 0.1 and a size
    // of 1, two items make a row of 2.2 and stand at -0.5 and 0.5.
    int index = 0;
    for (ResourceIndicatorSceneEntry* item : _parts.layoutItems) {
        if (!item || !item->IsVisible()) {
            continue;
        }
        float z = static_cast<float>(index) * _itemSize + _padding + _itemSize * 0.5f - rowLength * 0.5f;
        item->GetTransform().SetLocalPosition({0.0f, 0.0f, z});
        ++index;
    }
}

// Points a clone at its own items instead of the template's. The context is dropped so that Update
// looks it up in the clone's world.
void ProgressIndicatorSceneEntry::RemapReferences(const engine::CloneMap& map) {
    for (auto*& item : _parts.layoutItems) {
        item = map.Map(item);
    }
    _parts.wood = map.Map(_parts.wood);
    _parts.coins = map.Map(_parts.coins);
    _parts.level = map.Map(_parts.level);
    _parts.ads = map.Map(_parts.ads);
    _context = nullptr;
}

Vec3 ProgressIndicatorSceneEntry::KeptPosition() {
    if (!_kept.valid) {
        // Watching starts before the position is read, so that OnPoseChanged can discard the copy
        // on the next move.
        WatchPose(true);
        _kept.position = Position();
        _kept.valid = true;
    }
    return _kept.position;
}
