#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

// Runs `work` on the calling thread and on up to `threads` − 1 more, never
// more threads than `tasks`, and returns once every run has ended. `work`
// takes its tasks from a shared counter of its own, so a thread the system
// cannot give only leaves more of them to the others. Any thread.
template <class Work> void runOnThreads(const Work& work, std::size_t tasks, std::size_t threads) {
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < std::min(threads, tasks); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (auto& helper : helpers) {
        helper.join();
    }
}

} // namespace platform
