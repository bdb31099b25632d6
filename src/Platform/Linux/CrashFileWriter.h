#pragma once

#include "Platform/StandardPaths.h"

#include <filesystem>
#include <string>

namespace platform {

// Writes this program's own crash file when it dies of a fatal signal or of
// a C++ exception that nothing caught: one "Tavrin-<UTC stamp>.ips" file of
// two JSON objects (a header line, then the body) in the crash folder, which
// the crash report finder reads at the next start. Linux keeps no such file
// for us, so the program writes it itself.
//
// Everything the crash handler needs is gathered and formatted at install;
// the handler itself only fills fixed buffers and writes them, so it stays
// within the async-signal-safe calls. After writing it hands the signal back
// to the system's default action: the exit status and any core dump are the
// system's, as without it.
class CrashFileWriter final {
public:
    struct Options {
        // Made 0700 when missing; a folder of another user is refused.
        std::filesystem::path folder;
        std::string appVersion;
        std::string buildVersion;
        // The operating system line of `SystemDescription`.
        std::string operatingSystem;
    };

    CrashFileWriter() = delete;

    // Call once at start, on the main thread, before any window and before
    // other threads start (the alternate signal stack is the calling
    // thread's). False, with a log line, when the folder cannot be made or
    // opened: then no handler is installed. A second call changes nothing
    // and answers as the first did.
    static bool install(const Options& options);

    // `$XDG_STATE_HOME/tavrin/crashes`, or `$HOME/.local/state/tavrin/crashes`
    // when that is unset or relative.
    static std::filesystem::path folderFor(const EnvironmentLookup& environment);
};

} // namespace platform
