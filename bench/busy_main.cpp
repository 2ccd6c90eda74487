// kadrel_busy: one busy process for the benchmarks' rows on a loaded machine. It keeps one
// processor busy with a loop that never waits, and ends by itself after the seconds given
// (default 60), so that a benchmark that dies leaves no load behind for long.
//
//   kadrel_busy [SECONDS]
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const auto end = start.QuadPart + static_cast<LONGLONG>(seconds * frequency.QuadPart);
    volatile unsigned long long work = 0;
    do {
        for (int i = 0; i < 100000; ++i)
            work = work * 6364136223846793005ULL + 1442695040888963407ULL;
        QueryPerformanceCounter(&now);
    } while (now.QuadPart < end);
    return 0;
}
