/*
 * Builds and searches the graph that animators run. The Add methods append to plain vectors and
 * the index methods find entries by name. States, clips and parameters refer to each other by name
 * only, so they can be added in any order and a name is resolved when it is used.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {
namespace {

// Linear search in which the first match wins, so a later entry with the same name is never found.
template <typename T>
int IndexByName(const std::vector<T>& items, std::string_view name, std::string_view (*nameOf)(const T&)) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (nameOf(items[i]) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

// The reference returned here, as by the other Add methods, may dangle after the next add of the
// same kind, because the vector can move its items.
AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                    float defaultValue) {
    _parameters.push_back({std::move(name), type, defaultValue});
    return _parameters.back();
}

AnimationClip& AnimatorController::AddClip(AnimationClip clip) {
    _clips.push_back(std::move(clip));
    return _clips.back();
}

AnimatorState& AnimatorController::AddState(std::string name, std::string clip, float speed) {
    if (_defaultState.empty()) {
        // Copied before the move below empties `name`.
        _defaultState = name;
    }
    _states.push_back({std::move(name), std::move(clip), speed});
    return _states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    _transitions.push_back(std::move(transition));
    return _transitions.back();
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    return IndexByName<AnimatorParameter>(
        _parameters, name, [](const AnimatorParameter& p) -> std::string_view { return p.name; });
}

int AnimatorController::StateIndex(std::string_view name) const {
    return IndexByName<AnimatorState>(_states, name,
                                      [](const AnimatorState& s) -> std::string_view { return s.name; });
}

int AnimatorController::ClipIndex(std::string_view name) const {
    return IndexByName<AnimationClip>(_clips, name,
                                      [](const AnimationClip& c) -> std::string_view { return c.Name(); });
}

} // namespace engine
