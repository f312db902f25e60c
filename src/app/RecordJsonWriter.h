#pragma once

#include <cassert>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/SaveDumpJson.h"
#include "core/EnumNames.h"
#include "records/RecordIO.h"

// The save inspector's walk over a record's field table: each field under its name, enumerations
// by member name (the bare number when the value names no member), lists as arrays, map entries
// as objects of the key and the value. It shows the records as they are held, so a record read
// from a file shows what the file holds.
class RecordJsonWriter {
public:
    explicit RecordJsonWriter(SaveDumpJson& json) : _json(json) {}

    template <typename T> void Field(std::string_view name, const T& value) {
        OpenObject();
        _json.Key(name);
        Write(value);
    }

    // Every item, also those that saving would leave out: a record read from a file holds only
    // what was stored, and the inspector must show all of it.
    template <typename R, typename Keep = record_io::KeepAll>
    void List(std::string_view name, const std::vector<R>& items, int /*minItemBytes*/, Keep /*keep*/ = {}) {
        BeginCollection(name);
        for (const R& item : items) {
            Write(record_io::Held(item));
        }
        EndCollection(name);
    }

    template <typename V>
    void Map(std::string_view name, const std::vector<std::pair<int, V>>& entries, MapNames names,
             int /*minValueBytes*/) {
        BeginCollection(name);
        for (const auto& [key, value] : entries) {
            if (names.Value.empty()) {
                WriteRecord(record_io::Held(value), true);
                continue;
            }
            _json.BeginObject();
            _json.Field(names.Key, key);
            _json.Key(names.Value);
            Write(record_io::Held(value));
            _json.EndObject();
        }
        EndCollection(name);
    }

    // A whole record as one JSON value.
    template <typename R> void Record(const R& record) { WriteRecord(record, false); }

private:
    // What the record being written has opened: nothing yet, an object for its named fields, or
    // the array of the one unnamed collection that makes up the record.
    enum class Shape { Nothing, Object, Collection };
    struct Frame {
        Shape shape = Shape::Nothing;
        // The record's collection adds its items to the array around it instead of opening its own.
        bool joinsEnclosingArray = false;
    };

    template <typename R> void WriteRecord(const R& record, bool joinsEnclosingArray) {
        _frames.push_back(Frame{Shape::Nothing, joinsEnclosingArray});
        R::Fields(record, *this);
        Shape shape = _frames.back().shape;
        _frames.pop_back();
        if (shape == Shape::Object) {
            _json.EndObject();
        } else if (shape == Shape::Nothing) {
            _json.BeginObject();
            _json.EndObject();
        }
    }

    void OpenObject() {
        Frame& frame = _frames.back();
        assert(frame.shape != Shape::Collection && "a record made of one collection has no other fields");
        if (frame.shape == Shape::Nothing) {
            _json.BeginObject();
            frame.shape = Shape::Object;
        }
    }

    void BeginCollection(std::string_view name) {
        if (!name.empty()) {
            OpenObject();
            _json.Key(name);
            _json.BeginArray();
            return;
        }
        Frame& frame = _frames.back();
        assert(frame.shape == Shape::Nothing && "a record made of one collection has no other fields");
        frame.shape = Shape::Collection;
        if (!frame.joinsEnclosingArray) {
            _json.BeginArray();
        }
    }

    void EndCollection(std::string_view name) {
        if (!name.empty() || !_frames.back().joinsEnclosingArray) {
            _json.EndArray();
        }
    }

    template <typename T> void Write(const T& value) {
        if constexpr (TableRecord<const T, RecordJsonWriter>) {
            WriteRecord(value, false);
        } else if constexpr (record_io::IsUniquePtr<T>) {
            Write(*value);
        } else if constexpr (record_io::IsReactive<T>) {
            _json.Value(value.Value());
        } else if constexpr (std::is_enum_v<T>) {
            std::string_view member = EnumName(value);
            if (member.empty()) {
                _json.Value(static_cast<int>(value));
            } else {
                _json.Value(member);
            }
        } else {
            _json.Value(value);
        }
    }

    SaveDumpJson& _json;
    std::vector<Frame> _frames;
};
