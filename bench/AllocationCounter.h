#pragma once
// Counts the program's heap allocations (every operator new), for benchmarks that
// check that a path allocates nothing. Link AllocationCounter.cpp into the program.

namespace bench_support {

// Allocations since the program started.
long allocationCount();

}  // namespace bench_support
