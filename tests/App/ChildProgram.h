#pragma once

#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tavrin::testing {

// A program the test started, with its standard and error output merged into
// one pipe. One still running when this goes (a test that stopped half-way)
// is killed, so that none outlives the test.
struct ChildProgram {
    ChildProgram() = default;
    ChildProgram(ChildProgram&& other) noexcept;
    ChildProgram& operator=(ChildProgram&&) = delete;
    ~ChildProgram();

    pid_t pid = -1;
    int outputFd = -1;
};

struct ChildOptions {
    std::vector<std::string> arguments;
    // Variables replaced, or (an empty optional) removed, in the child's environment.
    std::map<std::string, std::optional<std::string>> environment;
    // Ignored when the child starts, as `nohup` leaves SIGHUP.
    std::vector<int> ignoredSignals;
};

// Starts `binary` offscreen (QT_QPA_PLATFORM), in the test's private home.
ChildProgram startChild(const std::string& binary, const ChildOptions& options = {});

// Reads the child's output into `seen` until `needle` shows or the time is up.
bool waitForOutput(ChildProgram& child, const std::string& needle, std::string& seen, int timeoutMs);

// The exit code (128 + the signal for a child a signal ended), or nothing if
// it still ran when the time was up; it is then killed.
std::optional<int> waitForExit(ChildProgram& child, int timeoutMs);

// Whatever is left to read of the child's output once it has ended; closes the pipe.
std::string drainOutput(ChildProgram& child);

// The program's four shutdown steps, in the order it announces them.
inline constexpr const char* kShutdownSteps[] = {
    "Cerrando: restaurando perfiles de color y curvas gamma", "Cerrando: liberando atajos globales",
    "Cerrando: restaurando volumen de música si estaba en ducking",
    "Cerrando: deteniendo el adaptador de MediaRemote", "Cerrando: guardando el historial del portapapeles"};

// Expects every shutdown step in `output`, each announced, in their order.
void expectOrderedShutdown(const std::string& output);

// Stops the child the way a logout does (SIGTERM), expects it to end within
// `timeoutMs` with exit code 0, and answers `output` with everything else it wrote.
std::string stopLikeALogout(ChildProgram& child, std::string output, int timeoutMs = 20000);

} // namespace tavrin::testing
