/*
 * Builds indented JSON by appending to one string. Values and keys pass through BeginValue, which
 * uses the stack of open brackets and the after-key flag to decide whether a comma and a new line
 * come first. Callers keep the order: inside an object a Key goes before each value, and each
 * opened bracket is closed once.
 */
#include "app/SaveDumpJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/FloatChars.h"

void SaveDumpJson::NewLine() {
    _out += '\n';
    _out.append(_hasElements.size() * 2, ' ');
}

void SaveDumpJson::BeginValue() {
    // The key has already written the comma and the new line, so its value stays on the same line.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_hasElements.empty()) {
        if (_hasElements.back()) {
            _out += ',';
        }
        _hasElements.back() = true;
        NewLine();
    }
}

void SaveDumpJson::Open(char bracket) {
    BeginValue();
    _out += bracket;
    _hasElements.push_back(false);
}

void SaveDumpJson::Close(char bracket) {
    // The entry is popped before the new line, so the bracket is indented like the line that
    // opened it. With no elements it closes on that line, as in [].
    bool hadElements = _hasElements.back();
    _hasElements.pop_back();
    if (hadElements) {
        NewLine();
    }
    _out += bracket;
}

void SaveDumpJson::Key(std::string_view key) {
    BeginValue();
    WriteString(key);
    _out += ": ";
    _afterKey = true;
}

void SaveDumpJson::Value(int value) {
    BeginValue();
    _out += std::to_string(value);
}

std::string SaveDumpJson::FloatText(float value) {
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    char buffer[32];
    auto result = engine::FloatToChars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

void SaveDumpJson::Value(float value) {
    BeginValue();
    _out += FloatText(value);
}

void SaveDumpJson::Value(bool value) {
    BeginValue();
    _out += value ? "true" : "false";
}

void SaveDumpJson::Null() {
    BeginValue();
    _out += "null";
}

void SaveDumpJson::Value(std::string_view text) {
    BeginValue();
    WriteString(text);
}

void SaveDumpJson::WriteString(std::string_view text) {
    _out += '"';
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            _out += '\\';
            _out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", byte);
            _out += escaped;
        } else {
            _out += c;
        }
    }
    _out += '"';
}

void SaveDumpJson::Value(Vec3 value) {
    BeginValue();
    _out += '[' + FloatText(value.x) + ", " + FloatText(value.y) + ", " + FloatText(value.z) + ']';
}
