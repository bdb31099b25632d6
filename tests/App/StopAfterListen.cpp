// Preloaded into the program under test: the moment the program first
// listens on a local socket (its single-instance socket; it listens on no
// other) it stops itself, so that the test can send a signal at exactly that
// point of the start, before the event loop runs.
#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <sys/socket.h>

extern "C" int listen(int fd, int backlog) {
    using Listen = int (*)(int, int);
    static const auto realListen = reinterpret_cast<Listen>(::dlsym(RTLD_NEXT, "listen"));
    static std::atomic<bool> stopped{false};
    const int result = realListen(fd, backlog);
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (result == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        address.ss_family == AF_UNIX && !stopped.exchange(true)) {
        ::raise(SIGSTOP);
    }
    return result;
}
