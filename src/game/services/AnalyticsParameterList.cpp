/*
 * Stores parameters as views into the list's own character buffer, so callers may pass temporary
 * text. The Add variants for numbers format into a local buffer and end in Add, which copies name
 * and value through Keep. Assignment rebuilds the list the same way.
 */
#include "services/AnalyticsParameterList.h"

#include <algorithm>
#include <charconv>

#include "engine/core/FloatChars.h"

AnalyticsParameterList::AnalyticsParameterList(std::initializer_list<Parameter> parameters) {
    for (const Parameter& parameter : parameters) {
        Add(parameter.first, parameter.second);
    }
}

// Copying the views as they are would leave them pointing into the other list's buffer, so each
// parameter is added afresh.
AnalyticsParameterList& AnalyticsParameterList::operator=(const AnalyticsParameterList& other) {
    // Self-assignment would otherwise reset the count and lose the contents.
    if (this == &other) {
        return *this;
    }
    _count = 0;
    _used = 0;
    for (const Parameter& parameter : other) {
        Add(parameter.first, parameter.second);
    }
    return *this;
}

std::string_view AnalyticsParameterList::Keep(std::string_view text) {
    // With 500 characters used, a 20-character text is cut to the 12 that remain; a full buffer
    // yields an empty view.
    const std::size_t length = std::min(text.size(), _text.size() - _used);
    char* start = _text.data() + _used;
    std::copy_n(text.data(), length, start);
    _used += length;
    return {start, length};
}

void AnalyticsParameterList::Add(std::string_view name, std::string_view value) {
    // A ninth parameter is dropped without a report.
    if (_count == _items.size()) {
        return;
    }
    const std::string_view keptName = Keep(name);
    _items[_count++] = {keptName, Keep(value)};
}

void AnalyticsParameterList::AddNumber(std::string_view name, long long value) {
    // The longest long long, with its sign, takes 20 characters, so it fits.
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    Add(name, error == std::errc{} ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                                   : std::string_view("0"));
}

void AnalyticsParameterList::AddDecimal(std::string_view name, float value) {
    char buffer[32];
    const auto [end, error] = engine::FloatToChars(buffer, buffer + sizeof(buffer), value);
    Add(name, error == std::errc{} ? std::string_view(buffer, static_cast<std::size_t>(end - buffer))
                                   : std::string_view("0"));
}
