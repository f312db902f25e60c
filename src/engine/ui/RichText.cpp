/*
 * Splits text with colour tags into runs in one pass from left to right. ParseRichText keeps a
 * stack of open colours; at a readable opening tag, or a closing tag with a colour open, it first
 * writes out the text gathered so far in the current colour and then changes the stack.
 * OpeningColorTag and ParseColor decide which opening tags are readable. StripRichText uses the
 * same parse, so it removes exactly the tags ParseRichText understands.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <utility>

namespace engine::ui {

namespace {

constexpr std::array<std::pair<std::string_view, Color>, 10> NamedColors{{
    {"white", Color::White()},
    {"black", Color::Black()},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"green", Color::Rgba(0, 128, 0)},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
    {"orange", Color::Rgba(255, 165, 0)},
    {"grey", Color::Rgba(128, 128, 128)},
    {"gray", Color::Rgba(128, 128, 128)},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits give an opaque colour and eight overwrite it: FF8000
    // becomes 255, 128, 0, 255.
    std::array<int, 4> channels{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const int high = HexDigit(hex[2 * i]);
        const int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = high * 16 + low;
    }
    return Color::Rgba(channels[0], channels[1], channels[2], channels[3]);
}

// The value of an opening colour tag starting at `text[0] == '<'`, and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningColorTag(std::string_view text) {
    constexpr std::string_view OpeningTagStart = "<color=";
    if (!text.starts_with(OpeningTagStart)) {
        return std::nullopt;
    }
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view value = text.substr(OpeningTagStart.size(), close - OpeningTagStart.size());
    // Quotes are removed only as a pair; a value with just one keeps it and then matches no
    // colour.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    std::optional<Color> color = ParseColor(value);
    if (!color) {
        return std::nullopt;
    }
    // The length counts from '<' through '>': for <color=red> the '>' is at index 10, so 11
    // characters are skipped.
    return std::pair{*color, close + 1};
}

} // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) {
        return ParseHexColor(text.substr(1));
    }
    // Names match exactly, case included, so "Red" is not understood.
    for (const auto& [name, color] : NamedColors) {
        if (name == text) {
            return color;
        }
    }
    return std::nullopt;
}

void ParseRichText(std::string_view text, std::vector<TextRun>& runs) {
    constexpr std::string_view ClosingTag = "</color>";
    // A run is the slice of text since the last tag. The runs already there are written over, so
    // text shown again with the same shape (a counter, a price) allocates nothing.
    std::size_t used = 0;
    // Colours of the open tags; deeper nesting than the array holds goes on in the vector.
    std::array<Color, 8> open{};
    std::vector<Color> deeper;
    std::size_t depth = 0;
    // Valid only while a tag is open. At depth 8 the top is open[7]; at depth 9 it is the last
    // entry of the vector.
    auto top = [&] {
        return depth > open.size() ? deeper.back() : open[depth - 1];
    };
    std::size_t start = 0;
    // Must run before the depth changes, since it takes the colour from the current top. An empty
    // slice is skipped, so neighbouring tags leave no empty runs.
    auto flush = [&](std::size_t end) {
        if (end > start) {
            if (used == runs.size()) {
                runs.emplace_back();
            }
            runs[used].text.assign(text.substr(start, end - start));
            runs[used].color = depth == 0 ? std::nullopt : std::optional(top());
            ++used;
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        if (rest.front() == '<') {
            // For "a<color=red>b</color>" this writes "a" without a colour; the closing tag then
            // writes "b" in red.
            if (auto tag = OpeningColorTag(rest)) {
                flush(i);
                if (depth < open.size()) {
                    open[depth] = tag->first;
                } else {
                    deeper.push_back(tag->first);
                }
                ++depth;
                i += tag->second;
                start = i;
                continue;
            }
            // A closing tag with nothing open is kept as ordinary text.
            if (rest.starts_with(ClosingTag) && depth > 0) {
                flush(i);
                // Tested before the depth drops: only a depth above the array's size has its
                // colour in the vector.
                if (depth > open.size()) {
                    deeper.pop_back();
                }
                --depth;
                i += ClosingTag.size();
                start = i;
                continue;
            }
        }
        ++i;
    }
    // Writes the text after the last tag; a tag left open colours it to the end.
    flush(text.size());
    // Removes runs left from an earlier, longer text in the reused vector.
    runs.resize(used);
}

std::string StripRichText(std::string_view text) {
    std::vector<TextRun> runs;
    ParseRichText(text, runs);
    std::string plain;
    for (const TextRun& run : runs) {
        plain += run.text;
    }
    return plain;
}

} // namespace engine::ui
