#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// One counter of the HUD. A new value redraws the text and punches it; an unchanged value does
// nothing, because the counters are written on many frames.
class ResourceSubPanel : public engine::Behaviour {
public:
    explicit ResourceSubPanel(engine::ui::Text* amountText) : _amountText(amountText) {}
    // A copy starts over: no value shown yet, no punch running.
    ResourceSubPanel(const ResourceSubPanel& other)
        : engine::Behaviour(other), _amountText(other._amountText) {}

    void SetAmount(int value);
    void UpdateAmount(int amount) { SetAmount(amount); }

    // The punch of the last change, for as long as it runs.
    const engine::Tween& Animation() const { return _animation; }

protected:
    void RemapReferences(const engine::CloneMap& map) override { _amountText = map.Map(_amountText); }

private:
    engine::ui::Text* _amountText;
    int _amount = -1;
    engine::Tween _animation;
};
