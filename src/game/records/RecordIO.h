#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ReactiveProperty.h"
#include "core/Vec.h"
#include "records/ByteConverter.h"
#include "records/SerializationExtensions.h"

// One named field table per record drives saving, loading and the save inspector:
//
//     template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
//         io.Field("Kind", self.Kind);          // an enumeration, stored as I32BE
//         io.Field("Level", self.Level);        // a reactive value: read back through the property
//         io.Field("MainDigTool", self.Tool);   // a nested record (or a unique_ptr to one), in place
//         io.List("Costs", self.Costs, ResourceModel::RecordBytes);
//         io.Map("Stocks", self.Stocks, {"Id", "Resource"}, ResourceModel::RecordBytes);
//     }
//
// RecordWriter and RecordReader run the table over bytes and RecordJsonWriter over the save
// inspector's JSON, so the order and the names of the stored fields are written down once. A
// record that must put itself in order once it has been read (rebuild an index, check what it
// holds) has a private AfterRead(), which the reader calls after the table; it befriends
// RecordReader.
//
// A List is an I32BE count and then the items; a Map an I32BE count and then per entry an I32BE
// key and its value. Each names the fewest bytes one item (or value) takes, so that a count that
// cannot fit in the bytes left is refused before anything is allocated; a List may also say which
// of its items saving keeps. A list or map given without a name is the whole record, and the
// inspector shows the record as that collection.

// How the inspector names the entries of a map: the key, and the value beside it. Without a value
// name the key repeats a field of the value, and the inspector lists the values alone; a value
// that is itself a record made of such a map adds its values to the same list.
struct MapNames {
    std::string_view Key;
    std::string_view Value{};
};

// The record that `Fields` describes, for any of the Ios.
template <typename R, typename Io>
concept TableRecord = requires(R& record, Io& io) {
    std::remove_cvref_t<R>::Fields(record, io);
};

namespace record_io {
template <typename T> inline constexpr bool IsReactive = false;
template <typename U> inline constexpr bool IsReactive<ReactiveProperty<U>> = true;

template <typename T> inline constexpr bool IsUniquePtr = false;
template <typename U> inline constexpr bool IsUniquePtr<std::unique_ptr<U>> = true;

// An item of a list, or a value of a map, whether held in place or by pointer.
template <typename T> const auto& Held(const T& item) {
    if constexpr (IsUniquePtr<T> || std::is_pointer_v<T>) {
        return *item;
    } else {
        return item;
    }
}

// The default of a list: every item is stored.
struct KeepAll {
    template <typename R> bool operator()(const R& /*item*/) const { return true; }
};

// A key of a map and the offset it was read at.
struct StoredKey {
    std::int32_t Key;
    int At;
};

[[noreturn]] void ThrowNegativeCount(std::string_view name, std::int32_t count, int countAt);
// Throws when a key occurs twice, naming where it was stored again; sorts the keys.
void CheckKeysOnce(std::string_view keyName, std::vector<StoredKey>& keys);
} // namespace record_io

class RecordWriter {
public:
    RecordWriter(ByteSpan buffer, int offset) : _buffer(buffer), _start(offset), _position(offset) {}

    // The name is for the inspector; the bytes carry none. Inlined into every table, so that a
    // field costs the one call into the converter: saving runs the tables over every model.
    template <typename T> [[gnu::always_inline]] void Field(std::string_view /*name*/, const T& value) {
        if constexpr (TableRecord<const T, RecordWriter>) {
            T::Fields(value, *this);
        } else if constexpr (record_io::IsUniquePtr<T>) {
            Field({}, *value);
        } else if constexpr (record_io::IsReactive<T>) {
            Field({}, value.Value());
        } else if constexpr (std::is_enum_v<T>) {
            Field({}, static_cast<std::int32_t>(value));
        } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2>) {
            _position += SerializationExtensions::Serialize(value, _buffer, _position);
        } else if constexpr (std::is_same_v<T, std::string>) {
            _position += ByteConverter::ToByteArrayWithSize(value, _buffer, _position);
        } else if constexpr (std::is_same_v<T, int>) {
            _position += ByteConverter::ToByteArray(static_cast<std::int32_t>(value), _buffer, _position);
        } else {
            _position += ByteConverter::ToByteArray(value, _buffer, _position);
        }
    }

    // Writes the items that `keep` accepts, with their number as the count.
    template <typename R, typename Keep = record_io::KeepAll>
    void List(std::string_view /*name*/, const std::vector<R>& items, int /*minItemBytes*/, Keep keep = {}) {
        auto count = static_cast<std::int32_t>(items.size());
        if constexpr (!std::is_same_v<Keep, record_io::KeepAll>) {
            auto kept = [&](const R& item) {
                return keep(record_io::Held(item));
            };
            count = static_cast<std::int32_t>(std::count_if(items.begin(), items.end(), kept));
        }
        Field({}, count);
        for (const R& item : items) {
            if (keep(record_io::Held(item))) {
                Field({}, record_io::Held(item));
            }
        }
    }

    template <typename V>
    void Map(std::string_view /*name*/, const std::vector<std::pair<int, V>>& entries, MapNames /*names*/,
             int /*minValueBytes*/) {
        Field({}, static_cast<std::int32_t>(entries.size()));
        for (const auto& [key, value] : entries) {
            Field({}, static_cast<std::int32_t>(key));
            Field({}, record_io::Held(value));
        }
    }

    // A whole record at the running position.
    template <typename R> void Record(const R& record) { Field({}, record); }

    int Count() const { return _position - _start; }
    int Position() const { return _position; }

private:
    ByteSpan _buffer;
    int _start;
    int _position;
};

// Reads a record in place. A collection is read whole into fresh items before it replaces the
// record's own, so its old items live until then.
class RecordReader {
public:
    RecordReader(ConstByteSpan buffer, int offset) : _buffer(buffer), _start(offset), _position(offset) {}

    template <typename T> void Field(std::string_view /*name*/, T& value) { Read(value); }

    template <typename R, typename Keep = record_io::KeepAll>
    void List(std::string_view name, std::vector<R>& items, int minItemBytes, Keep /*keep*/ = {}) {
        std::int32_t count = ReadCount(name, minItemBytes);
        std::vector<R> read;
        read.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            read.emplace_back();
            Read(read.back());
        }
        items = std::move(read);
    }

    // A key stored twice makes the record ambiguous and fails it.
    template <typename V>
    void Map(std::string_view name, std::vector<std::pair<int, V>>& entries, MapNames names,
             int minValueBytes) {
        std::int32_t count = ReadCount(name, 4 + minValueBytes);
        std::vector<std::pair<int, V>> read;
        read.reserve(static_cast<std::size_t>(count));
        std::vector<record_io::StoredKey> keys;
        keys.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            keys.push_back({0, _position});
            Read(keys.back().Key);
            read.emplace_back(keys.back().Key, V{});
            Read(read.back().second);
        }
        record_io::CheckKeysOnce(names.Key, keys);
        entries = std::move(read);
    }

    template <typename R> void Record(R& record) { Read(record); }

    int Count() const { return _position - _start; }
    int Position() const { return _position; }

private:
    template <typename T> void Read(T& value) {
        if constexpr (TableRecord<T, RecordReader>) {
            T::Fields(value, *this);
            if constexpr (requires { value.AfterRead(); }) {
                value.AfterRead();
            }
        } else if constexpr (record_io::IsUniquePtr<T>) {
            auto read = std::make_unique<typename T::element_type>();
            Read(*read);
            value = std::move(read);
        } else if constexpr (record_io::IsReactive<T>) {
            decltype(value.Value()) read{};
            Read(read);
            value = read;
        } else if constexpr (std::is_enum_v<T>) {
            std::int32_t read = 0;
            Read(read);
            value = static_cast<T>(read);
        } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2>) {
            _position += SerializationExtensions::Deserialize(_buffer, _position, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            _position += ByteConverter::FromByteArrayWithSize(_buffer, _position, value);
        } else if constexpr (std::is_same_v<T, int>) {
            std::int32_t read = 0;
            _position += ByteConverter::FromByteArray(_buffer, _position, read);
            value = read;
        } else {
            _position += ByteConverter::FromByteArray(_buffer, _position, value);
        }
    }

    // The count of a collection. The game never writes a negative count, so one in a file means
    // the bytes are not this record; a count that cannot fit in the bytes left fails at once too,
    // before anything is allocated.
    std::int32_t ReadCount(std::string_view name, int minItemBytes) {
        int countAt = _position;
        std::int32_t count = 0;
        Read(count);
        if (count < 0) {
            record_io::ThrowNegativeCount(name, count, countAt);
        }
        std::size_t left = _buffer.size() - static_cast<std::size_t>(_position);
        std::size_t needed =
            static_cast<std::size_t>(count) * static_cast<std::size_t>(std::max(minItemBytes, 1));
        if (needed > left) {
            throw BufferOverrunError(static_cast<std::size_t>(countAt), needed + 4, _buffer.size());
        }
        return count;
    }

    ConstByteSpan _buffer;
    int _start;
    int _position;
};
