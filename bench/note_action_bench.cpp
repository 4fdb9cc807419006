// Noting an action for the crash report: its time per call, and that it takes nothing from the heap.

#include <atomic>
#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/crash_report.h"

// Every heap allocation of the process is counted: malloc, calloc and realloc are replaced by ones
// that count and hand on to the C library's own (which also serves their blocks' free).
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);

namespace {
std::atomic<long> allocations{0};
}  // namespace

extern "C" void* malloc(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

namespace {

// Notes the same action over and over; "allocations" is the heap allocations per call.
void noteActions(benchmark::State& state, const std::string& action)
{
    qor::platform::noteAction(action);  // the first call reads the time zone
    const long before = allocations.load();
    for (auto _ : state) qor::platform::noteAction(action);
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_NoteAction(benchmark::State& state)
{
    noteActions(state, "Плитка «Белый глянец 20×30» на стену 2, шов 2 мм");
}
BENCHMARK(BM_NoteAction);

// An action longer than an entry keeps: it is cut to fit.
void BM_NoteActionLong(benchmark::State& state) { noteActions(state, std::string(600, 'x')); }
BENCHMARK(BM_NoteActionLong);

}  // namespace

BENCHMARK_MAIN();
