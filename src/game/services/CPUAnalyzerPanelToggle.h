#pragma once

#include "engine/core/ConnectionSet.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

// Shows and hides the benchmark panel from two buttons; lives on a template, so it re-points its
// parts when cloned and connects to the buttons when it wakes.
class CPUAnalyzerPanelToggle : public engine::Behaviour {
public:
    CPUAnalyzerPanelToggle(engine::ui::Button& open, engine::ui::Button& close, engine::GameObject& panel)
        : _open(&open), _close(&close), _panel(&panel) {}
    CPUAnalyzerPanelToggle(const CPUAnalyzerPanelToggle&) = default;

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show();
    void Hide();

    engine::ui::Button* _open;
    engine::ui::Button* _close;
    engine::GameObject* _panel;
    engine::ConnectionSet _clicks;
};
