/*
 * Writes a counter's label and punches it. SetAmount and SetPayable each store their part and
 * share WriteAmount, which joins them into one text; SetValue writes its own text and leaves both
 * alone.
 */
#include "scene/ResourceIndicatorSceneEntry.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"

void ResourceIndicatorSceneEntry::SetAmount(int value) {
    // The stored amount starts at -1, so a first amount of 0 is still written.
    if (value == _amount) {
        return;
    }
    _amount = value;
    WriteAmount();
    AnimatePunch();
}

void ResourceIndicatorSceneEntry::WriteAmount() {
    if (!_text) {
        return;
    }
    // The longest text, a negative ten-digit number with its tick, takes 15 bytes. Formatting
    // stops one byte short of the end to leave room for the terminator.
    char buffer[32];
    // U+2713, a tick.
    auto end =
        fmt::format_to_n(buffer, sizeof(buffer) - 1, "{0}{1}", _amount, _payable ? " \xE2\x9C\x93" : "").out;
    *end = '\0';
    _text->SetText(buffer);
}

void ResourceIndicatorSceneEntry::SetPayable(bool payable) {
    if (payable == _payable) {
        return;
    }
    // Runs only on the change to payable, while the plate still has its own colour; saving it
    // later would store the green.
    if (_text && !_payable) {
        _plate = _text->PlateColor;
    }
    _payable = payable;
    if (_text) {
        _text->PlateColor = payable ? engine::Color{0.1f, 0.36f, 0.14f, 0.85f} : _plate;
    }
    WriteAmount();
}

void ResourceIndicatorSceneEntry::SetValue(int current, int total) {
    if (_text) {
        // Into a fixed buffer: the sawmill counter is refreshed often and should not allocate.
        char buffer[32];
        auto end = fmt::format_to_n(buffer, sizeof(buffer) - 1, "{0}/{1}", current, total).out;
        *end = '\0';
        _text->SetText(buffer);
    }
    AnimatePunch();
}

void ResourceIndicatorSceneEntry::AnimatePunch() {
    // Ends the running punch first, so two never scale the label at once.
    _tween.Kill(true);
    if (!_text) {
        return;
    }
    _tween = engine::Tweens::PunchScale(_text->GetTransform(), {0.3f, 0.3f, 0.3f}, 0.1f, 10, 1.0f);
    _tween.OnComplete([this] { _tween = {}; });
}
