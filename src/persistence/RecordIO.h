#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Vec.h"
#include "persistence/ByteConverter.h"
#include "persistence/SerializationExtensions.h"

// One field table drives both directions of a record: a record writes
//
//     template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
//         io.Field(self.Id); io.Enum(self.Kind); io.List(self.Items, kItemMinBytes);
//     }
//
// and Serialize / Deserialize run it with a RecordWriter or a RecordReader, so the order of the
// saved fields is written down once.

// An enumeration stored as I32BE.
template <typename T>
concept StoredEnum = std::is_enum_v<T>;

class RecordWriter {
public:
    RecordWriter(ByteSpan buffer, int offset) : _buffer(buffer), _start(offset), _position(offset) {}

    template <typename T>
        requires(!StoredEnum<T>)
    void Field(const T& value) {
        if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2>) {
            _position += SerializationExtensions::Serialize(value, _buffer, _position);
        } else if constexpr (std::is_same_v<T, std::string>) {
            _position += ByteConverter::ToByteArrayWithSize(value, _buffer, _position);
        } else if constexpr (std::is_same_v<T, int>) {
            _position += ByteConverter::ToByteArray(static_cast<std::int32_t>(value), _buffer, _position);
        } else {
            _position += ByteConverter::ToByteArray(value, _buffer, _position);
        }
    }
    template <StoredEnum T>
    void Enum(const T& value) {
        _position += ByteConverter::ToByteArray(static_cast<std::int32_t>(value), _buffer, _position);
    }
    // A nested record written in place by its own Serialize.
    template <typename R>
    void Record(const R& record) {
        _position += record.Serialize(_buffer, _position);
    }
    // An I32BE count followed by the records.
    template <typename R>
    void List(const std::vector<R>& items, int /*minRecordBytes*/ = 1) {
        Field(static_cast<std::int32_t>(items.size()));
        for (const auto& item : items) {
            WriteItem(item);
        }
    }

    int Count() const { return _position - _start; }
    int Position() const { return _position; }

private:
    template <typename R>
    void WriteItem(const R& item) {
        if constexpr (requires { item->Serialize(_buffer, _position); }) {
            _position += item->Serialize(_buffer, _position);
        } else {
            _position += item.Serialize(_buffer, _position);
        }
    }

    ByteSpan _buffer;
    int _start;
    int _position;
};

class RecordReader {
public:
    RecordReader(ConstByteSpan buffer, int offset) : _buffer(buffer), _start(offset), _position(offset) {}

    template <typename T>
        requires(!StoredEnum<T>)
    void Field(T& value) {
        if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2>) {
            _position += SerializationExtensions::Deserialize(_buffer, _position, value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            _position += ByteConverter::FromByteArrayWithSize(_buffer, _position, value);
        } else if constexpr (std::is_same_v<T, int>) {
            std::int32_t v = 0;
            _position += ByteConverter::FromByteArray(_buffer, _position, v);
            value = v;
        } else {
            _position += ByteConverter::FromByteArray(_buffer, _position, value);
        }
    }
    template <StoredEnum T>
    void Enum(T& value) {
        std::int32_t v = 0;
        _position += ByteConverter::FromByteArray(_buffer, _position, v);
        value = static_cast<T>(v);
    }
    template <typename R>
    void Record(R& record) {
        _position += record.Deserialize(_buffer, _position);
    }
    // Reads the count and then the records. A count that cannot fit in the bytes left (each record
    // takes at least `minRecordBytes`) fails at once, before anything is allocated.
    template <typename R>
    void List(std::vector<R>& items, int minRecordBytes = 1) {
        std::int32_t count = 0;
        int countAt = _position;
        Field(count);
        if (count < 0) {
            count = 0;
        }
        std::size_t left = _buffer.size() - static_cast<std::size_t>(_position);
        std::size_t needed = static_cast<std::size_t>(count) * static_cast<std::size_t>(minRecordBytes < 1 ? 1 : minRecordBytes);
        if (needed > left) {
            throw BufferOverrunError(static_cast<std::size_t>(countAt), needed + 4, _buffer.size());
        }
        items.clear();
        items.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            items.emplace_back();
            ReadItem(items.back());
        }
    }

    int Count() const { return _position - _start; }
    int Position() const { return _position; }

private:
    template <typename R>
    void ReadItem(R& item) {
        if constexpr (requires { typename R::element_type; }) {
            item = std::make_unique<typename R::element_type>();
            _position += item->Deserialize(_buffer, _position);
        } else {
            _position += item.Deserialize(_buffer, _position);
        }
    }

    ConstByteSpan _buffer;
    int _start;
    int _position;
};
