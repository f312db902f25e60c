#pragma once

#include <string_view>

#include "core/Vec.h"
#include "loop/GameCommandBase.h"
#include "models/DropKind.h"

// Follows each drop through its stages: a placed drop jumps from its tree to where it lands, a
// picked-up one dashes to the avatar, a disposed one goes back to its pool.
class SyncDropWithSceneEntriesCommand : public GameCommandBase {
public:
    static constexpr float PlaceJumpDuration = 0.8f;
    static constexpr float PlaceJumpHeight = 3.0f;
    static constexpr float PickupDashDuration = 0.1f;

    using GameCommandBase::GameCommandBase;
    void Execute() override;

    // The pool tag of a drop kind; coins (never placed by the drop model) and unknown kinds have
    // none.
    static std::string_view DropKindToTag(DropKind kind);

private:
    void SyncPlaced();
    // False when a picked-up drop has no entry: the rest of the command waits for the next frame.
    bool SyncPickedUp(Vec3 target);
    void SyncDisposed();
};
