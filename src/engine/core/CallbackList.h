#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// An ordered list of delegates. Raising walks the live list by position and reads its length
// before every call, so a callback subscribed while the list is being raised is called in the
// same pass, after the earlier entries. A callback that unsubscribes itself (or an earlier one)
// while being called does not make the walk skip the entry that moved into its place. Raising
// allocates nothing.
template <typename... Args> class CallbackList {
public:
    using Callback = Delegate<void(Args...)>;

    void Subscribe(Callback callback) { _callbacks.push_back(callback); }

    // Removes the first entry equal to `callback`; absent callbacks are ignored.
    void Unsubscribe(Callback callback) {
        auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
        if (it == _callbacks.end()) {
            return;
        }
        std::size_t removed = static_cast<std::size_t>(it - _callbacks.begin());
        _callbacks.erase(it);
        // The raise in progress steps back over the gap (unsigned wrap-around brings 0 back to 0).
        if (_cursor && removed <= *_cursor) {
            --*_cursor;
        }
    }

    void Clear() { _callbacks.clear(); }
    std::size_t Count() const { return _callbacks.size(); }
    bool Empty() const { return _callbacks.empty(); }

    void Raise(Args... args) const {
        std::size_t index = 0;
        CursorScope scope(_cursor, &index);
        for (; index < _callbacks.size(); ++index) {
            Callback callback = _callbacks[index];
            callback(args...);
        }
    }

private:
    // Points the list at the innermost raise's position for as long as that raise runs.
    struct CursorScope {
        CursorScope(std::size_t*& slot, std::size_t* cursor) : _slot(slot), _outer(slot) { _slot = cursor; }
        ~CursorScope() { _slot = _outer; }
        std::size_t*& _slot;
        std::size_t* _outer;
    };

    std::vector<Callback> _callbacks;
    mutable std::size_t* _cursor = nullptr;
};

} // namespace engine
