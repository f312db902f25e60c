#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "loop/SceneEntry.h"

// A piece of drop that flies in arcs: from the tree to where it lands, then to the backpack. Its
// tag is its object's engine tag, the key of the pool it belongs to.
class DropSceneEntry : public SceneEntry {
public:
    using DoneCallback = std::function<void()>;

    std::string_view Tag() const override { return GetGameObject().Tag(); }

    // Ends a running jump first (its callback runs), then jumps from `from` to `to`.
    void Jump(Vec3 from, Vec3 to, float duration = 1.0f, float height = 1.0f, DoneCallback doneCallback = {});
    bool IsJumping() const { return _jumpTween.IsActive(); }

private:
    void OnJumpCompleted();

    engine::Tween _jumpTween;
    DoneCallback _doneCallback;
};
