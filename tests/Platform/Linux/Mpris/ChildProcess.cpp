/*
 * Runs a program with pipes on its standard input and output, so a test can write lines to it and
 * read its answers under a time limit. Output bytes gather in pending_, from which readLine cuts
 * whole lines; readUntil and readAll are built on readLine and so share that buffer and the record
 * in lines_. The exit status is collected once, by wait, and its presence in status_ tells signal
 * and the destructor that the pid is no longer the child's.
 */
#include "ChildProcess.h"
#include "Platform/Files.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavrin::testing {

std::unique_ptr<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv,
                                                  const std::map<std::string, std::string>& environment) {
    // Everything the child needs is made before fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const auto name = entry.substr(0, entry.find('='));
        // An inherited variable that the caller also gives is left out here, so the new
        // environment holds it once: with PATH=/bin inherited and PATH=/x given, only PATH=/x is
        // passed.
        if (environment.find(name) == environment.end()) {
            env.push_back(entry);
        }
    }
    for (const auto& [name, value] : environment) {
        env.push_back(name + "=" + value);
    }
    // These pointers refer into env, so env must not grow or change once they are taken; execve
    // needs the closing null.
    std::vector<char*> envp;
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args) {
        argp.push_back(a.data());
    }
    argp.push_back(nullptr);

    int in[2];
    int out[2];
    // Close-on-exec keeps the original pipe ends out of the new program; the dup2 copies on 0 and
    // 1 do not carry the flag. If the child kept the writing end of its own input, it would never
    // see that input end.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        return nullptr;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execve(argp[0], argp.data(), envp.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (pid < 0) {
        ::close(in[1]);
        ::close(out[0]);
        return nullptr;
    }
    auto child = std::unique_ptr<ChildProcess>(new ChildProcess());
    child->pid_ = pid;
    child->input_ = in[1];
    child->output_ = out[0];
    return child;
}

ChildProcess::~ChildProcess() {
    closeInput();
    // After wait has stored a status the child is already reaped, and its old pid could belong to
    // another process. Otherwise the kill lets the blocking waitpid return soon.
    if (!status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) {
        ::close(output_);
    }
}

bool ChildProcess::send(const std::string& line) {
    if (input_ < 0) {
        return false;
    }
    return platform::files::writeAll(input_, line + '\n');
}

void ChildProcess::closeInput() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered lines come before the clock, so a line already read is returned even with a
        // timeout of 0. A chunk "a\nb\nc" gives "a", then "b", and leaves "c" until its line feed
        // arrives.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            lines_.push_back(line);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || output_ < 0) {
            return std::nullopt;
        }
        pollfd p{output_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return std::nullopt;
        }
        char buffer[65536];
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return std::nullopt;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<std::string> ChildProcess::readUntil(const std::function<bool(const std::string&)>& match,
                                                   std::chrono::milliseconds timeout) {
    // One deadline covers all the lines: readLine gets only the time left, so a stream of lines
    // that do not match cannot prolong the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        auto line = readLine(left);
        if (!line) {
            return std::nullopt;
        }
        if (match(*line)) {
            return line;
        }
    }
}

std::string ChildProcess::readAll(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string all;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        auto line = readLine(left);
        if (!line) {
            break;
        }
        all += *line + '\n';
    }
    // A last piece without a line feed is added as it stands and does not enter lines_.
    all += pending_;
    pending_.clear();
    return all;
}

bool ChildProcess::signal(int signal) {
    return !status_ && ::kill(pid_, signal) == 0;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The status is asked for before the clock is checked, so a timeout of 0 still finds a child
    // that has ended. One killed by SIGKILL (9) gives 128 + 9 = 137; later calls return the stored
    // value.
    while (!status_) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            break;
        }
        ::usleep(5000);
    }
    return status_;
}

} // namespace tavrin::testing
