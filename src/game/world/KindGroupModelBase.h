#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/GameError.h"
#include "records/FieldTableRecord.h"

// Models of one family addressed by (kind, id), saved and restored as one record:
//
//     I32BE kind count, then per kind: I32BE kind, I32BE model count, then per model: I32BE id and
//     the model's own record.
//
// Kinds keep the order in which each was first registered, models their registration order, and
// the record follows both. T names the fewest bytes one of its records can take (MinRecordBytes)
// so a count that cannot fit in the bytes left is refused before anything is built.
template <typename T> class KindGroupModelBase : public FieldTableRecord<KindGroupModelBase<T>> {
public:
    KindGroupModelBase() = default;
    KindGroupModelBase(const KindGroupModelBase&) = delete;
    KindGroupModelBase& operator=(const KindGroupModelBase&) = delete;

    // A map of kinds to maps of ids to models. The keys repeat the models' own Kind and Id, so the
    // save inspector lists the models alone. Reading is all or nothing: a record that fails part-way
    // leaves the group as it was.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Map({}, self._kinds, {"Kind"}, KindEntry::MinRecordBytes);
    }

    // Changes whenever the list of all models does (a model registered or unregistered, a record
    // read), so indexes over the list's positions know to rebuild.
    unsigned ModelsVersion() const { return _version; }

protected:
    // The live list of all models, in registration order (restored groups: kind by kind).
    const std::vector<T*>& GetModels() const { return _models; }
    // The live list of one kind; none when no model of that kind was ever registered.
    const std::vector<T*>* GetModels(int kind) const;
    bool IsModelAvailable(int kind, int id) const { return GetModel(kind, id) != nullptr; }
    T* GetModel(int kind, int id) const;
    // Refuses a pair that is already registered (callers check IsModelAvailable first).
    T& RegisterModel(int kind, int id, std::unique_ptr<T> model);
    // The kind's (possibly empty) list stays behind.
    void UnregisterModel(int kind, int id);

private:
    friend class RecordReader;

    // The models of one kind.
    struct KindEntry {
        // Its model count.
        static constexpr int MinRecordBytes = 4;

        // Under the ids they are registered with, in registration order; owns the models.
        std::vector<std::pair<int, std::unique_ptr<T>>> Stored;
        std::unordered_map<int, T*> ById;
        // The same models, as GetModels(kind) hands them out.
        std::vector<T*> Models;

        template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
            io.Map({}, self.Stored, {"Id"}, T::MinRecordBytes);
        }
        void AfterRead() {
            for (const auto& [id, model] : Stored) {
                ById.emplace(id, model.get());
                Models.push_back(model.get());
            }
        }
    };

    KindEntry* FindKind(int kind) const;
    // The list of all models follows the kinds just read, kind by kind.
    void AfterRead();

    // In the order each kind was first registered. Held by pointer: GetModels(kind) hands out a
    // list that must survive new kinds.
    std::vector<std::pair<int, std::unique_ptr<KindEntry>>> _kinds;
    std::vector<T*> _models;
    unsigned _version = 0;
};

template <typename T>
typename KindGroupModelBase<T>::KindEntry* KindGroupModelBase<T>::FindKind(int kind) const {
    for (const auto& [stored, entry] : _kinds) {
        if (stored == kind) {
            return entry.get();
        }
    }
    return nullptr;
}

template <typename T> const std::vector<T*>* KindGroupModelBase<T>::GetModels(int kind) const {
    KindEntry* entry = FindKind(kind);
    return entry ? &entry->Models : nullptr;
}

template <typename T> T* KindGroupModelBase<T>::GetModel(int kind, int id) const {
    KindEntry* entry = FindKind(kind);
    if (!entry) {
        return nullptr;
    }
    auto found = entry->ById.find(id);
    return found == entry->ById.end() ? nullptr : found->second;
}

template <typename T> T& KindGroupModelBase<T>::RegisterModel(int kind, int id, std::unique_ptr<T> model) {
    if (IsModelAvailable(kind, id)) {
        throw GameError("Model " + std::to_string(kind) + "-" + std::to_string(id) + " already registered");
    }
    KindEntry* entry = FindKind(kind);
    if (!entry) {
        entry = _kinds.emplace_back(kind, std::make_unique<KindEntry>()).second.get();
    }
    T* raw = model.get();
    entry->ById.emplace(id, raw);
    entry->Models.push_back(raw);
    entry->Stored.emplace_back(id, std::move(model));
    _models.push_back(raw);
    ++_version;
    return *raw;
}

template <typename T> void KindGroupModelBase<T>::UnregisterModel(int kind, int id) {
    KindEntry* entry = FindKind(kind);
    if (!entry) {
        return;
    }
    auto found = entry->ById.find(id);
    if (found == entry->ById.end()) {
        return;
    }
    T* model = found->second;
    entry->ById.erase(found);
    std::erase(entry->Models, model);
    std::erase(_models, model);
    ++_version;
    std::erase_if(entry->Stored, [id](const auto& stored) { return stored.first == id; });
}

template <typename T> void KindGroupModelBase<T>::AfterRead() {
    ++_version;
    _models.clear();
    for (const auto& [kind, entry] : _kinds) {
        _models.insert(_models.end(), entry->Models.begin(), entry->Models.end());
    }
}
