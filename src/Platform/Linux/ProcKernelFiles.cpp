/*
 * Reads kernel text files whole and gathers a few facts about the system and its network links.
 * read opens and closes a file each time, while readKept leaves the descriptor open in kept_ under
 * its path, so the next reading of that path skips the open. release closes the kept descriptors
 * under a prefix, and the destructor closes the rest. kept_ has no lock, so calls that use it on
 * one object must not overlap.
 */
#include "Platform/Linux/ProcKernelFiles.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kKeptReadLimit = 64u * 1024u;

int openRegular(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. The type is then checked on the descriptor, so
    // the file checked is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads from offset 0 to the end (the sizes procfs and sysfs report are not
// to be trusted).
std::optional<std::string> readFrom(int fd, std::size_t limit) {
    std::string out;
    char buffer[8192];
    off_t offset = 0;
    while (true) {
        // pread leaves the descriptor's own offset alone, so a kept descriptor can be read from
        // the start again without a seek.
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (n == 0) {
            return out;
        }
        // Text over the limit gives none rather than a cut-off piece; text of exactly the limit
        // still passes.
        if (out.size() + static_cast<std::size_t>(n) > limit) {
            return std::nullopt;
        }
        out.append(buffer, static_cast<std::size_t>(n));
        offset += n;
    }
}

std::size_t defaultBudget() {
    struct rlimit limit {};
    // A soft limit of 1024 gives a budget of 256, and 65536 gives 16384, capped to 1024. Without a
    // usable limit the budget is 256.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return 256;
    }
    return std::min<std::size_t>(static_cast<std::size_t>(limit.rlim_cur) / 4, 1024);
}

} // namespace

ProcKernelFiles::ProcKernelFiles() : budget_(defaultBudget()) {}
ProcKernelFiles::ProcKernelFiles(std::size_t keptBudget) : budget_(keptBudget) {}

ProcKernelFiles::~ProcKernelFiles() {
    for (const auto& [path, fd] : kept_) {
        ::close(fd);
    }
}

std::optional<std::string> ProcKernelFiles::read(const std::string& path, std::size_t limit) {
    const int fd = openRegular(path);
    if (fd < 0) {
        return std::nullopt;
    }
    auto text = readFrom(fd, limit);
    ::close(fd);
    return text;
}

std::optional<std::string> ProcKernelFiles::readKept(const std::string& path) {
    if (const auto found = kept_.find(path); found != kept_.end()) {
        // Text that has grown past kKeptReadLimit also ends up below. The entry is dropped and
        // this call gives none; the next one opens the path afresh.
        if (auto text = readFrom(found->second, kKeptReadLimit)) {
            return text;
        }
        // The process is gone (or its pid reused): its old descriptor only
        // answers errors.
        ::close(found->second);
        kept_.erase(found);
        return std::nullopt;
    }
    const int fd = openRegular(path);
    if (fd < 0) {
        return std::nullopt;
    }
    auto text = readFrom(fd, kKeptReadLimit);
    // With the budget used up the text is still returned, but its descriptor is closed and no
    // older one makes room. A budget of 0 therefore keeps nothing.
    if (text && kept_.size() < budget_) {
        kept_.emplace(path, fd);
    } else {
        ::close(fd);
    }
    return text;
}

void ProcKernelFiles::release(const std::string& prefix) {
    // The map is sorted, so the paths with this prefix stand side by side from here on. The match
    // is plain text: "/proc/12" also takes "/proc/123/stat", while "/proc/12/" does not.
    auto it = kept_.lower_bound(prefix);
    while (it != kept_.end() && it->first.starts_with(prefix)) {
        ::close(it->second);
        it = kept_.erase(it);
    }
}

std::vector<std::string> ProcKernelFiles::list(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

bool ProcKernelFiles::exists(const std::string& path) {
    struct stat st {};
    // lstat lets a link with no target count as existing; ownerOf follows the link and gives none
    // for it.
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<unsigned> ProcKernelFiles::ownerOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return static_cast<unsigned>(st.st_uid);
}

unsigned ProcKernelFiles::currentUser() const {
    return static_cast<unsigned>(::getuid());
}

long ProcKernelFiles::ticksPerSecond() const {
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // sysconf answers -1 on failure, and the fallback keeps the result positive for callers that
    // divide by it.
    return ticks > 0 ? ticks : 100;
}

std::size_t ProcKernelFiles::pageSize() const {
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

std::vector<LinkCounters> ProcKernelFiles::linkCounters() {
    std::vector<LinkCounters> links;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return links;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        // An interface appears once for each address family it has. Only the AF_PACKET entry
        // carries the link counters read below, so taking just that one also keeps an interface
        // with IPv4 and IPv6 addresses from being counted repeatedly.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET ||
            entry->ifa_data == nullptr || entry->ifa_name == nullptr) {
            continue;
        }
        const auto* stats = static_cast<const rtnl_link_stats*>(entry->ifa_data);
        LinkCounters link;
        link.name = entry->ifa_name;
        link.up = (entry->ifa_flags & IFF_UP) != 0;
        link.running = (entry->ifa_flags & IFF_RUNNING) != 0;
        link.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        link.received = stats->rx_bytes;
        link.sent = stats->tx_bytes;
        links.push_back(std::move(link));
    }
    ::freeifaddrs(list);
    return links;
}

} // namespace platform
