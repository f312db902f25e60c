#include "engine/scene/BehaviourList.h"

#include "engine/scene/Behaviour.h"

namespace engine {
namespace {

struct JoinedEarlierThan {
    bool operator()(const Behaviour* a, const Behaviour* b) const { return a->JoinOrder() < b->JoinOrder(); }
};
constexpr JoinedEarlierThan JoinedEarlier;

} // namespace

std::uint64_t BehaviourList::OrderOf(const Behaviour& behaviour) {
    return behaviour.JoinOrder();
}

std::size_t BehaviourList::PositionAfter(std::uint64_t order) const {
    auto it = std::upper_bound(_items.begin(), _items.end(), order,
                               [](std::uint64_t o, const Behaviour* b) { return o < b->JoinOrder(); });
    return static_cast<std::size_t>(it - _items.begin());
}

void BehaviourList::MergePending() {
    if (_pending.empty()) {
        return;
    }
    // Behaviours mostly join in order (a scene being built): then sorting and merging are skipped.
    if (!std::is_sorted(_pending.begin(), _pending.end(), JoinedEarlier)) {
        std::sort(_pending.begin(), _pending.end(), JoinedEarlier);
    }
    if (_items.empty() || JoinedEarlier(_items.back(), _pending.front())) {
        _items.insert(_items.end(), _pending.begin(), _pending.end());
        _pending.clear();
        ++_version;
        return;
    }
    // Merged from the back into the grown list: no scratch buffer, so nothing is allocated once
    // the list has had this size before.
    const std::size_t old = _items.size();
    _items.resize(old + _pending.size());
    std::size_t out = _items.size();
    std::size_t a = old;
    std::size_t b = _pending.size();
    while (b > 0) {
        if (a > 0 && JoinedEarlier(_pending[b - 1], _items[a - 1])) {
            _items[--out] = _items[--a];
        } else {
            _items[--out] = _pending[--b];
        }
    }
    _pending.clear();
    ++_version;
}

} // namespace engine
