// The handover queue between two threads, run natively under ThreadSanitizer: a producer
// hands a million items to a consumer that is told only when Push asks for it, as the
// simulator link hands its alerts to the window's thread. Every item arrives, once and in
// order, and no wake-up is lost. A plain program: GoogleTest is built for the other
// sanitizers in this tree.
#include "HandoverQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

constexpr int itemCount = 1'000'000;

// The consumer's wake-up: what a posted window message is to the window's thread.
class Notice {
public:
    void Post() {
        std::lock_guard lock(mutex_);
        ++posted_;
        woken_.notify_one();
    }
    // Waits for a notice; false once none will come and none is left, or after ten seconds
    // without one (a lost wake-up: what is left in the queue then says so).
    bool Wait(const bool& producerDone) {
        std::unique_lock lock(mutex_);
        woken_.wait_for(lock, std::chrono::seconds(10),
                        [&] { return posted_ > 0 || producerDone; });
        if (posted_ == 0) return false;
        --posted_;
        return true;
    }
    std::mutex mutex_;
    std::condition_variable woken_;
    int posted_ = 0;
};

}  // namespace

int main() {
    HandoverQueue<int> queue;
    Notice notice;
    bool producerDone = false;
    int notices = 0;

    std::thread producer([&] {
        for (int i = 0; i < itemCount; ++i) {
            if (queue.Push(i)) {
                notice.Post();
                ++notices;
            }
        }
        std::lock_guard lock(notice.mutex_);
        producerDone = true;
        notice.woken_.notify_one();
    });

    int expected = 0;
    int failures = 0;
    // The consumer looks only when told, as the window's thread does.
    while (notice.Wait(producerDone)) {
        queue.Notified();
        while (const auto item = queue.Take()) {
            if (*item != expected && ++failures <= 5)
                std::fprintf(stderr, "item %d came where %d was due\n", *item, expected);
            expected = *item + 1;
        }
    }
    producer.join();
    // Whatever the producer pushed after the consumer's last look: it asked for a notice,
    // which the consumer then had to take.
    if (queue.Size() != 0) {
        std::fprintf(stderr, "%zu items left behind with no notice\n", queue.Size());
        ++failures;
    }
    if (expected != itemCount) {
        std::fprintf(stderr, "%d items arrived of %d\n", expected, itemCount);
        ++failures;
    }
    std::printf("%d items handed over in order with %d notices\n", expected, notices);
    return failures == 0 ? 0 : 1;
}
