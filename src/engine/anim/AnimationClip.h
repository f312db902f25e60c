#pragma once

#include <string>
#include <vector>

#include "engine/anim/PoseTrack.h"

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

// A named stretch of animation time with events along it and, for the eye, the poses of the named
// parts of a model along it. The rules hear only its timing and its events; the poses are drawn.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool looping = false)
        : _name(std::move(name)), _length(length), _looping(looping) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    // A clip too short to loop plays once.
    bool IsLooping() const { return _looping && _length > MinLoopLength; }

    // Events in time order; an event added at the time of others comes after them.
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void AddEvent(AnimationEvent event);

    const std::vector<PoseTrack>& Tracks() const { return _tracks; }
    AnimationClip& AddTrack(PoseTrack track) {
        _tracks.push_back(std::move(track));
        return *this;
    }

    static constexpr float MinLoopLength = 1e-4f;

private:
    std::string _name;
    float _length;
    bool _looping;
    std::vector<AnimationEvent> _events;
    std::vector<PoseTrack> _tracks;
};

} // namespace engine
