// How the game's costs grow with its world: the shipped world and worlds of 10 and 100 chained
// copies of it (made at build time by tools/make_big_world.py). For each size: a headless frame
// with the avatar standing and under the autoplay bot, with heap allocations per frame, the start
// up to the first frame of play, and a start followed by the shutdown that saves the game.
//
// Every measurement runs a fixed number of times in one go, and each time is taken on its own:
// "median_us" / "median_ms" is the median of those, the reported time their mean. A fixed count
// keeps the 100x world's slow set-up (loading, the bot's warm-up) to one run.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "AllocationCounter.h"
#include "BenchDataDirectory.h"
#include "HeadlessGame.h"
#include "app/GameBootstrap.h"
#include "app/autoplay/AutoplayBot.h"
#include "engine/input/InputState.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "loop/GameState.h"
#include "models/GamePlayerModel.h"

namespace {

using Clock = std::chrono::steady_clock;

struct WorldSize {
    int copies;
    // Frames measured in one run, and game starts.
    int frames;
    int starts;
};
constexpr WorldSize Sizes[] = {{1, 3000, 10}, {10, 1500, 5}, {100, 300, 3}};

// Before the frames under the bot are measured it plays this long, past the tutorial's first
// buildings, so the frames measured are ordinary play on every size. Six minutes, as the frame
// benchmark's walk: by then the drop entries have grown to what the bot keeps in flight, the
// upgrade shop has built its rows and the autosave has made the writes it fills again. Until then
// a new high of drops in flight builds a drop entry, the shop's first visit its rows and the
// first save in the background its write, once each.
constexpr float BotWarmUpSeconds = 360.0f;

std::filesystem::path ContentDirectory(int copies) {
    if (copies == 1) {
        return TIMBER_SOURCE_CONTENT_DIR;
    }
    return std::filesystem::path(TIMBER_BENCH_WORLDS_DIR) / fmt::format("x{0}", copies);
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0.0;
    }
    auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// How much of the world the frame has to look at: every behaviour, and those active and enabled.
void CountBehaviours(engine::World& world, benchmark::State& state) {
    std::vector<engine::Behaviour*> all;
    for (const auto& root : world.Roots()) {
        root->GetComponentsInChildren(all, true);
    }
    const auto active = std::count_if(all.begin(), all.end(),
                                      [](const engine::Behaviour* b) { return b->IsActiveAndEnabled(); });
    state.counters["behaviours"] = static_cast<double>(all.size());
    state.counters["active"] = static_cast<double>(active);
}

// Times every frame on its own; the samples are reserved first so the timing allocates nothing.
class FrameTimer {
public:
    explicit FrameTimer(benchmark::State& state) : _state(state) {
        _samples.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    // Out of line, so that a profiler can pick out the measured frames by this function's name
    // (callgrind's --toggle-collect) and leave the loading and the warm-up aside.
    template <typename Frame> [[gnu::noinline]] void Time(Frame&& frame) {
        const Clock::time_point start = Clock::now();
        frame();
        _samples.push_back(Seconds(start, Clock::now()) * 1e6);
    }
    ~FrameTimer() { _state.counters["median_us"] = Median(std::move(_samples)); }

private:
    benchmark::State& _state;
    std::vector<double> _samples;
};

// The avatar stands where it spawned; the rules, the camera and the HUD still run every frame.
void BM_WorldFrameIdle(benchmark::State& state, int copies) {
    HeadlessGame game(ContentDirectory(copies));
    {
        FrameTimer timer(state);
        allocation_counter::Scope allocations(state);
        for (auto _ : state) {
            timer.Time([&] { game.Frame(); });
        }
    }
    CountBehaviours(game.World(), state);
}

// The bot plays from the start; after its warm-up, the frames it plays are measured. The bot's
// own looking and deciding before each frame is timed and its allocations counted with the frame's;
// "bot_allocs/iter" tells the bot's share.
void BM_WorldFrameAutoplay(benchmark::State& state, int copies) {
    HeadlessGame game(ContentDirectory(copies));
    autoplay::AutoplayBot bot(game.World());
    for (long frame = static_cast<long>(BotWarmUpSeconds / HeadlessGame::FrameSeconds); frame > 0; --frame) {
        bot.BeforeFrame();
        game.Frame();
    }
    // The same game on every size: as far after the warm-up.
    state.counters["opened"] = bot.Stats().buildingsOpened;
    state.counters["level"] = game.Context().PlayerModel->Level.Value();
    const int dropsBefore = bot.Stats().dropsCollected;
    long botAllocations = 0;
    {
        FrameTimer timer(state);
        allocation_counter::Scope allocations(state);
        for (auto _ : state) {
            timer.Time([&] {
                const long before = allocation_counter::counted.load(std::memory_order_relaxed);
                bot.BeforeFrame();
                botAllocations += allocation_counter::counted.load(std::memory_order_relaxed) - before;
                game.Frame();
            });
        }
    }
    state.counters["bot_allocs/iter"] =
        benchmark::Counter(static_cast<double>(botAllocations), benchmark::Counter::kAvgIterations);
    // Proof that the frames measured played: the drop picked up meanwhile.
    state.counters["drops"] = bot.Stats().dropsCollected - dropsBefore;
}

// The game context is a root of the game scene: looking at the roots alone keeps the search out
// of the time measured.
GameContext* FindGameContext(engine::World& world) {
    for (const auto& root : world.Roots()) {
        if (auto* context = root->GetComponent<GameContext>()) {
            return context;
        }
    }
    return nullptr;
}

// From an empty world to the end of the first frame in which the game plays: the loading
// screen, both documents read, the scene built and every behaviour started.
void RunToFirstFrame(engine::World& world) {
    StartGame(world);
    // The loading screen waits two seconds of game time; far more frames mean it never ended.
    for (int frames = 0; frames < 10 * 30; ++frames) {
        world.Step(HeadlessGame::FrameSeconds);
        GameContext* context = FindGameContext(world);
        if (context && context->State == GameState::Playing) {
            return;
        }
    }
    throw std::runtime_error("the game did not start playing");
}

// A first launch each time: a fresh data directory, the same seed.
class FreshStart {
public:
    explicit FreshStart(int copies) : _dataDirectory(ContentDirectory(copies)) {}
    // Points the world at the fresh directory, as the game's start does.
    void Prepare(engine::World& world) const {
        _dataDirectory.Serve(world);
        GameContext::SetSeedOverride(world, 20261223);
    }

private:
    BenchDataDirectory _dataDirectory;
};

void BM_WorldStartToFirstFrame(benchmark::State& state, int copies) {
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<FreshStart> fresh(copies);
        auto world = std::make_unique<engine::World>();
        fresh->Prepare(*world);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        RunToFirstFrame(*world);
        samples.push_back(Seconds(start, Clock::now()) * 1e3);
        state.PauseTiming();
        world->Shutdown();
        world.reset();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(std::move(samples));
}

// Start, first frame, then the shutdown as closing the window makes it: the scene torn down and
// the progress saved.
void BM_WorldStartAndShutdown(benchmark::State& state, int copies) {
    std::vector<double> samples;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<FreshStart> fresh(copies);
        auto world = std::make_unique<engine::World>();
        fresh->Prepare(*world);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        RunToFirstFrame(*world);
        world->Shutdown();
        world.reset();
        samples.push_back(Seconds(start, Clock::now()) * 1e3);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(std::move(samples));
}

template <typename Function>
void RegisterPerSize(const char* name, Function function, bool frames, benchmark::TimeUnit unit) {
    for (const WorldSize& size : Sizes) {
        benchmark::RegisterBenchmark(fmt::format("{0}/world:{1}x", name, size.copies).c_str(), function,
                                     size.copies)
            ->Iterations(frames ? size.frames : size.starts)
            ->Unit(unit);
    }
}

const bool registered = [] {
    RegisterPerSize("BM_WorldFrameIdle", BM_WorldFrameIdle, true, benchmark::kMicrosecond);
    RegisterPerSize("BM_WorldFrameAutoplay", BM_WorldFrameAutoplay, true, benchmark::kMicrosecond);
    RegisterPerSize("BM_WorldStartToFirstFrame", BM_WorldStartToFirstFrame, false, benchmark::kMillisecond);
    RegisterPerSize("BM_WorldStartAndShutdown", BM_WorldStartAndShutdown, false, benchmark::kMillisecond);
    return true;
}();

} // namespace
