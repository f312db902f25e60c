#pragma once

#include <vector>

#include "engine/core/ScopedConnection.h"

namespace engine {

// The scoped connections a behaviour keeps for its own callbacks, ended together. A copy of the
// behaviour (a clone of its template) starts with none: a subscription belongs to the receiver
// that made it. Clearing keeps the storage, so connecting again after a clear allocates nothing.
class ConnectionSet {
public:
    ConnectionSet() = default;
    ConnectionSet(const ConnectionSet& /*original*/) {}
    ConnectionSet& operator=(const ConnectionSet&) = delete;

    void Add(ScopedConnection connection) { _connections.push_back(std::move(connection)); }
    // Ends every connection.
    void Clear() { _connections.clear(); }
    bool IsEmpty() const { return _connections.empty(); }

private:
    std::vector<ScopedConnection> _connections;
};

} // namespace engine
