#pragma once

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tavrin::testing {

// A FIFO that nobody writes to, where a file is expected. Opened for reading
// without O_NONBLOCK it would hold the reader for good. While a call runs,
// a watcher stands ready to be the writer: once the call has had a long
// while to come back, each time it finds a reader waiting it opens the
// write end, which lets that reader go, and notes that one was held; so a
// call that blocks fails its test instead of hanging it, and a call that is
// merely slow on a busy machine is waited for.
class UnwrittenFifo final {
public:
    explicit UnwrittenFifo(std::filesystem::path path) : path_(std::move(path)) {
        created_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }

    bool created() const { return created_; }
    const std::filesystem::path& path() const { return path_; }

    // Runs `call` on this thread; whether it came back without a writer.
    bool returnsUnwritten(const std::function<void()>& call) {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool held = false;
        std::thread watcher([&] {
            std::unique_lock lock(mutex);
            if (changed.wait_for(lock, std::chrono::seconds(5), [&] { return done; })) {
                return;
            }
            while (!done) {
                // Fails with ENXIO unless a reader has the FIFO open.
                const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) {
                    held = true;
                    ::close(writer);
                }
                changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
            }
        });
        call();
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        changed.notify_all();
        watcher.join();
        return !held;
    }

private:
    std::filesystem::path path_;
    bool created_ = false;
};

} // namespace tavrin::testing
