#pragma once

#include <string>
#include <vector>

namespace engine {

// A call an animation clip makes at a moment of its playback: `functionName` says what to do, the
// parameters carry data for it.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

// A named stretch of animation time with events along it. Only its timing matters to the engine:
// the renderer does not pose bones.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool looping = false)
        : _name(std::move(name)), _length(length), _looping(looping) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    // A clip too short to loop plays once.
    bool IsLooping() const { return _looping && _length > kMinLoopLength; }

    // Events in time order; an event added at the time of others comes after them.
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void AddEvent(AnimationEvent event);

    static constexpr float kMinLoopLength = 1e-4f;

private:
    std::string _name;
    float _length;
    bool _looping;
    std::vector<AnimationEvent> _events;
};

} // namespace engine
