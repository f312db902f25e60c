/*
 * Loads an XML scene file and turns attributes of its elements into typed values. The optional
 * readers share one pattern: a missing attribute gives the caller's fallback, while one that is
 * present but malformed throws through Bad and never falls back. The float, vector and colour
 * readers all go through ReadFloats. Nodes are only handles into the document, so the one returned
 * by Load must outlive them.
 */
#include "scene/SceneDocument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "core/GameError.h"
#include "engine/core/FloatChars.h"

namespace SceneDocument {
namespace {

// Never returns, which is why the readers can use their values after the check, and why Bool needs
// no return at its end.
[[noreturn]] void Bad(const pugi::xml_node& node, const char* name, std::string_view text,
                      std::string_view wanted) {
    throw GameError(
        fmt::format("Scene document: <{0}> {1}=\"{2}\" is not {3}", node.name(), name, text, wanted));
}

// Reads `count` floats separated by white space, and nothing else.
bool ReadFloats(std::string_view text, float* out, int count) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < count; ++i) {
        // A comma before a number is skipped like white space, so "1, 2 3" reads as three floats.
        // With too few numbers the next read starts at the end of the text and fails.
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r' || *at == ',')) {
            ++at;
        }
        auto [next, error] = engine::FloatFromChars(at, end, out[i]);
        // Infinity and NaN can parse as floats, so they are refused here before they can reach a
        // position or a size.
        if (error != std::errc() || !std::isfinite(out[i])) {
            return false;
        }
        at = next;
    }
    while (at < end && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r')) {
        ++at;
    }
    // Anything left over fails the whole read: "1 2" is not a single float, and "5m" is refused at
    // the "m". On failure some of out may already be written, so callers must not use it.
    return at == end;
}

} // namespace

pugi::xml_document Load(const std::filesystem::path& path) {
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_file(path.c_str());
    // File trouble is told apart from bad XML, because a byte offset means nothing for a file that
    // could not be opened or read.
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error) {
        throw GameError(fmt::format("Scene document {0} cannot be read", path.string()));
    }
    if (!result) {
        throw GameError(fmt::format("Scene document {0}: {1} at byte {2}", path.string(),
                                    result.description(), result.offset));
    }
    // Well-formed XML with another root is refused here, so callers can rely on a Scene element.
    if (!document.child("Scene")) {
        throw GameError(fmt::format("Scene document {0} has no <Scene> root", path.string()));
    }
    return document;
}

int Int(const pugi::xml_node& node, const char* name, int fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    std::string_view text = attribute.value();
    int value = 0;
    auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text. "12" passes, while "12 ", "+12", "1.5", an empty text
    // and a value too large for an int all throw.
    if (error != std::errc() || next != text.data() + text.size()) {
        Bad(node, name, text, "a whole number");
    }
    return value;
}

int RequiredInt(const pugi::xml_node& node, const char* name) {
    // Checked first because Int would quietly return its fallback for a missing attribute; the 0
    // passed below is therefore never used.
    if (!node.attribute(name)) {
        throw GameError(fmt::format("Scene document: <{0}> needs {1}", node.name(), name));
    }
    return Int(node, name, 0);
}

float Float(const pugi::xml_node& node, const char* name, float fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    float value = 0.0f;
    if (!ReadFloats(attribute.value(), &value, 1)) {
        Bad(node, name, attribute.value(), "a number");
    }
    return value;
}

bool Bool(const pugi::xml_node& node, const char* name, bool fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    std::string_view text = attribute.value();
    // The match is exact and case-sensitive, so "True" or "yes" is an error and not false.
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    Bad(node, name, text, "true or false");
}

Vec2 Vector2(const pugi::xml_node& node, const char* name, Vec2 fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    float v[2];
    if (!ReadFloats(attribute.value(), v, 2)) {
        Bad(node, name, attribute.value(), "two numbers");
    }
    return {v[0], v[1]};
}

Vec3 Vector3(const pugi::xml_node& node, const char* name, Vec3 fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    float v[3];
    if (!ReadFloats(attribute.value(), v, 3)) {
        Bad(node, name, attribute.value(), "three numbers");
    }
    return {v[0], v[1], v[2]};
}

engine::Color Colour(const pugi::xml_node& node, const char* name, engine::Color fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        return fallback;
    }
    float v[3];
    if (!ReadFloats(attribute.value(), v, 3)) {
        Bad(node, name, attribute.value(), "three numbers from 0 to 1");
    }
    // The document gives only red, green and blue; a colour read from it is opaque. Only the
    // fallback can carry another alpha.
    return {v[0], v[1], v[2], 1.0f};
}

std::string Text(const pugi::xml_node& node, const char* name, std::string_view fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    // An attribute that is present but empty gives an empty string, not the fallback.
    return attribute ? std::string(attribute.value()) : std::string(fallback);
}

} // namespace SceneDocument
