#pragma once

#include <atomic>

// Carries a scan's cancellation from the main thread to the walk, which asks
// before every entry. Once set it stays set. Relaxed: the walk needs only to
// see it soon, and nothing else is published through it.
class CancelFlag final {
public:
    bool isSet() const { return value_.load(std::memory_order_relaxed); }
    void set() { value_.store(true, std::memory_order_relaxed); }

private:
    std::atomic<bool> value_{false};
};
