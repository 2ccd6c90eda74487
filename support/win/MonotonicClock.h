// A monotonic clock in microseconds, from the performance counter: it never steps back or
// jumps when the wall clock is set, and resolves far below a millisecond. The simulator
// link stamps every record with it as the record arrives.
#pragma once

#include <cstdint>

// Microseconds since an arbitrary origin fixed at boot; comparable across threads.
std::int64_t MonotonicMicroseconds();
