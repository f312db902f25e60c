#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

using TweenCallback = std::function<void()>;

// A handle to a running tween or sequence, or to none. Handles stay safe after the tween ends or
// its manager is gone: they then report inactive and every operation on them does nothing.
//
// Kill and Complete on a tween inside a sequence do nothing: the sequence drives it, so control
// the sequence. Set a tween's loops before adding it to a sequence.
class Tween {
public:
    Tween() = default;

    // Whether the tween still runs (not finished, killed or completed).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it is; its completion callback does not run. With `complete`, it first
    // jumps to its end and runs the callback, as Complete does.
    void Kill(bool complete = false);
    // Jumps to the end (of the current round for endless loops), runs the completion callback once,
    // and ends the tween.
    void Complete();

    Tween& OnComplete(TweenCallback callback);
    Tween& SetEase(Ease ease);
    // `loops` rounds in all; -1 loops forever, each round restarting from the beginning.
    Tween& SetLoops(int loops);

    // Sequence building (on a handle made by CreateSequence): Append places the tween after
    // everything so far, Join runs it alongside the last appended one.
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(TweenCallback callback);

    // The length of one round, in seconds.
    float Duration() const;
    // Seconds into the current round.
    float Elapsed() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a._manager == b._manager && a._index == b._index && a._generation == b._generation;
    }

private:
    friend class TweenManager;
    Tween(std::shared_ptr<TweenManager*> manager, std::uint32_t index, std::uint32_t generation)
        : _manager(std::move(manager)), _index(index), _generation(generation) {}
    TweenManager* Manager() const;

    // The manager's anchor: empty for no tween, pointing at nothing once the manager is gone.
    std::shared_ptr<TweenManager*> _manager;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace engine
