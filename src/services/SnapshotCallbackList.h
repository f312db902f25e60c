#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

// An ordered list of callbacks that raises the list as it stood when the raise began: each of
// those callbacks is called once, in subscription order, even when one of them (or another)
// unsubscribes during the raise. Callbacks that remove themselves when told, as the ad outcome
// listeners do, therefore never make the next subscriber miss its call. After the first raise, a
// raise allocates nothing.
template <typename... Args> class SnapshotCallbackList {
public:
    using Callback = engine::Delegate<void(Args...)>;

    void Subscribe(Callback callback) { _callbacks.push_back(callback); }

    // Removes the first entry equal to `callback`; absent callbacks are ignored.
    void Unsubscribe(Callback callback) {
        auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
        if (it != _callbacks.end()) {
            _callbacks.erase(it);
        }
    }

    std::size_t Count() const { return _callbacks.size(); }

    void Raise(Args... args) {
        if (_raising) {
            // Raised again from inside a callback: this pass needs its own copy.
            const std::vector<Callback> snapshot = _callbacks;
            for (const Callback& callback : snapshot) {
                callback(args...);
            }
            return;
        }
        _raising = true;
        _snapshot.assign(_callbacks.begin(), _callbacks.end());
        for (std::size_t i = 0; i < _snapshot.size(); ++i) {
            _snapshot[i](args...);
        }
        _raising = false;
    }

private:
    std::vector<Callback> _callbacks;
    std::vector<Callback> _snapshot;
    bool _raising = false;
};
