#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named input of a controller with the value it starts with.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// One test of a parameter: If / IfNot read a bool or trigger; the others compare a float or int
// with `threshold`.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A move from one state to another when all conditions hold (and, with an exit time, once the state
// has played that fraction of its clip). An empty `from` leaves any state, `to` itself only when
// `canTransitionToSelf` (which restarts it).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalizedTime = 1.0f) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
};

// A state plays one clip at a speed.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1.0f;
};

// The authored graph an animator runs: parameters, clips, states and transitions. Shared by every
// animator that uses it (as an asset is), so events added to its clips reach all of them.
class AnimatorController {
public:
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    AnimationClip& AddClip(AnimationClip clip);
    // The first state added is the default one.
    AnimatorState& AddState(std::string name, std::string clip, float speed = 1.0f);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    std::vector<AnimationClip>& Clips() { return _clips; }
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const std::string& DefaultState() const { return _defaultState; }

    // Index of the named entry, or -1.
    int ParameterIndex(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    int ClipIndex(std::string_view name) const;

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
};

} // namespace engine
