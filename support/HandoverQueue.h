// HandoverQueue: items handed from one thread to another, in the order they were pushed.
//
// The producer pushes and learns whether the consumer must be told (one notice at a time:
// a posted window message, say); the consumer, once told, calls Notified and then takes
// the items one by one. Taking one at a time keeps the order even when the consumer's
// handling of an item runs a nested message loop that takes the next ones. No lock is
// held while either side handles an item. Portable, so that it is tested natively under
// ThreadSanitizer.
#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <utility>

template <typename Item>
class HandoverQueue {
public:
    // True when no notice is pending: the caller tells the consumer, once.
    [[nodiscard]] bool Push(Item item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        if (noticePending_) return false;
        noticePending_ = true;
        return true;
    }

    // The consumer got the notice: an item pushed from now on asks for a new one.
    void Notified() {
        std::lock_guard lock(mutex_);
        noticePending_ = false;
    }

    // The oldest item, if any.
    std::optional<Item> Take() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<Item> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }

    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        items_.clear();
        noticePending_ = false;
    }

private:
    mutable std::mutex mutex_;
    std::deque<Item> items_;
    bool noticePending_ = false;
};
