#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class TextAlignment : std::uint8_t { Left, Center, Right };

// A text label. With rich text on, colour tags in the string colour parts of it; the runs are
// parsed when the string is set, so drawing an unchanged label costs nothing.
class Text : public Widget {
public:
    Text() { RaycastTarget = false; }
    Text(const Text& other) = default;

    WidgetKind Kind() const override { return WidgetKind::Text; }

    const std::string& String() const { return _text; }
    void SetText(std::string_view text);
    // Room for a string this long, for a label whose text grows as the game goes: setting one
    // that fits allocates nothing.
    void Reserve(std::size_t characters) { _text.reserve(characters); }
    // The string without markup, as the player reads it.
    std::string PlainText() const;
    const std::vector<TextRun>& Runs() const { return _runs; }

    bool RichText = true;
    float FontSize = 24.0f;
    // Breaks the text into lines across its rectangle, and draws it smaller when the lines would
    // not fit its height: a long report stays inside its label.
    bool WordWrap = false;
    TextAlignment Alignment = TextAlignment::Center;
    // Markup colours drawn as others on this label (set before the text): a design's colour name
    // can be given a shade that reads on the label's backdrop.
    std::vector<std::pair<Color, Color>> Recolor;

private:
    std::string _text;
    std::vector<TextRun> _runs;
};

} // namespace engine::ui
