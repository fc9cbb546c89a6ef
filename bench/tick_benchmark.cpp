// One steady tick of the board engine beside the floor it cannot beat: the
// local-time conversions that the tick needs (one for the now text, one per
// enabled slot's probe), under the process's TZ.

#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/allocation_counter.h"
#include "timetable/engine_harness.h"

namespace {

// 2026-12-18 12:00:30 UTC.
constexpr k52::TimeValue kStart = 1797595230;
constexpr k52::ClockOffset kOffset = 37;
constexpr int kConversionsPerTick = 43;

// The engine filled at kStart and run past the catch-up of every route.
struct Rig : k52::EngineHarness {
  Rig() : EngineHarness(kStart, kOffset) {
    Fill();
    Tick(40 * 600);
  }
  std::size_t RowCount() const {
    std::size_t n = 0;
    for (std::size_t b = 0; b < k52::kBoardCount; ++b) n += Rows(b).size();
    return n;
  }
};

void BM_SteadyTick(benchmark::State& state) {
  Rig rig;
  const auto before = k52::bench::AllocationsSoFar();
  for (auto _ : state) {
    rig.Tick();
    benchmark::ClobberMemory();
  }
  const auto after = k52::bench::AllocationsSoFar();
  const double ticks = static_cast<double>(state.iterations());
  state.counters["allocs_per_tick"] = static_cast<double>(after.calls - before.calls) / ticks;
  state.counters["bytes_per_tick"] = static_cast<double>(after.bytes - before.bytes) / ticks;
  state.counters["rows_on_boards"] = static_cast<double>(rig.RowCount());
}
BENCHMARK(BM_SteadyTick);

// A steady tick with three marked departures on three boards: the marks
// follow their rows and look for a due alert on every tick. The clock is set
// back after each tick, so that the marked rows never leave.
void BM_SteadyTickWithThreeMarks(benchmark::State& state) {
  Rig rig;
  rig.SetAlertLead(0);
  for (std::size_t board : {0, 2, 4}) rig.Mark(board, static_cast<int>(rig.Rows(board).size()) - 1);
  const std::int64_t at = rig.TimeMs();
  for (auto _ : state) {
    rig.Tick();
    state.PauseTiming();
    rig.SetTimeMs(at);
    state.ResumeTiming();
    benchmark::ClobberMemory();
  }
  state.counters["marks"] = static_cast<double>(rig.Marks().Marks().size());
}
BENCHMARK(BM_SteadyTickWithThreeMarks);

// A tick at the first tick of a minute, where the routes list and prune rows:
// the allocations here are what the listed rows need.
void BM_ListingTick(benchmark::State& state) {
  Rig rig;
  // The corrected clock's minute begins where the offset puts it.
  const auto startsMinute = [](std::int64_t ms) { return ms % 1000 == 0 && (ms / 1000 + kOffset) % 60 == 0; };
  std::size_t listedRows = 0, calls = 0, bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Up to the first tick of the next minute.
    while (!startsMinute(rig.TimeMs() + 100)) rig.Tick();
    rig.Tick();
    const auto before = k52::bench::AllocationsSoFar();
    // A listing always moves the slot's last minute to a new one.
    std::array<int, k52::kSlotCount> lastBefore{};
    for (std::size_t s = 0; s < k52::kSlotCount; ++s) lastBefore[s] = rig.Slots()[s].m_nLastMinute;
    state.ResumeTiming();
    rig.Tick();
    state.PauseTiming();
    const auto after = k52::bench::AllocationsSoFar();
    calls += after.calls - before.calls;
    bytes += after.bytes - before.bytes;
    for (std::size_t s = 0; s < k52::kSlotCount; ++s) {
      listedRows += rig.Slots()[s].m_nLastMinute != lastBefore[s];
    }
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rows_listed_per_tick"] = static_cast<double>(listedRows) / n;
  state.counters["allocs_per_tick"] = static_cast<double>(calls) / n;
  state.counters["bytes_per_tick"] = static_cast<double>(bytes) / n;
}
BENCHMARK(BM_ListingTick)->Iterations(50);

void BM_LocalTimeFloor(benchmark::State& state) {
  Rig rig;  // for the probe times of a real steady tick
  std::int64_t ms = rig.TimeMs();
  for (auto _ : state) {
    const k52::TimeValue corrected = ms / 1000 + kOffset;
    std::tm fields{};
    auto t = static_cast<std::time_t>(corrected);
    benchmark::DoNotOptimize(localtime_r(&t, &fields));
    benchmark::DoNotOptimize(localtime_r(&t, &fields));  // hour and minute of the now text
    for (const auto& slot : rig.Slots()) {
      if (!slot.m_bEnabled) continue;
      t = static_cast<std::time_t>(corrected + static_cast<k52::TimeValue>(slot.m_nAhead) * slot.m_nInterval * 60);
      benchmark::DoNotOptimize(localtime_r(&t, &fields));
    }
    benchmark::ClobberMemory();
    ms += 100;
  }
  state.counters["conversions_per_iteration"] = kConversionsPerTick;
}
BENCHMARK(BM_LocalTimeFloor);

}  // namespace

BENCHMARK_MAIN();
