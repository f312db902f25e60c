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
        // Every raise in progress, nested ones and the ones around them, steps back over the gap
        // (unsigned wrap-around brings 0 back to 0).
        for (Cursor* cursor = _cursor; cursor; cursor = cursor->outer) {
            if (removed <= cursor->index) {
                --cursor->index;
            }
        }
    }

    void Clear() { _callbacks.clear(); }
    std::size_t Count() const { return _callbacks.size(); }
    bool Empty() const { return _callbacks.empty(); }

    void Raise(Args... args) const {
        RaiseWith([&](const Callback& callback) { callback(args...); });
    }

    // The same walk, with `call(callback)` making each call: for callers whose arguments must be
    // read afresh for every listener (a value that a listener may write again).
    template <typename Call> void RaiseWith(Call&& call) const {
        Cursor cursor{0, _cursor};
        CursorScope scope(_cursor, &cursor);
        for (; cursor.index < _callbacks.size(); ++cursor.index) {
            Callback callback = _callbacks[cursor.index];
            call(callback);
        }
    }

private:
    // The position of one raise in progress, linked to the raise it is nested in.
    struct Cursor {
        std::size_t index;
        Cursor* outer;
    };
    // Points the list at the innermost raise for as long as that raise runs.
    struct CursorScope {
        CursorScope(Cursor*& slot, Cursor* cursor) : _slot(slot), _outer(slot) { _slot = cursor; }
        ~CursorScope() { _slot = _outer; }
        Cursor*& _slot;
        Cursor* _outer;
    };

    std::vector<Callback> _callbacks;
    mutable Cursor* _cursor = nullptr;
};

} // namespace engine
