#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine::ui {

// A stretch of text drawn in one colour; none: the label's own colour.
struct TextRun {
    std::string text;
    std::optional<Color> color;
};

// Splits rich text into runs. Understood markup: <color="name"> or <color=name> or <color=#RRGGBB>
// / <color=#RRGGBBAA>, closed by </color>, nestable. A tag that cannot be read is kept as text.
void ParseRichText(std::string_view text, std::vector<TextRun>& runs);
// The text without its markup.
std::string StripRichText(std::string_view text);
// A colour by name ("green", "red", ...) or #RRGGBB(AA); none when not understood.
std::optional<Color> ParseColor(std::string_view text);

} // namespace engine::ui
