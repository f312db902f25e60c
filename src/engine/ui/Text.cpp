#include "engine/ui/Text.h"

namespace engine::ui {

void Text::SetText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text.assign(text);
    if (RichText) {
        ParseRichText(_text, _runs);
    } else {
        _runs.assign(1, TextRun{_text, std::nullopt});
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
