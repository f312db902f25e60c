/*
 * Two button clicks set one panel object active or inactive; no open state is kept here, so a
 * repeated click just sets the same value again.
 */
#include "services/CPUAnalyzerPanelToggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace {
using ClickCallback = engine::Delegate<void()>;
}

void CPUAnalyzerPanelToggle::Awake() {
    _clicks.Add(_open->Clicked.Connect(ClickCallback::Bind<&CPUAnalyzerPanelToggle::Show>(this)));
    _clicks.Add(_close->Clicked.Connect(ClickCallback::Bind<&CPUAnalyzerPanelToggle::Hide>(this)));
}

// Has to run before Awake, which connects to whichever buttons the pointers name at that moment.
void CPUAnalyzerPanelToggle::RemapReferences(const engine::CloneMap& map) {
    _open = map.Map(_open);
    _close = map.Map(_close);
    _panel = map.Map(_panel);
}

void CPUAnalyzerPanelToggle::Show() {
    _panel->SetActive(true);
}

void CPUAnalyzerPanelToggle::Hide() {
    _panel->SetActive(false);
}
