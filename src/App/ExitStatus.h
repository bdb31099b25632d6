#pragma once

// How the program ends, as `tavrin --help` lists it.
enum class ExitStatus : int {
    // Quit, a logout or Ctrl+C, a hand-over to the copy already running, --help, --version.
    ended = 0,
    // A copy already runs but does not answer.
    runningCopyUnreachable = 1,
    // No display could be reached, or it did not answer in time.
    noDisplay = 2,
    // The display went away while the program ran; it shut down in order first.
    displayLost = 3,
};

constexpr int exitCode(ExitStatus status) {
    return static_cast<int>(status);
}
