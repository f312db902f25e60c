/*
 * Looks up the scene's UI manager, virtual camera and audio manager by tag once the base context
 * has resolved its own dependencies; each update then runs the base before ticking the camera.
 */
#include "loop/SubContextBase.h"

#include "audio/AudioManager.h"
#include "avatar/VirtualCameraController.h"
#include "services/DeviceAnalyzer.h"
#include "ui/UIManager.h"

SceneContextBase::SceneContextBase() = default;
SceneContextBase::~SceneContextBase() = default;

void SceneContextBase::ResolveDependencies() {
    ContextBase::ResolveDependencies();
    _uiManager = FindByTag<UIManager>("UI");
    _virtualCamera = FindByTag<VirtualCameraController>("VirtualCamera");
    _audioManager = FindByTag<AudioManager>("AudioManager");
    _deviceAnalyzer = std::make_unique<DeviceAnalyzer>(GetWorld());
}

engine::ui::Canvas* SceneContextBase::GetUICanvas() const {
    // Null when no UI manager was found, so callers must check.
    return _uiManager ? _uiManager->Canvas() : nullptr;
}

void SceneContextBase::Update() {
    ContextBase::Update();
    if (_virtualCamera) {
        _virtualCamera->Tick(Tick());
    }
}
