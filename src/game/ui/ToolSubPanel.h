#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

// The countdown of a timed axe.
class ToolSubPanel : public engine::Behaviour {
public:
    explicit ToolSubPanel(engine::ui::Text* timerText) : _timerText(timerText) {}
    ToolSubPanel(const ToolSubPanel& other) = default;

    void UpdateTime(int seconds);
    // Minutes and seconds, neither padded: 125 gives "2:5", 59 gives "59"; whole hours are not shown.
    static std::string FormatTime(int seconds);

protected:
    void RemapReferences(const engine::CloneMap& map) override { _timerText = map.Map(_timerText); }

private:
    engine::ui::Text* _timerText;
};
