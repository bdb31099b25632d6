/*
 * Carries a signal out of its handler into the event loop over a socket pair. The handler writes
 * the signal number as one byte to signalPipe[1]; the notifier sees signalPipe[0] turn readable
 * and handleReadable passes the number to the callback. The pair belongs to the whole process, so
 * one watcher may exist at a time.
 */
#include "App/UnixSignalWatcher.h"

#include "Core/Architecture/TavrinLog.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onPosixSignal(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The handler can interrupt code that is about to read errno, which write may change.
    const int saved = errno;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

UnixSignalWatcher::UnixSignalWatcher(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        TavrinLog::app().error("No se pudo preparar la escucha de señales: %{public}s",
                               std::string(strerror(errno)));
        // With no notifier, isInstalled() stays false and the signals keep the actions they had.
        return;
    }
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = onPosixSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        ::sigaction(sig, nullptr, &current);
        // Whoever started the program asked for it to outlive these; a
        // logout's SIGTERM is never ignored.
        if (sig != SIGTERM && (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) {
            TavrinLog::app().info("La señal %{public}s se ignoraba al iniciar: sigue ignorada",
                                  std::string(sigabbrev_np(sig)));
            continue;
        }
        if (::sigaction(sig, &action, &current) == 0) {
            previous_.emplace_back(sig, current);
        }
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, &UnixSignalWatcher::handleReadable);
}

UnixSignalWatcher::~UnixSignalWatcher() {
    // Old actions come back first, so that no handler writes to a closed descriptor; the notifier
    // goes before the socket it watches.
    for (const auto& [sig, action] : previous_) {
        ::sigaction(sig, &action, nullptr);
    }
    notifier_.reset();
    for (int& fd : signalPipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

bool UnixSignalWatcher::hasPendingSignal() const {
    pollfd readable{signalPipe[0], POLLIN, 0};
    // A zero timeout returns at once, and poll leaves the byte unread for handleReadable.
    return isInstalled() && ::poll(&readable, 1, 0) == 1;
}

void UnixSignalWatcher::handleReadable() {
    unsigned char byte = 0;
    // One byte is taken per activation: SIGTERM arrives as 15 and the callback gets 15. If more
    // bytes wait, the socket stays readable and the notifier fires again.
    if (::read(signalPipe[0], &byte, 1) == 1 && onSignal_) {
        onSignal_(static_cast<int>(byte));
    }
}
