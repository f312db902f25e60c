#pragma once

#include <vector>

#include "loop/GameTags.h"
#include "scene/ResourceIndicatorSceneEntry.h"

class GameContext;

// The sign that floats over a closed building and lists what it still needs: the player level,
// the wood and coins still to pay, and whether an ad can open it.
class ProgressIndicatorSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::ProgressIndicator; }

    struct Parts {
        std::vector<ResourceIndicatorSceneEntry*> layoutItems;
        ResourceIndicatorSceneEntry* wood = nullptr;
        ResourceIndicatorSceneEntry* coins = nullptr;
        ResourceIndicatorSceneEntry* level = nullptr;
        engine::GameObject* ads = nullptr;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }
    void SetLayout(float padding, float itemSize) {
        _padding = padding;
        _itemSize = itemSize;
    }

    void SetLevel(int value);
    void SetAds(bool value);
    void SetWoodAmount(int value);
    void SetCoinsAmount(int value);
    // Marks each cost shown whose amount the player's wood or coins cover.
    void ShowPayable(int wood, int coins);

    // Lays the visible items out in a row along the local forward axis, centred on the indicator.
    void RecalculateResourcesContainerLayout();

    // Position(), kept from one move of the sign (or of what carries it) to the next: every
    // building's sign is measured against the avatar on every frame the avatar moves.
    Vec3 KeptPosition();

protected:
    // Follows the player's wood and coins while the sign shows.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnPoseChanged() override { _kept.valid = false; }

private:
    static void Show(ResourceIndicatorSceneEntry* item, int value);

    Parts _parts;
    GameContext* _context = nullptr;
    float _padding = 0.1f;
    float _itemSize = 1.0f;
    // A copy (a cloned template) measures its own position again.
    struct Kept {
        Vec3 position{};
        bool valid = false;
        Kept() = default;
        Kept(const Kept&) {}
        Kept& operator=(const Kept&) = delete;
    };
    Kept _kept;
};
