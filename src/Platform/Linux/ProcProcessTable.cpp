/*
 * Lists the processes one user started, tells which sandbox or image a process came from, and
 * hands out handles that can watch it or ask it to end. Small parsers turn the text of each entry
 * under `procRoot` into values or nothing, so a vanished or malformed entry simply reads as
 * absent. A process is known by its pid together with its start time, since pids are reused:
 * origin() and open() take an entry from an earlier listing and compare its start again after
 * their own work. The table itself keeps just its root and user, and each call opens the root
 * anew.
 */
#include "Platform/Linux/ProcProcessTable.h"

#include "Platform/Logger.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// PF_KTHREAD of the kernel's sched.h.
constexpr std::uint32_t kKernelThreadFlag = 0x00200000U;
constexpr std::string_view kDeletedMarker = " (deleted)";

const Logger& processLog() {
    static const Logger logger("com.tavrin.zodiz", "Processes");
    return logger;
}

// The whole text must be the number: "412" parses, while "412a", an empty text, a leading space or
// a value too large for T give none. That also makes it the filter for the names in the root's
// listing.
template <class T> std::optional<T> number(std::string_view text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

// Sole owner of a descriptor. A negative number means none, so the result of an open can be
// wrapped first and tested through get() afterwards. Copying is deleted because two owners would
// close the same number twice, the second time perhaps after it was given to another file.
class Descriptor final {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Leaves -1 behind, so the destructor closes nothing and the caller must.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// One of the small per-process files, read whole from `folder` (a
// descriptor of the table's root). The open never waits and never follows
// a link planted in a recorded table.
std::optional<std::string> readEntry(int folder, const std::string& name, bool regularOnly = false) {
    // O_NOFOLLOW concerns just the last component of `name`. The `root` link in the middle of
    // "412/root/.flatpak-info" is still followed, which origin() needs.
    const Descriptor fd(
        ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    // A file inside another process's root is that process's to make: a
    // FIFO or a device there would feed us whatever it likes.
    struct stat status {};
    // Asked of the open descriptor, not of the name: the name could point at another file by the
    // time it is read.
    if (regularOnly && (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // Tested before each read, so a long file is cut instead of refused, and the text can end up
    // to 4095 bytes past the limit.
    while (text.size() < ProcProcessTable::kReadLimit) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // An interrupted read has delivered nothing, so it is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Drops what was read so far: half an entry must not be parsed as a whole one.
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::optional<std::string> readLinkEntry(int folder, const std::string& name) {
    char buffer[4096];
    const ssize_t n = ::readlinkat(folder, name.c_str(), buffer, sizeof buffer);
    // readlinkat cuts a long target without saying so and adds no final NUL. A result that fills
    // the buffer may have been cut, so 4095 bytes is the longest target accepted.
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) {
        return std::nullopt;
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::optional<ProcessStat> readStat(int folder, std::int32_t pid) {
    const auto text = readEntry(folder, std::to_string(pid) + "/stat");
    return text ? parseProcessStat(*text) : std::nullopt;
}

// Whether the pid still names the process that started at `startTime`.
bool stillRuns(const std::filesystem::path& procRoot, std::int32_t pid, std::uint64_t startTime) {
    const Descriptor root(::open(procRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        return false;
    }
    const auto stat = readStat(root.get(), pid);
    // A reused pid shows another start. An ended process keeps its pid and start until its parent
    // collects it, so the state is checked as well.
    return stat && stat->startTime == startTime && !stat->hasEnded();
}

// Held by a pidfd: the kernel ties it to one process for as long as it is open.
class PidfdProcess final : public ProcessHandle {
public:
    explicit PidfdProcess(int pidfd) : pidfd_(pidfd) {}

    bool requestTermination() override {
        // An ended process that its parent has not collected still accepts signals, and the call
        // below would report success for it.
        if (hasExited()) {
            return false;
        }
        // True means the signal was sent, not that the process ended: it may handle or ignore
        // SIGTERM. hasExited() tells the outcome.
        return ::syscall(SYS_pidfd_send_signal, pidfd_.get(), SIGTERM, nullptr, 0U) == 0;
    }

    bool hasExited() override {
        // An end is final, so once seen it is kept and the kernel is not asked again.
        if (!exited_) {
            pollfd watched{pidfd_.get(), POLLIN, 0};
            int ready = 0;
            do {
                // A pidfd turns readable when its process ends. The timeout of 0 makes this a
                // look, not a wait.
                ready = ::poll(&watched, 1, 0);
            } while (ready < 0 && errno == EINTR);
            // A failed poll leaves `ready` negative and counts as still running, so the next call
            // asks again.
            exited_ = ready > 0 && (watched.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        }
        return exited_;
    }

private:
    Descriptor pidfd_;
    bool exited_ = false;
};

// Without a pidfd: watched by its stat line, never signalled.
class WatchedProcess final : public ProcessHandle {
public:
    WatchedProcess(std::filesystem::path procRoot, ProcessInfo process)
        : procRoot_(std::move(procRoot)), process_(std::move(process)) {}

    bool requestTermination() override { return false; }
    bool hasExited() override {
        if (!exited_) {
            // A stat line that cannot be read counts as an end too, and the answer then sticks.
            exited_ = !stillRuns(procRoot_, process_.pid, process_.startTime);
        }
        return exited_;
    }

private:
    std::filesystem::path procRoot_;
    ProcessInfo process_;
    bool exited_ = false;
};

} // namespace

bool ProcessStat::isKernelThread() const {
    return (flags & kKernelThreadFlag) != 0;
}

// For "412 (my (app)) S 1 ..." `open` is 3 and `close` is 13, so the pid is "412" and the command
// the 8 characters "my (app)". Searching for the last parenthesis is what keeps the inner one from
// ending the name.
std::optional<ProcessStat> parseProcessStat(std::string_view text) {
    const auto open = text.find(" (");
    const auto close = text.rfind(')');
    // The last test keeps the length taken below from wrapping under zero; an empty name, "()",
    // still passes with length 0.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2) {
        return std::nullopt;
    }
    ProcessStat stat;
    const auto pid = number<std::int32_t>(text.substr(0, open));
    if (!pid || *pid <= 0) {
        return std::nullopt;
    }
    stat.pid = *pid;
    stat.command = std::string(text.substr(open + 2, close - open - 2));

    // The fields after the name, from the state (field 3) on.
    std::string_view rest = text.substr(close + 1);
    std::vector<std::string_view> fields;
    // Field n of the line lands at index n - 3: the parent (4) at 1, the flags (9) at 6, the start
    // (22) at 19. Twenty fields are enough, and whatever follows them is left unread.
    while (fields.size() < 20) {
        const auto start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(start);
        const auto end = rest.find_first_of(" \n");
        fields.push_back(rest.substr(0, end));
        // The last field may have no separator after it; npos must not reach remove_prefix, which
        // may not go past the view's end.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    if (fields.size() < 20 || fields[0].size() != 1) {
        return std::nullopt;
    }
    const auto parent = number<std::int32_t>(fields[1]);
    const auto flags = number<std::uint32_t>(fields[6]);
    const auto start = number<std::uint64_t>(fields[19]);
    if (!parent || !flags || !start) {
        return std::nullopt;
    }
    stat.state = fields[0][0];
    stat.parentPid = *parent;
    stat.flags = *flags;
    stat.startTime = *start;
    return stat;
}

// "Uid:\t1000\t1001" gives 1000. The first matching line decides: if its value is malformed the
// result is none, and no later line is tried.
std::optional<unsigned> parseRealUserID(std::string_view status) {
    constexpr std::string_view kField = "Uid:";
    std::size_t at = 0;
    while (at < status.size()) {
        // Without a final newline find() gives npos, and min() turns that into the end of the
        // text. `at` then lies one past the end, which stops the loop.
        const auto end = std::min(status.find('\n', at), status.size());
        std::string_view line = status.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kField)) {
            continue;
        }
        line.remove_prefix(kField.size());
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return std::nullopt;
        }
        line.remove_prefix(first);
        return number<unsigned>(line.substr(0, line.find_first_of(" \t")));
    }
    return std::nullopt;
}

// "/opt/viewer (deleted)" becomes "viewer"; a target without a slash is returned whole.
std::string executableName(std::string_view linkTarget) {
    if (linkTarget.ends_with(kDeletedMarker)) {
        linkTarget.remove_suffix(kDeletedMarker.size());
    }
    const auto slash = linkTarget.rfind('/');
    return std::string(slash == std::string_view::npos ? linkTarget : linkTarget.substr(slash + 1));
}

std::optional<std::string> parseFlatpakApplication(std::string_view keyFile) {
    bool inApplication = false;
    std::size_t start = 0;
    while (start < keyFile.size()) {
        auto end = keyFile.find('\n', start);
        if (end == std::string_view::npos) {
            end = keyFile.size();
        }
        auto line = keyFile.substr(start, end - start);
        // Moved on before any `continue` below, so a skipped line cannot be read again.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Every group header sets the flag anew, so a `name` key in another group is not taken.
        if (line.starts_with('[')) {
            inApplication = line == "[Application]";
            continue;
        }
        if (!inApplication || !line.starts_with("name")) {
            continue;
        }
        // The prefix test also lets "names=x" through. After "name" and any blanks the next
        // character must be "=", and here it is "s", so that line is skipped.
        auto rest = line.substr(4);
        const auto spaces = rest.find_first_not_of(" \t");
        if (spaces == std::string_view::npos || rest[spaces] != '=') {
            continue;
        }
        rest = rest.substr(spaces + 1);
        const auto first = rest.find_first_not_of(" \t");
        const auto last = rest.find_last_not_of(" \t");
        if (first == std::string_view::npos) {
            return std::nullopt;
        }
        // For "name = demo " the part after "=" is " demo ", with `first` 1 and `last` 4, which
        // gives the 4 characters "demo".
        return std::string(rest.substr(first, last - first + 1));
    }
    return std::nullopt;
}

std::optional<std::string> environmentValue(std::string_view environ, std::string_view name) {
    std::size_t start = 0;
    while (start < environ.size()) {
        auto end = environ.find('\0', start);
        if (end == std::string_view::npos) {
            end = environ.size();
        }
        const auto pair = environ.substr(start, end - start);
        start = end + 1;
        // The pair must be longer than the name for the index to be valid. The "=" test keeps
        // "APPIMAGE_X=1" from answering for "APPIMAGE". A variable set to nothing gives an empty
        // string, not none.
        if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=') {
            return std::string(pair.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

ProcProcessTable::ProcProcessTable(std::filesystem::path procRoot)
    : ProcProcessTable(std::move(procRoot), static_cast<unsigned>(::getuid())) {}

ProcProcessTable::ProcProcessTable(std::filesystem::path procRoot, unsigned user)
    : procRoot_(std::move(procRoot)), user_(user) {}

std::vector<ProcessInfo> ProcProcessTable::processes() const {
    DIR* listing = ::opendir(procRoot_.c_str());
    if (listing == nullptr) {
        return {};
    }
    // Belongs to `listing`, and closedir() closes it. It must not go into a Descriptor, and the
    // listing has to stay open until the last entry is read.
    const int root = ::dirfd(listing);
    std::vector<ProcessInfo> found;
    while (const dirent* entry = ::readdir(listing)) {
        const auto pid = number<std::int32_t>(entry->d_name);
        if (!pid || *pid <= 0) {
            continue;
        }
        // A process that ends while it is read simply drops out.
        const auto stat = readStat(root, *pid);
        if (!stat || stat->pid != *pid || stat->hasEnded() || stat->isKernelThread()) {
            continue;
        }
        const std::string folder(entry->d_name);
        const auto status = readEntry(root, folder + "/status");
        // An unreadable user id is an empty optional, which equals no user, so that process is
        // left out.
        if (!status || parseRealUserID(*status) != user_) {
            continue;
        }
        ProcessInfo process;
        process.pid = stat->pid;
        process.parentPid = stat->parentPid;
        process.command = stat->command;
        process.startTime = stat->startTime;
        // A link that cannot be read does not drop the process; it is listed without an executable
        // name.
        if (const auto target = readLinkEntry(root, folder + "/exe")) {
            process.executableName = executableName(*target);
        }
        found.push_back(std::move(process));
    }
    ::closedir(listing);
    // readdir() promises no order; sorting by pid makes listings comparable.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return found;
}

ProcessOrigin ProcProcessTable::origin(const ProcessInfo& process) const {
    if (process.pid <= 0) {
        return {};
    }
    const Descriptor root(::open(procRoot_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.get() < 0) {
        return {};
    }
    const std::string folder = std::to_string(process.pid);
    ProcessOrigin origin;
    // The sandbox's own record is what flatpak itself trusts; the variable
    // is the fallback where the root cannot be entered.
    if (const auto info = readEntry(root.get(), folder + "/root/.flatpak-info", true)) {
        origin.flatpakID = parseFlatpakApplication(*info);
    }
    if (const auto environment = readEntry(root.get(), folder + "/environ")) {
        // The sandbox's record wins over the variable, which a process can set to anything.
        if (!origin.flatpakID) {
            origin.flatpakID = environmentValue(*environment, "FLATPAK_ID");
        }
        origin.appImage = environmentValue(*environment, "APPIMAGE");
    }
    // An empty value is turned into none, so callers that find an id or a path always find text in
    // it.
    if (origin.flatpakID && origin.flatpakID->empty()) {
        origin.flatpakID.reset();
    }
    if (origin.appImage && origin.appImage->empty()) {
        origin.appImage.reset();
    }
    // Read after the files: a pid taken by another process meanwhile would
    // have told that one's origin.
    const auto stat = readStat(root.get(), process.pid);
    if (!stat || stat->startTime != process.startTime || stat->hasEnded()) {
        return {};
    }
    return origin;
}

std::unique_ptr<ProcessHandle> ProcProcessTable::open(const ProcessInfo& process) {
    // Refused before the system call, which would fail with an error other than ESRCH and be
    // logged below as a system without pidfds.
    if (process.pid <= 0) {
        return nullptr;
    }
    Descriptor pidfd(static_cast<int>(::syscall(SYS_pidfd_open, process.pid, 0U)));
    if (pidfd.get() < 0) {
        // Kept at once, because later calls may overwrite errno.
        const int error = errno;
        // The kernel has no such process, so there is nothing to watch either.
        if (error == ESRCH) {
            return nullptr;
        }
        static std::atomic<bool> said{false};
        // exchange() returns the former value, so a single caller logs, even if several threads
        // arrive together.
        if (!said.exchange(true)) {
            processLog().error("El sistema no da un descriptor de proceso (errno %d): no se pedirá a "
                               "ninguna aplicación que se cierre",
                               error);
        }
        if (!stillRuns(procRoot_, process.pid, process.startTime)) {
            return nullptr;
        }
        return std::make_unique<WatchedProcess>(procRoot_, process);
    }
    // Held first, checked second: if the pid still shows the listed start
    // now, the process held is the one listed, and it stays the one held.
    if (!stillRuns(procRoot_, process.pid, process.startTime)) {
        return nullptr;
    }
    auto held = std::make_unique<PidfdProcess>(pidfd.release());
    // The process may have ended since the check above; a handle is given out just for one that
    // was still running.
    if (held->hasExited()) {
        return nullptr;
    }
    return held;
}

} // namespace platform
