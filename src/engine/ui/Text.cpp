#include "engine/ui/Text.h"

namespace engine::ui {

void Text::SetText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text.assign(text);
    if (RichText) {
        ParseRichText(_text, _runs);
        for (TextRun& run : _runs) {
            for (const auto& [from, to] : Recolor) {
                if (run.color == from) {
                    run.color = to;
                    break;
                }
            }
        }
    } else {
        // Written over the run that is there: a text that changes every frame allocates nothing.
        _runs.resize(1);
        _runs.front().text.assign(_text);
        _runs.front().color.reset();
    }
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : _runs) {
        plain += run.text;
    }
    return plain;
}

} // namespace engine::ui
