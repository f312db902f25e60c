#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/Vec.h"

// Indexes over a model group's list of all models, by position in that list, so the rules that
// run every frame visit the few models that can act and still visit them in the list's order
// (their sounds, logs and random draws keep their order). Each is rebuilt, with one walk over the
// list, whenever the group's list changes (ModelsVersion).

// Every setting of the models' flags, by position in the group's list, for readers that follow
// what changed (the bot's view) without looking at every model. Each reader keeps its own cursor.
// The log is emptied, its numbers going on, when a reader has caught up with a longer stretch or
// nobody reads it and it grows long; a reader left behind reads everything again.
class ChangeLog {
public:
    void Note(int index, std::size_t models) {
        if (_notes.size() >= std::max<std::size_t>(1024, 2 * models)) {
            Trim();
        }
        _notes.push_back(index);
    }
    // After a rebuild: every cursor, of this log or of any other, now lies outside it. Each
    // restart opens its own span of numbers, so a reader handed another group at the same
    // address (a new game) cannot take its cursor for one of this log's.
    void Restart() {
        _start = (Epochs().fetch_add(1) + 1) << 32;
        _notes.clear();
    }
    // Calls visit(index) for each setting since `cursor` (positions may repeat) and moves the
    // cursor past them; false, visiting nothing, for a cursor the log has left behind.
    template <typename Visit> bool Follow(std::uint64_t& cursor, Visit&& visit) {
        if (cursor < _start || cursor > End()) {
            cursor = End();
            return false;
        }
        for (auto i = static_cast<std::size_t>(cursor - _start); i < _notes.size(); ++i) {
            visit(_notes[i]);
        }
        cursor = End();
        // Kept short, so following allocates nothing once the log has its length.
        if (_notes.size() >= TrimLength) {
            Trim();
        }
        return true;
    }
    std::uint64_t End() const { return _start + _notes.size(); }

private:
    static constexpr std::size_t TrimLength = 64;

    void Trim() {
        _start += _notes.size();
        _notes.clear();
    }
    static std::atomic<std::uint64_t>& Epochs() {
        static std::atomic<std::uint64_t> epochs{0};
        return epochs;
    }

    std::uint64_t _start = 0;
    std::vector<int> _notes;
};

// Where a flag that a per-frame rule clears is set, the model's position joins its group's list of
// flagged models, so the rule visits those alone. Reads and assigns as the bool it replaces.
class DirtyFlag {
public:
    DirtyFlag(bool value = true) : _value(value) {}
    DirtyFlag& operator=(bool value) {
        _value = value;
        if (value) {
            Enlist();
            if (_log) {
                _log->Note(_index, _models);
            }
        }
        return *this;
    }
    operator bool() const { return _value; }

    // Ties the flag to a list and its model's position in the group; a flag already set joins it.
    void Attach(std::vector<int>* list, ChangeLog* log, int index, std::size_t models) {
        _list = list;
        _log = log;
        _models = models;
        _index = index;
        _listed = false;
        if (_value) {
            Enlist();
        }
    }
    // The list let this flag go: the next setting lists it again, even where the flag stays set
    // (a hidden resource keeps its flag until the opening that reveals it sets it once more).
    void Unlist() { _listed = false; }

private:
    void Enlist() {
        if (_list && !_listed) {
            _list->push_back(_index);
            _listed = true;
        }
    }

    bool _value;
    bool _listed = false;
    std::vector<int>* _list = nullptr;
    ChangeLog* _log = nullptr;
    std::size_t _models = 0;
    int _index = 0;
};

// The models flagged dirty, as positions in the group's list. The rule that clears the flags takes
// them in the list's order with Take; a flag set meanwhile on a model further on in the list is
// taken in the same pass, as the walk over the list would have.
template <typename T> class DirtyModels {
public:
    // Rebuilds when the group's list changed since the last call.
    void Refresh(const std::vector<T*>& models, unsigned version) {
        if (_built && version == _version) {
            return;
        }
        _built = true;
        _version = version;
        _listed.clear();
        _log.Restart();
        for (std::size_t i = 0; i < models.size(); ++i) {
            models[i]->IsDirty.Attach(&_listed, &_log, static_cast<int>(i), models.size());
        }
    }

    ChangeLog& Log() { return _log; }

    // Calls visit(index) for each listed position, in ascending order, each once. A position
    // visited leaves the list whether or not visit clears its flag.
    template <typename Visit> void Take(const std::vector<T*>& models, Visit&& visit) {
        if (_listed.empty()) {
            return;
        }
        _taking.swap(_listed);
        _listed.clear();
        std::sort(_taking.begin(), _taking.end());
        for (std::size_t next = 0; next < _taking.size(); ++next) {
            const int index = _taking[next];
            models[static_cast<std::size_t>(index)]->IsDirty.Unlist();
            visit(index);
            // A flag set by the visit on a model further on belongs to this pass.
            if (!_listed.empty()) {
                MoveLaterOnes(index, next);
            }
        }
        _taking.clear();
    }

private:
    void MoveLaterOnes(int index, std::size_t next) {
        auto later =
            std::stable_partition(_listed.begin(), _listed.end(), [index](int i) { return i <= index; });
        for (auto it = later; it != _listed.end(); ++it) {
            auto at =
                std::lower_bound(_taking.begin() + static_cast<std::ptrdiff_t>(next + 1), _taking.end(), *it);
            if (at == _taking.end() || *at != *it) {
                _taking.insert(at, *it);
            }
        }
        _listed.erase(later, _listed.end());
    }

    bool _built = false;
    unsigned _version = 0;
    std::vector<int> _listed;
    std::vector<int> _taking;
    ChangeLog _log;
};

// An answer of a GroundGrid's, kept by the rule that asked: asked again about the same cells of
// the same grid, the grid leaves it as it is. The rules ask every frame, and the player mostly
// stays within the same few cells.
class NearModels {
public:
    // Positions in the group's list, ascending.
    const std::vector<int>& Indexes() const { return _indexes; }
    std::vector<int>::const_iterator begin() const { return _indexes.begin(); }
    std::vector<int>::const_iterator end() const { return _indexes.end(); }
    std::size_t size() const { return _indexes.size(); }
    int operator[](std::size_t i) const { return _indexes[i]; }

private:
    template <typename> friend class GroundGrid;

    std::vector<int> _indexes;
    // The grid build and the cells the answer is about; build 0 is no build's.
    std::uint64_t _build = 0;
    std::int64_t _x0 = 0, _x1 = 0, _z0 = 0, _z1 = 0;
};

// The models by square cells of the ground plane (x and z), for "which models stand near here".
template <typename T> class GroundGrid {
public:
    void Refresh(const std::vector<T*>& models, unsigned version) {
        if (_built && version == _version) {
            return;
        }
        _built = true;
        _version = version;
        // Every build of every grid its own number: an answer of another grid's, or of this one
        // before the list changed, is never taken for one of this build's.
        _build = Builds().fetch_add(1) + 1;
        _cells.clear();
        _anywhere.clear();
        for (std::size_t i = 0; i < models.size(); ++i) {
            const Vec3 position = models[i]->Position;
            if (!IsPlaceable(position)) {
                // Found by every query: the rule's own distance test decides about it.
                _anywhere.push_back(static_cast<int>(i));
                continue;
            }
            _cells[Key(Cell(position.x), Cell(position.z))].push_back(static_cast<int>(i));
        }
    }

    // Into `found` (emptied first), in ascending order: the position of every model within
    // `radius` of `center` on the ground plane, and perhaps a few further off. A model within that
    // distance in space is within it on the ground too.
    void Near(const std::vector<T*>& models, Vec3 center, float radius, NearModels& found) const {
        std::vector<int>& indexes = found._indexes;
        if (!IsPlaceable(center) || !(radius >= 0.0f) || radius > MaxRadius) {
            found._build = 0;
            indexes.clear();
            for (std::size_t i = 0; i < models.size(); ++i) {
                indexes.push_back(static_cast<int>(i));
            }
            return;
        }
        const std::int64_t x0 = Cell(center.x - radius);
        const std::int64_t x1 = Cell(center.x + radius);
        const std::int64_t z0 = Cell(center.z - radius);
        const std::int64_t z1 = Cell(center.z + radius);
        if (found._build == _build && found._x0 == x0 && found._x1 == x1 && found._z0 == z0 &&
            found._z1 == z1) {
            return;
        }
        indexes.clear();
        for (std::int64_t x = x0; x <= x1; ++x) {
            for (std::int64_t z = z0; z <= z1; ++z) {
                if (auto cell = _cells.find(Key(x, z)); cell != _cells.end()) {
                    indexes.insert(indexes.end(), cell->second.begin(), cell->second.end());
                }
            }
        }
        indexes.insert(indexes.end(), _anywhere.begin(), _anywhere.end());
        std::sort(indexes.begin(), indexes.end());
        found._build = _build;
        found._x0 = x0;
        found._x1 = x1;
        found._z0 = z0;
        found._z1 = z1;
    }

private:
    static constexpr float CellSize = 8.0f;
    // Far beyond any rule's reach; a query wider than this looks at every model.
    static constexpr float MaxRadius = 64.0f;
    // Cells are kept to where a float still tells positions apart; beyond, the list's own test.
    static constexpr float MaxCoordinate = 1.0e7f;

    static bool IsPlaceable(Vec3 p) {
        return std::isfinite(p.x) && std::isfinite(p.z) && std::fabs(p.x) < MaxCoordinate &&
               std::fabs(p.z) < MaxCoordinate;
    }
    static std::int64_t Cell(float coordinate) {
        return static_cast<std::int64_t>(std::floor(static_cast<double>(coordinate) / CellSize));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xffffffffu);
    }

    static std::atomic<std::uint64_t>& Builds() {
        static std::atomic<std::uint64_t> builds{0};
        return builds;
    }

    bool _built = false;
    unsigned _version = 0;
    std::uint64_t _build = 0;
    std::unordered_map<std::uint64_t, std::vector<int>> _cells;
    std::vector<int> _anywhere;
};
