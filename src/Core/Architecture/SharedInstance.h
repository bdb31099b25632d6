#pragma once

#include "Core/Architecture/Installation.h"

#include <atomic>
#include <cassert>

// The `shared()` of a service: the one instance the composition root built
// and installed, never one made on first use. Tests build their own
// instances and may install them for code that reaches for `shared()`.
template <class T> class SharedInstance {
public:
    static T& shared() {
        T* instance = slot().load();
        assert(instance != nullptr && "shared() before the composition root built the instance");
        return *instance;
    }
    static bool hasShared() { return slot().load() != nullptr; }

    // Makes `instance` the shared one until the installation goes away. The
    // slot is emptied then only if it still holds `instance`: whoever
    // installed another one since keeps theirs.
    [[nodiscard]] static Installation install(T& instance) {
        slot().store(&instance);
        return Installation([pointer = &instance] {
            T* expected = pointer;
            slot().compare_exchange_strong(expected, nullptr);
        });
    }

protected:
    SharedInstance() = default;
    ~SharedInstance() = default;

private:
    static std::atomic<T*>& slot() {
        static std::atomic<T*> instance{nullptr};
        return instance;
    }
};
