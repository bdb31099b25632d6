/*
 * Reads the power supplies on request and listens on a kernel uevent socket for changes to them.
 * startObserving() opens the socket and gives it to a notifier, whose activation runs
 * readMessages(); that empties the queue and calls onChange_ at most once. The callback carries no
 * data, so an observer calls copyPowerSources() for the new state.
 */
#include "Platform/Linux/Qt/SysfsPowerSources.h"

#include "Platform/Linux/SysfsPowerSupply.h"
#include "Platform/Logger.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The kernel's own multicast group of uevents (udev's rebroadcast is group 2).
constexpr unsigned kKernelUeventGroup = 1;

const Logger& powerLog() {
    static const Logger logger("com.tavrin.zodiz", "Power");
    return logger;
}

} // namespace

SysfsPowerSources::SysfsPowerSources(std::filesystem::path root) : root_(std::move(root)) {}

SysfsPowerSources::~SysfsPowerSources() {
    stopObserving();
}

std::optional<std::vector<PowerSourceDescription>> SysfsPowerSources::copyPowerSources() {
    const auto supplies = sysfs::readPowerSupplies(root_);
    if (!supplies) {
        return std::nullopt;
    }
    return sysfs::powerSourceDescriptions(*supplies);
}

// Replaces an earlier observation, which ends even if the new socket cannot be opened.
bool SysfsPowerSources::startObserving(std::function<void()> onChange) {
    stopObserving();
    // Non-blocking, because readMessages() reads until the queue is empty and would otherwise hang
    // the event loop.
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        sockaddr_nl address{};
        address.nl_family = AF_NETLINK;
        // A bit mask: group 1 is the lowest bit, so the mask equals the group number here.
        address.nl_groups = kKernelUeventGroup;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // Saved before close(), which may overwrite errno.
            error = errno;
            ::close(fd);
        }
    }
    if (error != 0) {
        if (!reportedUnavailable_) {
            reportedUnavailable_ = true;
            powerLog().notice("Sin avisos de cambios de energía: %{public}s", std::strerror(error));
        }
        return false;
    }
    socket_ = fd;
    onChange_ = std::move(onChange);
    notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
    // The notifier is also the context object, so resetting it removes this connection too.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { readMessages(); });
    return true;
}

void SysfsPowerSources::stopObserving() {
    // The notifier goes before the socket is closed, so it never watches a closed descriptor.
    notifier_.reset();
    onChange_ = nullptr;
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

void SysfsPowerSources::readMessages() {
    // Every device of the machine sends uevents here; read them all and tell
    // one change for however many were about power supplies.
    std::array<char, 8192> buffer{};
    bool relevant = false;
    for (;;) {
        const ssize_t size = ::recv(socket_, buffer.data(), buffer.size(), 0);
        if (size < 0) {
            if (errno == EINTR) {
                continue;
            }
            // EAGAIN: drained. ENOBUFS: messages were lost, so the state may
            // have changed unseen.
            relevant = relevant || errno == ENOBUFS;
            break;
        }
        if (size == 0) {
            break;
        }
        // Once one message has matched, the rest are received only to empty the queue.
        relevant = relevant || sysfs::isPowerSupplyUevent(
                                   std::span<const char>(buffer.data(), static_cast<std::size_t>(size)));
    }
    if (relevant && onChange_) {
        onChange_();
    }
}

} // namespace platform
