#pragma once

#include "engine/core/CallbackList.h"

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
        _listeners.RaiseWith([this](const Callback& callback) { callback(_value); });
    }
    ReactiveProperty& operator=(T value) {
        SetValue(value);
        return *this;
    }

    void Subscribe(Callback callback) { _listeners.Subscribe(callback); }
    // Subscribes for as long as the returned connection is connected.
    [[nodiscard]] engine::ScopedConnection Connect(Callback callback) { return _listeners.Connect(callback); }
    // Removes the first equal entry; absent callbacks are ignored.
    void Unsubscribe(Callback callback) { _listeners.Unsubscribe(callback); }
    // Drops every listener; the value stays.
    void Reset() { _listeners.Clear(); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

private:
    engine::CallbackList<T> _listeners;
    T _value{};
};

using IntReactiveProperty = ReactiveProperty<int>;
using BoolReactiveProperty = ReactiveProperty<bool>;
