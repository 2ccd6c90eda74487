// SharedCounters.h: the library's counters of this process (LibraryCounters, in
// StandInProtocol.h), in a shared memory block that tests and benchmarks open by the
// process's id to watch the queue of a client such as Kadrel from outside.
#pragma once

#include "StandInProtocol.h"

namespace standin {

// The process's counters, made on first use; a private block when the shared one cannot
// be made, so that counting never fails.
LibraryCounters& SharedCounters();

}  // namespace standin
