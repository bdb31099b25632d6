#include "Platform/Linux/DesktopSystemQuit.h"

#include "Platform/Logger.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace platform {

QuitRequest DesktopSystemQuit::currentQuitRequest() {
    if (!said_) {
        said_ = true;
        static const Logger logger("com.tavrin.zodiz", "App");
        logger.info(
            "Este escritorio no pide cerrar Tavrin tras dar Acceso total al disco: no hay reapertura");
    }
    return {};
}

Expected<void> DesktopSystemQuit::launchDetached(const std::filesystem::path& executable,
                                                 const std::vector<std::string>& arguments) {
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(executable.string());
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& item : storage) {
        argv.push_back(item.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing of ours beyond the standard three: the helper outlives us, and
    // an inherited socket or lock would keep the X, D-Bus or single-instance
    // endpoints of this process alive for as long as it runs — and for the
    // program it starts after that.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: a terminal hang-up or the desktop ending our process
    // group does not take the helper with us.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

    pid_t child = 0;
    const int result =
        posix_spawn(&child, storage.front().c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result != 0) {
        return Error::fromErrno(result, executable.string());
    }
    return {};
}

} // namespace platform
