#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/ScopedConnection.h"

namespace engine {

// An ordered list of delegates. Raising walks the live list by position and reads its length
// before every call, so a callback subscribed while the list is being raised is called in the
// same pass, after the earlier entries. A callback that unsubscribes itself (or an earlier one)
// while being called does not make the walk skip the entry that moved into its place. Raising
// allocates nothing.
//
// Connect subscribes like Subscribe and returns a ScopedConnection that unsubscribes the entry when
// it ends. A copy of a list takes the plain subscriptions only: a connection belongs to one list.
template <typename... Args> class CallbackList : private ConnectionSource {
public:
    using Callback = Delegate<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList& other) { CopyPlainEntries(other); }
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            Clear();
            CopyPlainEntries(other);
        }
        return *this;
    }
    ~CallbackList() { DetachConnections(); }

    void Subscribe(Callback callback) { _entries.push_back({callback, nullptr}); }

    // Subscribes `callback` for as long as the returned connection is connected.
    [[nodiscard]] ScopedConnection Connect(Callback callback) {
        ScopedConnection connection(*this);
        _entries.push_back({callback, &connection});
        return connection;
    }

    // Removes the first entry equal to `callback`; absent callbacks are ignored.
    void Unsubscribe(Callback callback) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& entry) { return entry.callback == callback; });
        if (it != _entries.end()) {
            if (it->connection) {
                it->connection->_source = nullptr;
            }
            EraseAt(static_cast<std::size_t>(it - _entries.begin()));
        }
    }

    void Clear() {
        DetachConnections();
        _entries.clear();
    }
    std::size_t Count() const { return _entries.size(); }
    bool IsEmpty() const { return _entries.empty(); }

    void Raise(Args... args) const {
        RaiseWith([&](const Callback& callback) { callback(args...); });
    }

    // The same walk, with `call(callback)` making each call: for callers whose arguments must be
    // read afresh for every listener (a value that a listener may write again).
    template <typename Call> void RaiseWith(Call&& call) const {
        Cursor cursor{0, _cursor};
        CursorScope scope(_cursor, &cursor);
        for (; cursor.index < _entries.size(); ++cursor.index) {
            Callback callback = _entries[cursor.index].callback;
            call(callback);
        }
    }

private:
    // One subscription; a connected one knows the connection that owns it.
    struct Entry {
        Callback callback;
        ScopedConnection* connection;
    };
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

    void EraseAt(std::size_t removed) {
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
        // Every raise in progress, nested ones and the ones around them, steps back over the gap
        // (unsigned wrap-around brings 0 back to 0).
        for (Cursor* cursor = _cursor; cursor; cursor = cursor->outer) {
            if (removed <= cursor->index) {
                --cursor->index;
            }
        }
    }

    std::size_t IndexOf(const ScopedConnection& connection) const {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& entry) { return entry.connection == &connection; });
        return static_cast<std::size_t>(it - _entries.begin());
    }

    void Drop(const ScopedConnection& connection) override {
        if (std::size_t index = IndexOf(connection); index < _entries.size()) {
            EraseAt(index);
        }
    }

    void Rebind(const ScopedConnection& from, ScopedConnection& to) override {
        if (std::size_t index = IndexOf(from); index < _entries.size()) {
            _entries[index].connection = &to;
        }
    }

    void DetachConnections() {
        for (Entry& entry : _entries) {
            if (entry.connection) {
                entry.connection->_source = nullptr;
                entry.connection = nullptr;
            }
        }
    }

    void CopyPlainEntries(const CallbackList& other) {
        for (const Entry& entry : other._entries) {
            if (!entry.connection) {
                _entries.push_back(entry);
            }
        }
    }

    std::vector<Entry> _entries;
    mutable Cursor* _cursor = nullptr;
};

} // namespace engine
