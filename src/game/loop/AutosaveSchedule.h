#pragma once

// When play saves by itself besides on focus loss and at the scene's end, so that a crash or a
// kill loses little: once a minute of game time has passed since the last save, and at the end of
// a frame in which something worth keeping happened (a building opened, an upgrade obtained).
class AutosaveSchedule {
public:
    static constexpr float IntervalSeconds = 60.0f;

    void Request() { _requested = true; }
    bool IsDue(float now) const { return _requested || now - _lastSave >= IntervalSeconds; }
    void Saved(float now) {
        _requested = false;
        _lastSave = now;
    }

private:
    bool _requested = false;
    float _lastSave = 0.0f;
};
