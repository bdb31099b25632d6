#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tavrin::bench {

// Another program the bench runs beside ours (a reference program, a
// covering window): its output thrown away, its input a pipe held open and
// never written, so that a program reading its terminal waits instead of
// seeing the end. It dies with the bench and is stopped by its own pid.
class QuietProcess final {
public:
    // None when `argv[0]` is not on PATH.
    static std::optional<QuietProcess>
    start(const std::vector<std::string>& argv,
          const std::map<std::string, std::optional<std::string>>& environment) {
        if (!installed(argv.front())) {
            return std::nullopt;
        }
        std::vector<std::string> entries;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            if (environment.find(entry.substr(0, entry.find('='))) == environment.end()) {
                entries.push_back(entry);
            }
        }
        for (const auto& [name, value] : environment) {
            if (value) {
                entries.push_back(name + "=" + *value);
            }
        }
        std::vector<char*> envp;
        for (auto& e : entries) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::vector<std::string> args = argv;
        std::vector<char*> argp;
        for (auto& a : args) {
            argp.push_back(a.data());
        }
        argp.push_back(nullptr);
        int input[2];
        if (::pipe2(input, O_CLOEXEC) != 0) {
            return std::nullopt;
        }
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execvpe(argp[0], argp.data(), envp.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(null);
        QuietProcess process;
        process.pid_ = pid;
        process.input_ = input[1];
        return process;
    }

    static bool installed(const std::string& program) {
        return std::system(("command -v '" + program + "' >/dev/null 2>&1").c_str()) == 0;
    }

    QuietProcess(QuietProcess&& other) noexcept : pid_(other.pid_), input_(other.input_) {
        other.pid_ = -1;
        other.input_ = -1;
    }
    QuietProcess& operator=(QuietProcess&&) = delete;
    QuietProcess(const QuietProcess&) = delete;
    QuietProcess& operator=(const QuietProcess&) = delete;
    ~QuietProcess() { stop(); }

    pid_t pid() const { return pid_; }
    // Whether it still runs; one that ended is reaped, and its pid forgotten.
    bool running() {
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
        }
        return pid_ > 0;
    }

    // SIGTERM, then SIGKILL when it has not ended within two seconds.
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(pid_, SIGKILL);
                    ::waitpid(pid_, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            pid_ = -1;
        }
        if (input_ >= 0) {
            ::close(input_);
            input_ = -1;
        }
    }

private:
    QuietProcess() = default;

    pid_t pid_ = -1;
    int input_ = -1;
};

} // namespace tavrin::bench
