#pragma once

#include <utility>

namespace engine {

class ScopedConnection;

// What a callback list offers the connections made on it. A connection tells its list when it ends
// or moves; the list tells the connection when it drops the entry itself (it is cleared, the
// callback is unsubscribed by hand, or the list goes), so either may go first.
class ConnectionSource {
protected:
    ~ConnectionSource() = default;

private:
    friend class ScopedConnection;
    // Removes the entry `connection` holds.
    virtual void Drop(const ScopedConnection& connection) = 0;
    // The entry `from` held now belongs to `to`.
    virtual void Rebind(const ScopedConnection& from, ScopedConnection& to) = 0;
};

// One subscription to a callback list that ends itself: the callback is unsubscribed when the
// connection is destroyed, reassigned or disconnected. Move-only, so a subscription has one owner;
// hold it in the object whose callback it is.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept { TakeOver(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            TakeOver(other);
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }

    // Unsubscribes the callback now; a connection that is no longer connected does nothing.
    void Disconnect() {
        if (ConnectionSource* source = std::exchange(_source, nullptr)) {
            source->Drop(*this);
        }
    }
    bool IsConnected() const { return _source != nullptr; }

private:
    template <typename... Args> friend class CallbackList;

    explicit ScopedConnection(ConnectionSource& source) : _source(&source) {}
    void TakeOver(ScopedConnection& other) {
        _source = std::exchange(other._source, nullptr);
        if (_source) {
            _source->Rebind(other, *this);
        }
    }

    ConnectionSource* _source = nullptr;
};

} // namespace engine
