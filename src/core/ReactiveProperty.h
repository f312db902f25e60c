#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

// An observable value. Every write notifies every listener with the stored value, even when the
// value did not change; listeners are called in subscription order over the live list, so one
// subscribed during a notification is called in that same pass. Subscribing does not call back.
template <typename T> class ReactiveProperty {
public:
    using Callback = engine::Delegate<void(T)>;

    ReactiveProperty() = default;
    explicit ReactiveProperty(T value) : _value(value) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    T Value() const { return _value; }
    void SetValue(T value) {
        _value = value;
        // Each listener gets the value stored at the moment it is called: when one writes again
        // while being notified, the rest of this pass must not hand out the value it replaced.
        Cursor cursor{0, _cursor};
        CursorScope scope(_cursor, &cursor);
        for (; cursor.index < _listeners.size(); ++cursor.index) {
            Callback callback = _listeners[cursor.index];
            callback(_value);
        }
    }
    ReactiveProperty& operator=(T value) {
        SetValue(value);
        return *this;
    }

    void Subscribe(Callback callback) { _listeners.push_back(callback); }
    // Removes the first equal entry; absent callbacks are ignored.
    void Unsubscribe(Callback callback) {
        auto it = std::find(_listeners.begin(), _listeners.end(), callback);
        if (it == _listeners.end()) {
            return;
        }
        std::size_t removed = static_cast<std::size_t>(it - _listeners.begin());
        _listeners.erase(it);
        // Every notification in progress steps back over the gap, so none skips the listener that
        // moved into the removed one's place (unsigned wrap-around brings 0 back to 0).
        for (Cursor* cursor = _cursor; cursor; cursor = cursor->outer) {
            if (removed <= cursor->index) {
                --cursor->index;
            }
        }
    }
    // Drops every listener; the value stays.
    void Reset() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

private:
    // The position of one notification in progress, linked to the one it is nested in.
    struct Cursor {
        std::size_t index;
        Cursor* outer;
    };
    struct CursorScope {
        CursorScope(Cursor*& slot, Cursor* cursor) : _slot(slot), _outer(slot) { _slot = cursor; }
        ~CursorScope() { _slot = _outer; }
        Cursor*& _slot;
        Cursor* _outer;
    };

    std::vector<Callback> _listeners;
    Cursor* _cursor = nullptr;
    T _value{};
};

using IntReactiveProperty = ReactiveProperty<int>;
using BoolReactiveProperty = ReactiveProperty<bool>;
