#include "ui/ResourceSubPanel.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"

void ResourceSubPanel::SetAmount(int value) {
    if (value == _amount) {
        return;
    }
    if (_animation.IsActive()) {
        // The scale returns to rest before the next punch starts from it.
        _animation.Kill(true);
        _animation = {};
    }
    _amount = value;
    _amountText->SetText(fmt::format("{0}", value));
    _animation =
        engine::Tweens::PunchScale(_amountText->GetTransform(), {0.25f, 0.25f, 0.25f}, 0.1f, 10, 1.0f);
}
