#pragma once
// Counts the program's heap allocations (every operator new), for benchmarks that
// check that a path allocates nothing. Link AllocationCounter.cpp into the program.

namespace bench_support {

// Allocations since the program started.
long allocationCount();

// While watched, every allocation also calls allocationWatched(), so a debugger can
// stop on the ones a measured stretch makes and show where they come from:
//   gdb -batch -ex 'break bench_support::allocationWatched' -ex run -ex bt ./car_step
void watchAllocations(bool on);
void allocationWatched();

}  // namespace bench_support
