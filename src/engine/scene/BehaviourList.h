#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours one step of the frame visits (starting, updating, late updating), kept in the
// order they joined the world, so the frame calls them in the same order whatever joined or left
// in between. An entry that no longer belongs stays until the next Tidy and is skipped by the
// visitor's own test meanwhile: leaving costs nothing at once, which matters when a whole island
// is hidden, and adding a batch costs one merge, which matters when one is shown.
//
// Growth keeps its capacity, so adding and tidying allocate nothing in a steady frame.
class BehaviourList {
public:
    // Joins the list before the next visit (or at once inside one).
    void Add(Behaviour& behaviour) { _pending.push_back(&behaviour); }

    // Calls visit(b) on every entry that joined the world before `orderLimit`, in order. Entries
    // may join or be tidied away while it runs: the walk goes on after the last one it called.
    template <typename Visit> void VisitBefore(std::uint64_t orderLimit, Visit&& visit) {
        MergePending();
        std::uint64_t lastVisited = 0;
        unsigned seen = _version;
        for (std::size_t i = 0;;) {
            if (seen != _version || !_pending.empty()) {
                MergePending();
                i = PositionAfter(lastVisited);
                seen = _version;
            }
            if (i >= _items.size() || OrderOf(*_items[i]) >= orderLimit) {
                return;
            }
            Behaviour* behaviour = _items[i];
            lastVisited = OrderOf(*behaviour);
            visit(*behaviour);
            ++i;
        }
    }

    // Drops every entry for which keep(b) is false (keep is told once per entry and may forget the
    // entry's membership), pending ones included.
    template <typename Keep> void Tidy(Keep&& keep) {
        std::erase_if(_pending, [&](Behaviour* b) { return !keep(*b); });
        std::erase_if(_items, [&](Behaviour* b) { return !keep(*b); });
        ++_version;
    }

    // Makes the list again from `inJoinOrder` (every behaviour of the world in the order it
    // joined, nullptr for gaps): the entries for which belongs(b) holds. Linear, where merging a
    // scene's worth of newcomers would sort them.
    template <typename Belongs> void Rebuild(const std::vector<Behaviour*>& inJoinOrder, Belongs&& belongs) {
        _items.clear();
        _pending.clear();
        for (Behaviour* b : inJoinOrder) {
            if (b && belongs(*b)) {
                _items.push_back(b);
            }
        }
        ++_version;
    }
    std::size_t PendingCount() const { return _pending.size(); }

    void Clear() {
        _items.clear();
        _pending.clear();
        ++_version;
    }
    std::size_t Size() const { return _items.size() + _pending.size(); }

private:
    static std::uint64_t OrderOf(const Behaviour& behaviour);
    std::size_t PositionAfter(std::uint64_t order) const;
    void MergePending();

    std::vector<Behaviour*> _items;
    std::vector<Behaviour*> _pending;
    // Changes whenever entries move, so a visit in progress finds its place again.
    unsigned _version = 0;
};

} // namespace engine
