#pragma once

#include "Platform/RunLoop.h"

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Detached background work. run() may be called from any thread; the work runs
// on a worker thread and must not touch main-thread state. Results come back
// through the main run loop (deliver()).
class Background {
public:
    virtual ~Background() = default;
    virtual void run(std::function<void()> work) = 0;

    // Runs `work` in the background and hands its result to `done` on the main loop.
    template <class R> void deliver(RunLoop& main, std::function<R()> work, std::function<void(R)> done) {
        run([&main, work = std::move(work), done = std::move(done)]() mutable {
            auto result = std::make_shared<R>(work());
            main.post([done = std::move(done), result]() mutable { done(std::move(*result)); });
        });
    }
};

} // namespace platform
