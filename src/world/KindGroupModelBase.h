#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/GameError.h"
#include "persistence/ByteConverter.h"
#include "persistence/IBinarySerializable.h"

// Models of one family addressed by (kind, id), saved and restored as one record:
//
//     I32BE kind count, then per kind: I32BE kind, I32BE model count, then per model: I32BE id and
//     the model's own record.
//
// Kinds keep the order in which each was first registered, models their registration order, and
// the record follows both. T names the fewest bytes one of its records can take (MinRecordBytes)
// so a count that cannot fit in the bytes left is refused before anything is built.
template <typename T> class KindGroupModelBase : public IBinarySerializable {
public:
    KindGroupModelBase() = default;
    KindGroupModelBase(const KindGroupModelBase&) = delete;
    KindGroupModelBase& operator=(const KindGroupModelBase&) = delete;

    int Serialize(ByteSpan buffer, int offset) const override;
    // All or nothing: a record that fails part-way leaves the group as it was.
    int Deserialize(ConstByteSpan buffer, int offset) override;

protected:
    // The live list of all models, in registration order (restored groups: kind by kind).
    const std::vector<T*>& GetModels() const { return _indexes.Models; }
    // The live list of one kind; none when no model of that kind was ever registered.
    const std::vector<T*>* GetModels(int kind) const;
    bool IsModelAvailable(int kind, int id) const { return GetModel(kind, id) != nullptr; }
    T* GetModel(int kind, int id) const;
    // Refuses a pair that is already registered (callers check IsModelAvailable first).
    T& RegisterModel(int kind, int id, std::unique_ptr<T> model);
    // The kind's (possibly empty) list stays behind.
    void UnregisterModel(int kind, int id);

private:
    struct KindEntry {
        int Kind = 0;
        std::unordered_map<int, T*> ById;
        std::vector<T*> Models;
        // The id each model of Models is registered under, at the same index.
        std::vector<int> Ids;
    };

    // Kept together so a restore can build a whole new set and take it in one move.
    struct Indexes {
        // Held by pointer: GetModels(kind) hands out a list that must survive new kinds.
        std::vector<std::unique_ptr<KindEntry>> Kinds;
        std::vector<T*> Models;
        std::vector<std::unique_ptr<T>> Owned;
    };

    static KindEntry* FindKind(const Indexes& indexes, int kind);
    static KindEntry& AddKind(Indexes& indexes, int kind);
    static void ReadKind(ConstByteSpan buffer, int& position, Indexes& indexes);
    static void CheckCount(ConstByteSpan buffer, int countAt, std::int32_t count, int minRecordBytes);

    Indexes _indexes;
};

template <typename T>
typename KindGroupModelBase<T>::KindEntry* KindGroupModelBase<T>::FindKind(const Indexes& indexes, int kind) {
    for (const auto& entry : indexes.Kinds) {
        if (entry->Kind == kind) {
            return entry.get();
        }
    }
    return nullptr;
}

template <typename T>
typename KindGroupModelBase<T>::KindEntry& KindGroupModelBase<T>::AddKind(Indexes& indexes, int kind) {
    auto entry = std::make_unique<KindEntry>();
    entry->Kind = kind;
    indexes.Kinds.push_back(std::move(entry));
    return *indexes.Kinds.back();
}

template <typename T> const std::vector<T*>* KindGroupModelBase<T>::GetModels(int kind) const {
    KindEntry* entry = FindKind(_indexes, kind);
    return entry ? &entry->Models : nullptr;
}

template <typename T> T* KindGroupModelBase<T>::GetModel(int kind, int id) const {
    KindEntry* entry = FindKind(_indexes, kind);
    if (!entry) {
        return nullptr;
    }
    auto found = entry->ById.find(id);
    return found == entry->ById.end() ? nullptr : found->second;
}

template <typename T> T& KindGroupModelBase<T>::RegisterModel(int kind, int id, std::unique_ptr<T> model) {
    if (IsModelAvailable(kind, id)) {
        throw GameError(fmt::format("Model {0}-{1} already registered", kind, id));
    }
    KindEntry* entry = FindKind(_indexes, kind);
    if (!entry) {
        entry = &AddKind(_indexes, kind);
    }
    T* raw = model.get();
    entry->ById.emplace(id, raw);
    entry->Models.push_back(raw);
    entry->Ids.push_back(id);
    _indexes.Models.push_back(raw);
    _indexes.Owned.push_back(std::move(model));
    return *raw;
}

template <typename T> void KindGroupModelBase<T>::UnregisterModel(int kind, int id) {
    KindEntry* entry = FindKind(_indexes, kind);
    if (!entry) {
        return;
    }
    auto found = entry->ById.find(id);
    if (found == entry->ById.end()) {
        return;
    }
    T* model = found->second;
    entry->ById.erase(found);
    auto inKind = std::find(entry->Models.begin(), entry->Models.end(), model);
    entry->Ids.erase(entry->Ids.begin() + (inKind - entry->Models.begin()));
    entry->Models.erase(inKind);
    _indexes.Models.erase(std::find(_indexes.Models.begin(), _indexes.Models.end(), model));
    auto owned = std::find_if(_indexes.Owned.begin(), _indexes.Owned.end(),
                              [model](const std::unique_ptr<T>& held) { return held.get() == model; });
    _indexes.Owned.erase(owned);
}

template <typename T> int KindGroupModelBase<T>::Serialize(ByteSpan buffer, int offset) const {
    int position = offset;
    position +=
        ByteConverter::ToByteArray(static_cast<std::int32_t>(_indexes.Kinds.size()), buffer, position);
    for (const auto& entry : _indexes.Kinds) {
        position += ByteConverter::ToByteArray(static_cast<std::int32_t>(entry->Kind), buffer, position);
        position +=
            ByteConverter::ToByteArray(static_cast<std::int32_t>(entry->Models.size()), buffer, position);
        for (std::size_t i = 0; i < entry->Models.size(); ++i) {
            position +=
                ByteConverter::ToByteArray(static_cast<std::int32_t>(entry->Ids[i]), buffer, position);
            position += entry->Models[i]->Serialize(buffer, position);
        }
    }
    return position - offset;
}

template <typename T> int KindGroupModelBase<T>::Deserialize(ConstByteSpan buffer, int offset) {
    int position = offset;
    std::int32_t kindCount = 0;
    int countAt = position;
    position += ByteConverter::FromByteArray(buffer, position, kindCount);
    // Each kind takes at least its kind and its model count.
    CheckCount(buffer, countAt, kindCount, 8);
    Indexes restored;
    for (std::int32_t k = 0; k < kindCount; ++k) {
        ReadKind(buffer, position, restored);
    }
    _indexes.Kinds = std::move(restored.Kinds);
    _indexes.Models = std::move(restored.Models);
    _indexes.Owned = std::move(restored.Owned);
    return position - offset;
}

template <typename T>
void KindGroupModelBase<T>::ReadKind(ConstByteSpan buffer, int& position, Indexes& indexes) {
    std::int32_t kind = 0;
    int kindAt = position;
    position += ByteConverter::FromByteArray(buffer, position, kind);
    if (FindKind(indexes, kind)) {
        throw GameError(fmt::format("Kind {0} occurs twice in a group record at offset {1}", kind, kindAt));
    }
    std::int32_t modelCount = 0;
    int countAt = position;
    position += ByteConverter::FromByteArray(buffer, position, modelCount);
    CheckCount(buffer, countAt, modelCount, 4 + T::MinRecordBytes);
    // The kind's map and list join the indexes only after all its models were read.
    auto entry = std::make_unique<KindEntry>();
    entry->Kind = kind;
    for (std::int32_t i = 0; i < modelCount; ++i) {
        std::int32_t id = 0;
        int idAt = position;
        position += ByteConverter::FromByteArray(buffer, position, id);
        auto model = std::make_unique<T>();
        position += model->Deserialize(buffer, position);
        if (!entry->ById.emplace(id, model.get()).second) {
            throw GameError(
                fmt::format("Model {0}-{1} occurs twice in a group record at offset {2}", kind, id, idAt));
        }
        entry->Models.push_back(model.get());
        entry->Ids.push_back(id);
        indexes.Models.push_back(model.get());
        indexes.Owned.push_back(std::move(model));
    }
    indexes.Kinds.push_back(std::move(entry));
}

template <typename T>
void KindGroupModelBase<T>::CheckCount(ConstByteSpan buffer, int countAt, std::int32_t count,
                                       int minRecordBytes) {
    // The game never writes a negative count; one in a file means the bytes are not a group record.
    if (count < 0) {
        throw GameError(fmt::format("Negative count {0} in a group record at offset {1}", count, countAt));
    }
    std::size_t after = static_cast<std::size_t>(countAt) + 4;
    std::size_t left = buffer.size() > after ? buffer.size() - after : 0;
    std::size_t needed = static_cast<std::size_t>(count) * static_cast<std::size_t>(minRecordBytes);
    if (needed > left) {
        throw BufferOverrunError(after, needed, buffer.size());
    }
}
