#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tavrin::testing {

// A program the test starts with pipes on its standard input and output and
// a few variables added to the environment. It ends with the test process
// (and is killed by the destructor when still running).
class ChildProcess final {
public:
    static std::unique_ptr<ChildProcess> start(const std::vector<std::string>& argv,
                                               const std::map<std::string, std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Writes `line` and a line feed to the program's input.
    bool send(const std::string& line);
    void closeInput();

    // The next line of output, waiting up to `timeout`; none when the output
    // ended or nothing came in time.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Reads lines until one satisfies `match` (returned) or `timeout` passes.
    std::optional<std::string> readUntil(const std::function<bool(const std::string&)>& match,
                                         std::chrono::milliseconds timeout);
    // Everything until the output ends, at most `timeout`.
    std::string readAll(std::chrono::milliseconds timeout);
    // Lines read so far by readLine, readUntil and readAll.
    const std::vector<std::string>& lines() const { return lines_; }

    bool signal(int signal);
    // The exit status (or 128 + the signal that ended it), waiting up to
    // `timeout`; none while it still runs.
    std::optional<int> wait(std::chrono::milliseconds timeout);

private:
    ChildProcess() = default;

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    std::optional<int> status_;
};

} // namespace tavrin::testing
