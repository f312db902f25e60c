// What `timber-isles balance` costs in wall time: eight autoplayed two-hour games of the shipped
// world, with traces, played eight at once (a thread each) and two at once; the time is wall time.
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/balance/BalanceRun.h"

namespace {

constexpr int Games = 8;
constexpr float GameSeconds = 7200.0f;

void BM_EightTwoHourGames(benchmark::State& state) {
    balance::BalanceRunOptions options;
    options.out = std::filesystem::temp_directory_path() / ("ti-balance-bench-" + std::to_string(::getpid()));
    options.contentDir = TIMBER_SOURCE_CONTENT_DIR;
    options.seeds = Games;
    options.seconds = GameSeconds;
    options.jobs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(balance::PlayGames(options));
    }
    std::error_code ignored;
    std::filesystem::remove_all(options.out, ignored);
}

} // namespace

// One run each: a run takes the whole machine for ten seconds or more.
BENCHMARK(BM_EightTwoHourGames)
    ->ArgName("jobs")
    ->Arg(8)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
