#pragma once

#include "loop/GameCommandBase.h"

class ResourceModel;

// Per frame: the tool in hand swings at the trees in reach and in front of the avatar, and chests
// in front of it are emptied on contact. Removed units become pending drop.
class DigResourcesCommand : public GameCommandBase {
public:
    explicit DigResourcesCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

private:
    bool IsInReachAndInFront(const ResourceModel& resource) const;
    void EmptyChest(ResourceModel& chest);
    // Returns whether a swing's hit was pending and the tree was hit.
    bool DigTree(ResourceModel& tree, bool& isTreeInRange);
    void ReportEmptied(const ResourceModel& resource);
};
