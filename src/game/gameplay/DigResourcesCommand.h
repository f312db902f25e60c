#pragma once

#include <vector>

#include "loop/GameCommandBase.h"
#include "world/ModelIndexes.h"

class ResourceModel;
class DigToolModel;

// Per frame: the tool in hand swings at the trees in reach and in front of the avatar, and chests
// in front of it are emptied on contact. Removed units become pending drop.
//
// The swing and its hit are two frames apart: a ready tool raises IsTreeInRange, which starts the
// avatar's dig animation; the animation's hit moment comes back as IsHit, and the next pass hits
// every tree in reach once.
class DigResourcesCommand : public GameCommandBase {
public:
    // Reach is the tool's Range plus this margin.
    static constexpr float ReachMargin = 1.0f;
    // A resource must lie more than this far ahead along the facing direction.
    static constexpr float MinFacing = 0.3f;

    explicit DigResourcesCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

private:
    void EmptyChest(ResourceModel& chest);
    // Returns whether the tree was hit.
    bool HitTree(ResourceModel& tree, const DigToolModel& tool, bool& isTreeInRange);
    void ReportEmptied(const ResourceModel& resource);

    // The resources near the avatar this frame, by position in the world's list.
    NearModels _near;
};
