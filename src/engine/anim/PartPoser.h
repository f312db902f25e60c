#pragma once

#include <vector>

#include "engine/anim/PoseTrack.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ServiceLink.h"

namespace engine {

class Effects;
class Animator;
class AnimationClip;
class GameObject;

// Poses the named parts of a model (limbs, a tree's crown) by the tracks of the clip that the
// animator on the same object plays, easing from one clip's pose into the next. It only reads the
// animator, so the clips' timing and events, which the rules hear, stay as they are; and it poses
// only where the world is drawn.
class PartPoser : public Behaviour {
public:
    // Seconds to ease from the pose of the last clip into the new one.
    static constexpr float BlendTime = 0.12f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Joint {
        GameObject* part = nullptr;
        Vec3 restPosition{};
        Quat restRotation = Quat::Identity();
        // Per clip of the controller: the index of its track for this part, or -1.
        std::vector<int> trackOfClip;
        PartPose from;
        PartPose current;
    };
    void FindJoints();
    void Pose(const AnimationClip* clip, int clipIndex, float deltaTime);

    Animator* _animator = nullptr;
    ServiceLink<Effects> _effects;
    std::vector<Joint> _joints;
    int _clip = -2;
    float _blend = 1.0f;
    bool _atRest = true;
};

} // namespace engine
