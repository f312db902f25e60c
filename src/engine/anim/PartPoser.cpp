/*
 * Matches the tracks of a controller's clips to scene parts by name, then writes blended poses
 * into those parts' local transforms. Start builds the joint list once; LateUpdate passes the
 * animator's current clip to Pose, which samples it and eases towards the result. A pose is a
 * difference from the rest transform stored with each joint.
 */
#include "engine/anim/PartPoser.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/fx/Effects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Depth first, starting with `root` itself, so among equal names the first in that order wins.
GameObject* FindPart(GameObject& root, std::string_view name) {
    if (root.Name() == name) {
        return &root;
    }
    for (const auto& child : root.Children()) {
        if (GameObject* found = FindPart(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

PartPose Blend(const PartPose& a, const PartPose& b, float t) {
    return {Quat::Slerp(a.rotation, b.rotation, t), Vec3::Lerp(a.offset, b.offset, t)};
}

} // namespace

void PartPoser::Start() {
    _animator = GetGameObject().GetComponent<Animator>();
    FindJoints();
}

// Makes one joint per part, however many clips move it. The rest pose is read here, so this has to
// run before Pose first changes the parts.
void PartPoser::FindJoints() {
    _joints.clear();
    const AnimatorController* controller = _animator ? _animator->Controller() : nullptr;
    if (!controller) {
        return;
    }
    const auto& clips = controller->Clips();
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const auto& tracks = clips[c].Tracks();
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            GameObject* part = FindPart(GetGameObject(), tracks[t].Part());
            if (!part) {
                continue;
            }
            auto joint =
                std::find_if(_joints.begin(), _joints.end(), [&](const Joint& j) { return j.part == part; });
            if (joint == _joints.end()) {
                Joint added;
                added.part = part;
                added.restPosition = part->GetTransform().LocalPosition();
                added.restRotation = part->GetTransform().LocalRotation();
                added.trackOfClip.assign(clips.size(), -1);
                _joints.push_back(std::move(added));
                joint = _joints.end() - 1;
            }
            // If two tracks of one clip name the same part, the later one replaces the earlier.
            joint->trackOfClip[c] = static_cast<int>(t);
        }
    }
}

void PartPoser::LateUpdate() {
    if (!_animator || _joints.empty() || !Effects::IfDrawn(_effects.Find(GetWorld()))) {
        return;
    }
    const AnimatorController* controller = _animator->Controller();
    const AnimationClip* clip = _animator->CurrentClip();
    // The current clip points into the controller's own vector, so its distance from the first
    // element is its index.
    const int clipIndex = clip && controller ? static_cast<int>(clip - controller->Clips().data()) : -1;
    Pose(clip, clipIndex, GetWorld().Time().deltaTime);
}

void PartPoser::Pose(const AnimationClip* clip, int clipIndex, float deltaTime) {
    // `_clip` starts at -2, which no index equals, so the first call also begins a blend. Starting
    // from `current` keeps the motion smooth when a blend is interrupted halfway.
    if (clipIndex != _clip) {
        for (Joint& joint : _joints) {
            joint.from = joint.current;
        }
        _clip = clipIndex;
        _blend = 0.0f;
    }
    // A frame of 0.03 s adds 0.25 to the blend, so the change takes about four such frames.
    _blend = std::min(_blend + deltaTime / BlendTime, 1.0f);
    bool anyTrack = false;
    for (const Joint& joint : _joints) {
        anyTrack =
            anyTrack || (clipIndex >= 0 && joint.trackOfClip[static_cast<std::size_t>(clipIndex)] >= 0);
    }
    // A still model (a tree between shakes) costs nothing once it is back at rest.
    if (!anyTrack && _blend >= 1.0f && _atRest) {
        return;
    }
    const float time = _animator->StateTime();
    for (Joint& joint : _joints) {
        const int track = clipIndex >= 0 ? joint.trackOfClip[static_cast<std::size_t>(clipIndex)] : -1;
        // A part the clip has no track for eases back to its rest pose.
        const PartPose target =
            track >= 0 ? clip->Tracks()[static_cast<std::size_t>(track)].Sample(time) : PartPose{};
        joint.current = Blend(joint.from, target, _blend);
        Transform& transform = joint.part->GetTransform();
        // Built from the stored rest pose, not the present transform, so turns and offsets don't
        // add up over frames.
        transform.SetLocalRotation(joint.restRotation * joint.current.rotation);
        transform.SetLocalPosition(joint.restPosition + joint.current.offset);
    }
    _atRest = !anyTrack && _blend >= 1.0f;
}

} // namespace engine
