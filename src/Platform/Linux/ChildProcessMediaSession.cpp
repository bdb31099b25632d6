/*
 * Starts child programs, delivers their output and exit status as callbacks, and ends matching
 * leftover processes found under the process folder. launch gives a spawned child to a reader
 * thread, which posts output chunks, then an empty chunk, then the status to Queue, so the worker
 * runs the handlers in that order. Signals go the other way through Child::signal, whose mutex and
 * hasEnded flag keep a kill from racing the reap. Teardown depends on order: the queue stops, the
 * children are killed, and then their readers are joined.
 */
#include "Platform/Linux/ChildProcessMediaSession.h"

#include "Platform/Linux/ChildSpawn.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 64 * 1024;
// A longer command line is cut near this size; its first arguments, which are what runsCommand
// compares, are still there.
constexpr std::size_t kMaximumCommandLine = 64 * 1024;
constexpr const char* kDeletedSuffix = " (deleted)";

std::string readLink(const std::string& path) {
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
    // readlink cuts silently and adds no terminator, so a result that fills the buffer may be
    // incomplete and counts as a failure. Callers see the same empty string for a missing,
    // unreadable or overlong link.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string withoutDeletedSuffix(std::string path) {
    // Linux adds this suffix to an exe link once the running file has been unlinked, as when an
    // update replaces it: "/usr/bin/tool (deleted)" becomes "/usr/bin/tool" again and still
    // compares equal.
    const std::string_view suffix(kDeletedSuffix);
    if (std::string_view(path).ends_with(suffix)) {
        path.resize(path.size() - suffix.size());
    }
    return path;
}

std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit);

// The parent of the process whose /proc folder is `base`; none when unreadable.
// The command name in "pid (comm) state ppid …" may itself hold spaces and
// parentheses, so the fields are counted from the last ')'.
std::optional<long> parentOf(const std::string& base) {
    const auto stat = readSmallFile(base + "/stat", 4096);
    if (!stat) {
        return std::nullopt;
    }
    const std::size_t close = stat->rfind(')');
    // The number starts four characters after the last ')', past the space, the one-letter state
    // and another space. In "42 (a b) S 7 0" the ')' is at index 7 and the parent, 7, at index 11.
    // Text too short to reach that far gives no parent.
    if (close == std::string::npos || close + 4 >= stat->size()) {
        return std::nullopt;
    }
    const char* start = stat->c_str() + close + 4; // past ") S "
    char* end = nullptr;
    const long parent = std::strtol(start, &end, 10);
    if (end == start) {
        return std::nullopt;
    }
    return parent;
}

// Reads to the end instead of asking for the size, since files under /proc report a size of 0. The
// limit is tested before a read, so the result can exceed it by up to 4095 bytes. A read error
// keeps what came before it; only a failed open gives nullopt.
std::optional<std::string> readSmallFile(const std::string& path, std::size_t limit) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    while (out.size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

void closeQuietly(int fd) {
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace

// The serial queue: one worker thread running posted work in order and
// timed work when due.
struct ChildProcessMediaSession::Queue final {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> work;
    // Keyed by due time, so begin() is the next to run; entries with equal times keep the order in
    // which they were posted.
    std::multimap<SteadyClock::time_point, std::function<void()>> timed;
    bool stopping = false;
    std::thread worker;

    void start() {
        worker = std::thread([this] { run(); });
    }

    // Once stop has set the flag, items are dropped without being run. Reader threads may
    // therefore still post while the session is being torn down.
    void post(std::function<void()> item) {
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                return;
            }
            work.push_back(std::move(item));
        }
        wake.notify_one();
    }

    void postAfter(double seconds, std::function<void()> item) {
        const auto due = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                                  std::chrono::duration<double>(seconds > 0 ? seconds : 0));
        {
            std::lock_guard lock(mutex);
            if (stopping) {
                return;
            }
            timed.emplace(due, std::move(item));
        }
        // The worker may be sleeping until a later due time, so it has to wake and look at the new
        // first entry.
        wake.notify_one();
    }

    bool isWorker() const { return std::this_thread::get_id() == worker.get_id(); }

    // Posted work goes before timed work, even when the latter is due, so a due time is the
    // earliest moment and no promise. After a wait the loop starts over, because the wake may be
    // spurious, or may mean a stop or an earlier timer.
    void run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            std::function<void()> next;
            if (!work.empty()) {
                next = std::move(work.front());
                work.pop_front();
            } else if (!timed.empty() && timed.begin()->first <= SteadyClock::now()) {
                next = std::move(timed.begin()->second);
                timed.erase(timed.begin());
            } else if (!timed.empty()) {
                wake.wait_until(lock, timed.begin()->first);
                continue;
            } else {
                wake.wait(lock);
                continue;
            }
            // Items run without the lock so that they can post more work themselves. Clearing next
            // before relocking matters too: destroying its captures may run code that posts, which
            // would deadlock on the held mutex.
            lock.unlock();
            next();
            next = nullptr;
            lock.lock();
        }
    }

    // The item being run is finished; whatever still waits is discarded. This must not be called
    // on the worker, which cannot join itself.
    void stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) {
            worker.join();
        }
        // The leftovers are swapped out and destroyed after the lock is released, since destroying
        // a captured object may call back into the queue.
        std::deque<std::function<void()>> dropped;
        std::multimap<SteadyClock::time_point, std::function<void()>> droppedTimed;
        {
            std::lock_guard lock(mutex);
            dropped.swap(work);
            droppedTimed.swap(timed);
        }
    }
};

// One child: its pid until it is reaped, and the thread that reads its output.
struct ChildProcessMediaSession::Child final : ChildProcess {
    explicit Child(pid_t p) : pid(p) {}

    const pid_t pid;
    std::mutex mutex;
    std::condition_variable ended;
    // Set once the child has ended, before it is reaped: while it is unset
    // the pid still names this child, so signalling it is safe.
    bool hasEnded = false;
    // Has to be joined before the Child is dropped, as destroying a joinable std::thread ends the
    // program. launch does this for finished children and the session's destructor for the rest.
    std::thread reader;

    void signal(int number) {
        // The lock is held across the kill, so the reader cannot set hasEnded and reap the child
        // between the check and the signal.
        std::lock_guard lock(mutex);
        if (!hasEnded) {
            ::kill(pid, number);
        }
    }
    void terminate() override { signal(SIGTERM); }
    // True means the child has ended, not that onExit has run. It may be called on the queue,
    // since the reader thread sets the flag without needing the worker. Zero or negative seconds
    // just test the current state.
    bool waitForExit(double seconds) override {
        std::unique_lock lock(mutex);
        return ended.wait_for(lock, std::chrono::duration<double>(seconds > 0 ? seconds : 0),
                              [this] { return hasEnded; });
    }
    bool isFinished() {
        std::lock_guard lock(mutex);
        return hasEnded;
    }

    // On the reader thread: forwards output to the end, then waits for the
    // child and reports its status. The end of the output is also reached
    // when the child has ended and nothing more is buffered, so a process it
    // left behind holding the pipe does not hide the exit.
    static void read(const std::shared_ptr<Child>& self, int fd, const std::shared_ptr<Queue>& queue,
                     const OutputHandler& onOutput, const ExitHandler& onExit) {
        std::vector<std::uint8_t> buffer(kReadChunk);
        // The child is not reaped yet, so the pid still names it. If no pidfd can be had this is
        // -1, poll watches the pipe alone, and the loop runs until the pipe closes.
        const int exited = static_cast<int>(::syscall(SYS_pidfd_open, self->pid, 0));
        pollfd watched[2] = {{fd, POLLIN, 0}, {exited, POLLIN, 0}};
        bool draining = false;
        while (true) {
            // The pidfd stays readable after the exit, so polling again would tell nothing new.
            // While draining, the non-blocking read ends the loop, with EAGAIN on an empty pipe or
            // 0 on a closed one.
            if (!draining) {
                const int ready = ::poll(watched, exited >= 0 ? 2 : 1, -1);
                if (ready < 0 && errno == EINTR) {
                    continue;
                }
                if (ready > 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                    // Only the exit is ready: take what is buffered without waiting for more.
                    draining = true;
                    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
                }
            }
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            queue->post(
                [onOutput, chunk = std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n)]() mutable {
                    onOutput(std::move(chunk));
                });
        }
        closeQuietly(exited);
        ::close(fd);
        // An empty chunk tells the handler that the output is over. Chunks from the loop are never
        // empty, so the two cannot be confused.
        queue->post([onOutput] { onOutput({}); });

        siginfo_t info{};
        // WNOWAIT leaves the ended child as a zombie, which keeps its pid from being reused until
        // hasEnded is set. Reaping first would let signal hit an unrelated process that had been
        // given the same number.
        while (::waitid(P_PID, static_cast<id_t>(self->pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        {
            std::lock_guard lock(self->mutex);
            self->hasEnded = true;
        }
        int raw = 0;
        int status = -1;
        pid_t reaped = -1;
        do {
            reaped = ::waitpid(self->pid, &raw, 0);
        } while (reaped < 0 && errno == EINTR);
        if (reaped == self->pid) {
            // An exit code and a signal number share one value: exit(3) gives 3, and death by
            // SIGTERM gives 15. It stays -1 when waitpid fails, for example because the child was
            // reaped elsewhere.
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : (WIFSIGNALED(raw) ? WTERMSIG(raw) : -1);
        }
        self->ended.notify_all();
        queue->post([onExit, status] { onExit(status); });
    }
};

ChildProcessMediaSession::ChildProcessMediaSession(std::string procRoot)
    : procRoot_(std::move(procRoot)), queue_(std::make_shared<Queue>()) {
    queue_->start();
}

ChildProcessMediaSession::~ChildProcessMediaSession() {
    // Stopping comes first so that no queued work can touch children_ or call a handler during the
    // teardown. The session must not be destroyed from its own queue, because stop joins the
    // worker.
    queue_->stop();
    for (const auto& child : children_) {
        child->signal(SIGKILL);
    }
    // A separate loop, so that every child has been sent its signal before the first join waits.
    for (const auto& child : children_) {
        if (child->reader.joinable()) {
            child->reader.join();
        }
    }
}

void ChildProcessMediaSession::perform(std::function<void()> work) {
    queue_->post(std::move(work));
}

void ChildProcessMediaSession::performAndWait(std::function<void()> work) {
    // Work already on the queue calls straight through; posting and waiting there would block the
    // one thread able to run it.
    if (queue_->isWorker()) {
        work();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    queue_->post([work = std::move(work), done] {
        work();
        done->set_value();
    });
    finished.wait();
}

void ChildProcessMediaSession::performAfter(double seconds, std::function<void()> work) {
    queue_->postAfter(seconds, std::move(work));
}

// Must run on the queue, as children_ has no lock. The reader thread takes over the output
// descriptor and closes it, and its captured pointer keeps the Child alive even if the caller
// drops the result.
Expected<std::shared_ptr<ChildProcess>>
ChildProcessMediaSession::launch(const Command& command, OutputHandler onOutput, ExitHandler onExit) {
    // Children that ended are forgotten here, on the queue, where the list lives.
    std::erase_if(children_, [](const std::shared_ptr<Child>& child) {
        if (!child->isFinished()) {
            return false;
        }
        // The join is short: past hasEnded the reader has only to reap and post the status, and
        // post does not wait for the worker running this.
        if (child->reader.joinable()) {
            child->reader.join();
        }
        return true;
    });

    auto spawned = spawnChild(command.executable, command.arguments, &command.environment, true);
    if (!spawned) {
        return spawned.error();
    }
    const pid_t pid = spawned->pid;

    auto child = std::make_shared<Child>(pid);
    child->reader =
        std::thread([child, fd = spawned->output, queue = queue_, onOutput = std::move(onOutput),
                     onExit = std::move(onExit)] { Child::read(child, fd, queue, onOutput, onExit); });
    children_.push_back(child);
    return std::shared_ptr<ChildProcess>(child);
}

// "a\0\0b\0" gives "a", "" and "b": empty arguments are kept, and the closing NUL adds none. A
// last piece without a NUL, as in a cut text, is kept as well.
std::vector<std::string> ChildProcessMediaSession::splitCommandLine(std::string_view bytes) {
    std::vector<std::string> argv;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\0');
        argv.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        bytes.remove_prefix(end + 1);
    }
    return argv;
}

bool ChildProcessMediaSession::runsCommand(const std::vector<std::string>& argv, const std::string& exeLink,
                                           const std::string& executable,
                                           const std::vector<std::string>& leadingArguments) {
    // An unreadable exe link arrives here as an empty string, which would equal an empty
    // executable. Kernel threads have an empty command line and drop out here too.
    if (argv.empty() || executable.empty()) {
        return false;
    }
    // Either match is enough. The link holds the resolved path, so a program started through a
    // symbolic link is recognised by its first argument instead.
    const bool isExecutable = withoutDeletedSuffix(exeLink) == executable || argv.front() == executable;
    // The extra one is the program name: two leading arguments need at least three entries.
    // Arguments after the leading ones are ignored.
    if (!isExecutable || argv.size() < leadingArguments.size() + 1) {
        return false;
    }
    for (std::size_t i = 0; i < leadingArguments.size(); ++i) {
        if (argv[i + 1] != leadingArguments[i]) {
            return false;
        }
    }
    return true;
}

void ChildProcessMediaSession::terminateMatching(const std::string& executable,
                                                 const std::vector<std::string>& leadingArguments) {
    DIR* folder = ::opendir(procRoot_.c_str());
    if (folder == nullptr) {
        return;
    }
    const uid_t me = ::geteuid();
    const pid_t self = ::getpid();
    const std::string program = withoutDeletedSuffix(readLink("/proc/self/exe"));
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long number = std::strtol(entry->d_name, &end, 10);
        // Skips entries that are not wholly a positive number, such as "self" or "12x", and this
        // process itself.
        if (end == entry->d_name || *end != '\0' || number <= 0 || number == self) {
            continue;
        }
        const std::string base = procRoot_ + "/" + entry->d_name;
        struct stat info {};
        if (::stat(base.c_str(), &info) != 0 || info.st_uid != me) {
            continue;
        }
        const auto commandLine = readSmallFile(base + "/cmdline", kMaximumCommandLine);
        if (!commandLine || !runsCommand(splitCommandLine(*commandLine), readLink(base + "/exe"), executable,
                                         leadingArguments)) {
            continue;
        }
        // A stream that another running copy of this program owns (a second
        // desktop session of the same user, a test run) is no leftover.
        const std::optional<long> parent = parentOf(base);
        // A leftover adopted by pid 1, or by another process running a different program, is still
        // signalled, and so is a match started by this process. If our own path is unknown nothing
        // is spared, as an empty program would equal the empty link of an unreadable parent.
        if (parent && *parent > 1 && *parent != self && !program.empty() &&
            withoutDeletedSuffix(readLink(procRoot_ + "/" + std::to_string(*parent) + "/exe")) == program) {
            continue;
        }
        ::kill(static_cast<pid_t>(number), SIGTERM);
    }
    ::closedir(folder);
}

std::vector<std::string> ChildProcessMediaSession::environment() const {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

std::optional<std::string> ChildProcessMediaSession::executableDirectory() const {
    const std::string path = withoutDeletedSuffix(readLink("/proc/self/exe"));
    const std::size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos) {
        return std::nullopt;
    }
    // "/usr/bin/tool" gives "/usr/bin", while "/tool" gives "/" and not an empty string.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool ChildProcessMediaSession::isExecutable(const std::string& path) const {
    struct stat info {};
    // Directories can pass X_OK as well, where it means search permission, hence the test for a
    // regular file. stat follows symbolic links, so a link to a program counts.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace platform
