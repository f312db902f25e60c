#pragma once

#include <memory>

#include "core/ContextBase.h"

class UIManager;
class VirtualCameraController;
class AudioManager;
class DeviceAnalyzer;
namespace engine::ui {
class Canvas;
}

// What every scene context finds in its scene: the panel owner, the camera rig, the sound player,
// and the device analysis it creates for itself. The lookups and the camera's per-frame advance
// live here, out of the template below.
class SceneContextBase : public ContextBase {
public:
    SceneContextBase();
    ~SceneContextBase() override;

    UIManager* GetUIManager() const { return _uiManager; }
    // The panels' canvas, for what changes all of them at once (the UI scale); empty without panels.
    engine::ui::Canvas* GetUICanvas() const;
    VirtualCameraController* VirtualCamera() const { return _virtualCamera; }
    AudioManager* GetAudioManager() const { return _audioManager; }
    DeviceAnalyzer* GetDeviceAnalyzer() const { return _deviceAnalyzer.get(); }

protected:
    // Finds "UI", "VirtualCamera" and "AudioManager" (a missing one stays empty) and creates the
    // device analyzer.
    void ResolveDependencies() override;
    // Advances the virtual camera with the current game time.
    void Update() override;

private:
    UIManager* _uiManager = nullptr;
    VirtualCameraController* _virtualCamera = nullptr;
    AudioManager* _audioManager = nullptr;
    std::unique_ptr<DeviceAnalyzer> _deviceAnalyzer;
};

// A context bound to one scene and to the shared context TCrossContext.
template <typename TCrossContext> class SubContextBase : public SceneContextBase {
public:
    // Every concrete scene context says how it reaches the shared context.
    virtual TCrossContext& SharedContext() const = 0;

protected:
    void Awake() override {
        SceneContextBase::Awake();
        SharedContext().SubContextAwaken(*this);
    }
};
