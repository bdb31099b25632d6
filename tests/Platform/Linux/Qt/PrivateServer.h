#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tavrin::testing {

// A server process of the test's own (an X server, a message bus) that
// writes one line when it is ready: its display number or its address.
class PrivateServer final {
public:
    // Starts `argv`, with the text "{fd}" in an argument replaced by the
    // number of the pipe the server writes its line to. None when the program
    // is missing or says nothing within `timeoutMs`.
    static std::unique_ptr<PrivateServer> start(std::vector<std::string> argv, int timeoutMs = 10000);
    // A message bus of the test's own, listening in `folder`, that starts no
    // services on demand: a missing service stays missing instead of
    // launching the machine's real one. Its line is the bus address. When
    // `folder` is too deep for a socket's path, the socket goes into a
    // folder of its own in /tmp, removed with the bus.
    static std::unique_ptr<PrivateServer> startSessionBus(const std::filesystem::path& folder);
    // Whether `program` can be found on PATH.
    static bool isInstalled(const std::string& program);

    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // The ready line, without its line end.
    const std::string& line() const { return line_; }

private:
    PrivateServer(pid_t pid, std::string line) : pid_(pid), line_(std::move(line)) {}

    pid_t pid_;
    std::string line_;
    // Made for the server alone; removed once it has stopped.
    std::filesystem::path ownFolder_;
};

} // namespace tavrin::testing
