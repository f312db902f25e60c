#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Linear pan with the centre at full level on both sides, so a centred mono clip sounds as loud as
// it was made; a hard pan leaves the far side silent.
float LeftGain(float pan) {
    return std::clamp(1.0f - pan, 0.0f, 1.0f);
}
// At pan 0.25 this clamps 1.25 to 1, while LeftGain gives 0.75.
float RightGain(float pan) {
    return std::clamp(1.0f + pan, 0.0f, 1.0f);
}

} // namespace

VoiceMixer::VoiceMixer(int outputRate)
    : _outputRate(outputRate > 0 ? outputRate : 48000),
      _releaseKeep(std::exp(-1.0f / (ReleaseSeconds * static_cast<float>(_outputRate)))) {
    // Room for every clip a full set and the fading voices can name, so it never grows while
    // playing.
    _keepAlive.reserve(MaxVoices + VoiceSet::Capacity);
}

void VoiceMixer::Submit(const VoiceSet& voices) {
    std::lock_guard lock(_lock);
    // Runs before _pending is overwritten, so clips of a set still waiting to be mixed count as in
    // use for this pass.
    KeepClipsAlive(voices);
    _pending = voices;
    _hasPending = true;
}

std::size_t VoiceMixer::ActiveVoices() {
    std::lock_guard lock(_lock);
    return _voiceCount;
}

bool VoiceMixer::IsClipInUse(const AudioClip* clip, const VoiceSet& voices) const {
    for (std::size_t i = 0; i < voices.count; ++i) {
        if (voices.voices[i].clip == clip) {
            return true;
        }
    }
    for (std::size_t i = 0; i < _voiceCount; ++i) {
        if (_voices[i].clip == clip) {
            return true;
        }
    }
    // A set not yet mixed may still start it.
    for (std::size_t i = 0; _hasPending && i < _pending.count; ++i) {
        if (_pending.voices[i].clip == clip) {
            return true;
        }
    }
    return false;
}

// Called under the lock: the device thread reads clips only while it holds it, so a clip dropped
// here is read by nobody.
void VoiceMixer::KeepClipsAlive(const VoiceSet& voices) {
    // A use count of 1 means only this list still holds the clip. Erasing it here frees the
    // samples on the submitting thread, not in the middle of a mix.
    std::erase_if(_keepAlive, [&](const std::shared_ptr<AudioClip>& clip) {
        return clip.use_count() == 1 && !IsClipInUse(clip.get(), voices);
    });
    for (std::size_t i = 0; i < voices.count; ++i) {
        const VoiceRequest& voice = voices.voices[i];
        if (!voice.clipOwner || !*voice.clipOwner) {
            continue;
        }
        const bool known = std::any_of(_keepAlive.begin(), _keepAlive.end(),
                                       [&](const auto& clip) { return clip.get() == voice.clip; });
        if (!known && _keepAlive.size() < _keepAlive.capacity()) {
            _keepAlive.push_back(*voice.clipOwner);
        }
    }
}

VoiceMixer::Voice* VoiceMixer::FindVoice(std::uint64_t serial) {
    for (std::size_t i = 0; i < _voiceCount; ++i) {
        if (_voices[i].serial == serial) {
            return &_voices[i];
        }
    }
    return nullptr;
}

void VoiceMixer::StartVoice(const VoiceRequest& request) {
    if (_voiceCount == _voices.size() || !request.clip || request.clip->Frames() == 0) {
        return;
    }
    Voice& voice = _voices[_voiceCount++];
    // Slots are reused, so position and flags of the previous voice must be cleared.
    voice = Voice{};
    voice.serial = request.serial;
    voice.clip = request.clip;
    // Both gains start equal, so there is no ramp up and the attack of the clip keeps its full
    // level.
    voice.gain = voice.targetGain = request.gain;
    voice.pan = request.pan;
    voice.loop = request.loop;
}

void VoiceMixer::ApplyPending() {
    if (!_hasPending) {
        return;
    }
    _hasPending = false;
    // Mark and sweep: every live voice is presumed dropped until the set names its serial again.
    // With voices 3 and 4 live and a set of 4 and 5, voice 4 is unmarked, 5 starts and 3 gets a
    // target gain of 0.
    for (std::size_t i = 0; i < _voiceCount; ++i) {
        _voices[i].leaving = true;
    }
    for (std::size_t i = 0; i < _pending.count; ++i) {
        const VoiceRequest& request = _pending.voices[i];
        if (Voice* voice = FindVoice(request.serial)) {
            voice->leaving = false;
            voice->targetGain = request.gain;
            voice->pan = request.pan;
            voice->loop = request.loop;
        } else {
            StartVoice(request);
        }
    }
    for (std::size_t i = 0; i < _voiceCount; ++i) {
        if (_voices[i].leaving) {
            _voices[i].targetGain = 0.0f;
        }
    }
}

bool VoiceMixer::MixVoice(Voice& voice, float* out, int frames) const {
    // A voice played to its end keeps its slot while it is still requested; otherwise FindVoice
    // would miss its serial and ApplyPending would start it again.
    if (voice.finished) {
        return !voice.leaving;
    }
    const AudioClip& clip = *voice.clip;
    const std::vector<float>& samples = clip.Samples();
    const std::size_t length = clip.Frames();
    const int channels = clip.Channels();
    // Clip frames per output frame: a 24000 Hz clip at 48000 Hz output advances by 0.5, so every
    // second output frame falls halfway between two clip frames.
    const double step = static_cast<double>(clip.SampleRate()) / _outputRate;
    // The gain moves to its target over the buffer, so a change never clicks.
    const float gainStep = (voice.targetGain - voice.gain) / static_cast<float>(frames);
    const float left = LeftGain(voice.pan);
    const float right = RightGain(voice.pan);
    float gain = voice.gain;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= static_cast<double>(length)) {
            if (!voice.loop) {
                voice.finished = true;
                break;
            }
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
        const std::size_t at = static_cast<std::size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(at));
        std::size_t next = at + 1;
        // The last frame has no successor: a loop blends into frame 0, so the seam is smooth, and
        // a single play blends with itself.
        if (next >= length) {
            next = voice.loop ? 0 : at;
        }
        gain += gainStep;
        for (int c = 0; c < 2; ++c) {
            // For a mono clip the index is 0 on both sides, so its one channel feeds left and
            // right.
            const std::size_t source = static_cast<std::size_t>(std::min(c, channels - 1));
            const float a = samples[at * static_cast<std::size_t>(channels) + source];
            const float b = samples[next * static_cast<std::size_t>(channels) + source];
            out[2 * i + c] += (a + (b - a) * frac) * gain * (c == 0 ? left : right);
        }
        voice.position += step;
    }
    // Lands exactly on the target, whatever rounding the steps added up or if the clip ended
    // early.
    voice.gain = voice.targetGain;
    return !voice.leaving;
}

// Both sides share one gain, so a loud sound on one side does not pull the picture across. The
// attack is immediate (no sample passes the ceiling, with no look-ahead to delay the sound), the
// release exponential.
void VoiceMixer::Limit(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        const float peak = std::max(std::abs(left), std::abs(right));
        if (!std::isfinite(peak)) {
            left = right = 0.0f;
            continue;
        }
        if (peak * _limiterGain > Ceiling) {
            _limiterGain = Ceiling / peak;
        }
        left = std::clamp(left * _limiterGain, -Ceiling, Ceiling);
        right = std::clamp(right * _limiterGain, -Ceiling, Ceiling);
        _limiterGain = 1.0f - (1.0f - _limiterGain) * _releaseKeep;
    }
}

void VoiceMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
    if (frames > 0) {
        std::lock_guard lock(_lock);
        ApplyPending();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _voiceCount; ++i) {
            if (MixVoice(_voices[i], out, frames)) {
                _voices[kept++] = _voices[i];
            }
        }
        _voiceCount = kept;
    }
    Limit(out, frames);
    _framesMixed.fetch_add(static_cast<std::uint64_t>(std::max(frames, 0)), std::memory_order_acq_rel);
}

} // namespace engine
