#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// An ordered list of delegates. Raising walks the live list by position and reads its length
// before every call, so a callback subscribed while the list is being raised is called in the
// same pass, after the earlier entries. Raising allocates nothing.
template <typename... Args>
class CallbackList {
public:
    using Callback = Delegate<void(Args...)>;

    void Subscribe(Callback callback) { _callbacks.push_back(callback); }

    // Removes the first entry equal to `callback`; absent callbacks are ignored.
    void Unsubscribe(Callback callback) {
        auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
        if (it != _callbacks.end()) {
            _callbacks.erase(it);
        }
    }

    void Clear() { _callbacks.clear(); }
    std::size_t Count() const { return _callbacks.size(); }
    bool Empty() const { return _callbacks.empty(); }

    void Raise(Args... args) const {
        for (std::size_t i = 0; i < _callbacks.size(); ++i) {
            Callback callback = _callbacks[i];
            callback(args...);
        }
    }

private:
    std::vector<Callback> _callbacks;
};

} // namespace engine
