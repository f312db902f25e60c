#include "scene/DropSceneEntry.h"

#include "engine/tween/Tweens.h"

void DropSceneEntry::Jump(Vec3 from, Vec3 to, float duration, float height, DoneCallback doneCallback) {
    if (_jumpTween.IsActive()) {
        _jumpTween.Complete();
    }
    _jumpTween = {};
    _doneCallback = std::move(doneCallback);
    SetPosition(from);
    _jumpTween = engine::Tweens::Jump(GetTransform(), to, height, 1, duration);
    _jumpTween.OnComplete([this] { OnJumpCompleted(); });
}

void DropSceneEntry::OnJumpCompleted() {
    _jumpTween = {};
    // Taken out first: the callback may start the next jump of this same entry.
    DoneCallback done = std::move(_doneCallback);
    _doneCallback = {};
    if (done) {
        done();
    }
}
