#pragma once
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace bench {

// Reports the work a benchmark did beside its time, and marks the run failed when that work
// was not done, so a benchmark that stops working shows it instead of getting faster.
inline void ReportWork(benchmark::State& state, const std::string& name, double value, bool done)
{
    state.counters[name] = value;
    if (!done)
        state.SkipWithError((name + " = " + std::to_string(value) + ": the work was not done").c_str());
}

// For work that comes once in 'period' frames: it came, or the run was too short to tell.
inline bool SeenIn(int64_t count, int64_t frames, int64_t period) { return count > 0 || frames < period; }

// Heap allocations (operator new and Bullet's) from its construction on.
class AllocationMeter {
public:
    AllocationMeter() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }
    void ReportPer(benchmark::State& state, const char* unit, int64_t units) const
    {
        state.counters[std::string("allocations/") + unit] =
            static_cast<double>(Count()) / static_cast<double>(units > 0 ? units : 1);
    }

private:
    uint64_t start_;
};

inline void NothingToPrepare() {}

// Runs 'ours' and then 'floor' in every iteration, after an untimed 'prepare'; the benchmark's
// time (register it with UseManualTime) is ours alone. Reports both per item, their ratio, and
// the allocations of ours per iteration, so a figure and its floor come from the same run.
template <class Ours, class Floor, class Prepare = void (*)()>
void TimeBesideFloor(benchmark::State& state, int64_t itemsPerIteration, const std::string& item, Ours&& ours,
                     Floor&& floor, Prepare&& prepare = NothingToPrepare)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration oursTime{};
    Clock::duration floorTime{};
    uint64_t allocations = 0;
    for (auto _ : state) {
        prepare();
        const uint64_t allocationsBefore = AllocationCount();
        const Clock::time_point start = Clock::now();
        ours();
        const Clock::time_point oursDone = Clock::now();
        allocations += AllocationCount() - allocationsBefore;
        floor();
        const Clock::time_point floorDone = Clock::now();
        oursTime += oursDone - start;
        floorTime += floorDone - oursDone;
        state.SetIterationTime(std::chrono::duration<double>(oursDone - start).count());
    }
    const double items = static_cast<double>(state.iterations() * itemsPerIteration);
    const auto nanoseconds = [](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); };
    state.counters["ns/" + item] = nanoseconds(oursTime) / items;
    state.counters["floor ns/" + item] = nanoseconds(floorTime) / items;
    state.counters["x floor"] = nanoseconds(oursTime) / nanoseconds(floorTime);
    state.counters["allocations/iteration"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

} // namespace bench
