#pragma once

namespace engine {

// The device that gives short vibration feedback. A desktop build turns it into a gamepad rumble;
// headless it only counts pulses.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    // A light tick, as when a selection changes.
    virtual void Selection() = 0;
};

// Counts the pulses it would have given while enabled.
class CountingHapticDevice : public HapticDevice {
public:
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void Selection() override {
        if (_enabled) {
            ++_selectionCount;
        }
    }
    int SelectionCount() const { return _selectionCount; }
    void ResetCount() { _selectionCount = 0; }

private:
    bool _enabled = false;
    int _selectionCount = 0;
};

// A world's haptic device (world.Get<Haptics>()): a counting one until a backend installs its own.
class Haptics {
public:
    HapticDevice& Device() { return _installed ? *_installed : _headless; }
    // Installs `device` (nullptr: back to the counting default); the caller keeps it alive.
    void SetDevice(HapticDevice* device) { _installed = device; }
    CountingHapticDevice& Headless() { return _headless; }

    // False when the player turned vibration off: the game then gives no pulses at all.
    bool AllowedByPlayer = true;

private:
    HapticDevice* _installed = nullptr;
    CountingHapticDevice _headless;
};

} // namespace engine
