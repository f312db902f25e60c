/*
 * Averages frame intervals over a window, then moves the scale by at most one step and starts a
 * new window.
 */
#include "engine/render/ResolutionScale.h"

#include <algorithm>

namespace engine {

bool ResolutionScale::Frame(float intervalSeconds) {
    // Written as a negation so that NaN is rejected along with negative intervals.
    if (!(intervalSeconds >= 0.0f) || intervalSeconds > _settings.stallSeconds) {
        _windowTime = 0.0f;
        _windowFrames = 0;
        return false;
    }
    _sinceTooMuch += intervalSeconds;
    _windowTime += intervalSeconds;
    ++_windowFrames;
    if (_windowTime < _settings.windowSeconds) {
        return false;
    }
    const float average = _windowTime / static_cast<float>(_windowFrames);
    _windowTime = 0.0f;
    _windowFrames = 0;
    const float before = _scale;
    if (average > _settings.budgetSeconds) {
        _tooMuch = _tooMuch > 0.0f ? std::min(_tooMuch, _scale) : _scale;
        _sinceTooMuch = 0.0f;
        _scale = std::max(_settings.lowest, _scale * _settings.step);
    } else if (average < _settings.roomSeconds && _scale < 1.0f) {
        if (_tooMuch > 0.0f && _sinceTooMuch >= _settings.retrySeconds) {
            _tooMuch = 0.0f; // worth another try
        }
        const float raised = std::min(1.0f, _scale / _settings.step);
        // With 1.0 marked as too much and the scale at 0.8, raising gives 1.0 again and is refused
        // until retrySeconds pass; the 0.999 absorbs rounding from dividing by the step.
        if (_tooMuch <= 0.0f || raised < _tooMuch * 0.999f) {
            _scale = raised;
        }
    }
    return _scale != before;
}

} // namespace engine
