#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Vec.h"

// A small indented JSON writer for the save inspector. Floats are printed in the shortest form that
// reads back to the same 32-bit value; values that JSON cannot hold (infinities, NaN) become the
// strings "Infinity", "-Infinity" and "NaN".
class SaveDumpJson {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next value inside an object.
    void Key(std::string_view key);

    void Value(int value);
    void Value(float value);
    void Value(bool value);
    void Null();
    void Value(std::string_view text);
    void Value(const char* text) { Value(std::string_view(text)); }
    // [x, y, z] on one line.
    void Value(Vec3 value);

    template <typename T> void Field(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

    const std::string& Text() const { return _out; }

    static std::string FloatText(float value);

private:
    void Open(char bracket);
    void Close(char bracket);
    // Starts a value: a separator and a new line inside a list, nothing after a key.
    void BeginValue();
    void NewLine();
    void WriteString(std::string_view text);

    std::string _out;
    // Per open bracket: whether it holds an element yet.
    std::vector<bool> _hasElements;
    bool _afterKey = false;
};
