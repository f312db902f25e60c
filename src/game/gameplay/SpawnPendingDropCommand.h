#pragma once

#include "core/Vec.h"
#include "loop/GameCommandBase.h"

// Per frame: places pending drop into the world, around the spot it came from (shuffled drop) or
// right at the avatar, always at the avatar's height, and always where the avatar can walk up to it.
class SpawnPendingDropCommand : public GameCommandBase {
public:
    // Shuffled drop lands this far at most from its spawn position along x and z.
    static constexpr float ShuffleRadius = 2.0f;

    explicit SpawnPendingDropCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

private:
    Vec3 RestingSpot(Vec3 landing, Vec3 avatar) const;
};
