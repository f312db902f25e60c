// What one steady-state frame of the whole game costs on the shipped content, and how many heap
// allocations it makes (a steady-state frame should make none), with the avatar standing, with
// it walking, and for the reactive writes that some rules make every frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "HeadlessGame.h"
#include "WalkingLoop.h"
#include "app/autoplay/AutoplayBot.h"
#include "core/ReactiveProperty.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Delegate.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

namespace {

constexpr int OutputRate = 48000;
constexpr int FrameOutputFrames = OutputRate / 30;

// The avatar stands where it spawned; the rules, the synchronisation, the camera and the HUD
// still run every frame.
void BM_FrameIdle(benchmark::State& state) {
    HeadlessGame game;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        game.Frame();
    }
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

// The avatar walks a loop past four trees, chopping them and picking up the drop (see WalkingLoop).
void BM_FrameWalking(benchmark::State& state) {
    HeadlessGame game;
    WalkingLoop loop(game.Input(), game.Context());
    // Walk six minutes first: the drop entry pools grow to what this loop keeps in flight (about
    // five minutes), and the first offer has built its panel.
    loop.Walk(game, 6 * 60 * 30);
    const int woodBefore = game.Context().PlayerModel->GetResource(ResourceKind::Wood).Amount.Value();
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        loop.Advance();
        game.Frame();
    }
    allocations.Stop();
    // Proof that the frames measured really played: the wood chopped and picked up meanwhile.
    state.counters["wood"] =
        game.Context().PlayerModel->GetResource(ResourceKind::Wood).Amount.Value() - woodBefore;
}
BENCHMARK(BM_FrameWalking)->Unit(benchmark::kMicrosecond);

// The autoplay bot plays the game from the start: it chops, pays for and opens buildings, trades
// at the exchange shop, collects from sawmills, buys upgrades and answers offers. The time includes
// the bot's looking and deciding before each frame; the allocations count only the game's frame.
void BM_FrameAutoplay(benchmark::State& state) {
    HeadlessGame game;
    autoplay::AutoplayBot bot(game.World());
    for (int frame = 0; frame < 6 * 60 * 30; ++frame) {
        bot.BeforeFrame();
        game.Frame();
    }
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        allocations.Pause();
        bot.BeforeFrame();
        allocations.Resume();
        game.Frame();
    }
    allocations.Stop();
    // How far the game got, warm-up included.
    state.counters["opened"] = bot.Stats().buildingsOpened;
    state.counters["level"] = game.Context().PlayerModel->Level.Value();
}
BENCHMARK(BM_FrameAutoplay)->Unit(benchmark::kMicrosecond);

// The walking frame with its sounds handed to a mixer and mixed, as the window does it: after each
// step the sounds playing are collected and submitted, and the device's thread mixes a frame's
// worth of output (here on the same thread, so its cost and allocations are counted too).
void BM_FrameWalkingWithSound(benchmark::State& state) {
    HeadlessGame game(TIMBER_SOURCE_CONTENT_DIR, true);
    WalkingLoop loop(game.Input(), game.Context());
    engine::AudioMixer& sounds = game.World().Get<engine::AudioMixer>();
    engine::VoiceMixer mixer(OutputRate);
    engine::VoiceSet voices;
    std::vector<float> output(2 * FrameOutputFrames);
    auto frame = [&] {
        loop.Advance();
        game.Frame();
        sounds.Collect(voices);
        mixer.Submit(voices);
        mixer.Mix(output.data(), FrameOutputFrames);
    };
    for (int i = 0; i < 6 * 60 * 30; ++i) {
        frame();
    }
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        frame();
    }
    allocations.Stop();
    state.counters["voices"] = static_cast<double>(voices.count);
}
BENCHMARK(BM_FrameWalkingWithSound)->Unit(benchmark::kMicrosecond);

// Mixing one frame's worth of output (1/30 s at 48 kHz) for `voices` sounds at once: the device
// thread's work.
void BM_MixFrame(benchmark::State& state) {
    const auto clip = std::make_shared<engine::AudioClip>("tone", 22050, 1, std::vector<float>(22050, 0.25f));
    engine::VoiceSet voices;
    for (int i = 0; i < state.range(0); ++i) {
        voices.Add({static_cast<std::uint64_t>(i + 1), &clip, clip.get(), 0.5f, 0.0f, true});
    }
    engine::VoiceMixer mixer(OutputRate);
    mixer.Submit(voices);
    std::vector<float> output(2 * FrameOutputFrames);
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        mixer.Mix(output.data(), FrameOutputFrames);
        benchmark::DoNotOptimize(output.data());
    }
}
BENCHMARK(BM_MixFrame)->ArgName("voices")->Arg(4)->Arg(16)->Arg(48)->Unit(benchmark::kMicrosecond);

class Listener {
public:
    void OnChanged(int value) { _sum += value; }
    int Sum() const { return _sum; }

private:
    int _sum = 0;
};

// One write to a property with four listeners: the write itself allocates nothing.
void BM_ReactiveWrite(benchmark::State& state) {
    IntReactiveProperty property{0};
    Listener listeners[4];
    for (Listener& listener : listeners) {
        property.Subscribe(IntReactiveProperty::Callback::Bind<&Listener::OnChanged>(&listener));
    }
    int value = 0;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        property = ++value & 0xff;
    }
    allocations.Stop();
    benchmark::DoNotOptimize(listeners[0].Sum());
}
BENCHMARK(BM_ReactiveWrite);

// A write to the player's wood in the running game: its listeners redraw and punch the HUD's
// counter. Arg 0 writes the same amount again (nothing to redraw), arg 1 a new amount each time.
void BM_GameWoodWrite(benchmark::State& state) {
    HeadlessGame game;
    IntReactiveProperty& wood = game.Context().PlayerModel->GetResource(ResourceKind::Wood).Amount;
    const bool changing = state.range(0) != 0;
    int value = wood.Value();
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        if (changing) {
            value = value == 100 ? 101 : 100;
        }
        wood = value;
    }
}
BENCHMARK(BM_GameWoodWrite)->ArgName("changing")->Arg(0)->Arg(1);

// The timed axe's seconds left, written by the rules on every frame while the axe lasts; the
// HUD shows it as minutes and seconds.
void BM_GameDigToolTimeLeftWrite(benchmark::State& state) {
    HeadlessGame game;
    IntReactiveProperty& timeLeft = game.Context().PlayerModel->ActiveDigToolTimeLeft;
    int value = 0;
    allocation_counter::Scope allocations(state);
    for (auto _ : state) {
        value = value == 61 ? 59 : value + 1;
        timeLeft = value;
    }
    allocations.Stop();
    timeLeft = 0;
}
BENCHMARK(BM_GameDigToolTimeLeftWrite);

} // namespace
