// Every test process runs in a home of its own: HOME, the XDG folders and the
// temporary folder point into a fresh private folder that is removed when the
// process exits, and the process marks itself as a test run before anything
// reads it.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path makeSandbox() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tavrin-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    const std::filesystem::path root(pattern);
    for (const char* sub : {"home", "home/.config", "home/.local/share", "home/.cache", "home/.local/state",
                            "tmp", "runtime"}) {
        std::filesystem::create_directories(root / sub);
    }
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "home/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "home/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "home/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root / "home/.local/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root / "home/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root / "home/.config").c_str(), 1);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    setenv("XCTestConfigurationFilePath", "", 1);
    return root;
}

// Removes the sandbox when the process ends, however it ends normally: also
// after a run that only lists the tests (as ctest does to discover them),
// where no test environment is torn down.
void removeSandbox(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
    // Tests make unreadable folders on purpose; open them up so removal works.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    std::filesystem::remove_all(root, ec);
}

std::filesystem::path gSandbox;
pid_t gSandboxOwner = 0;

} // namespace

int main(int argc, char** argv) {
    gSandbox = makeSandbox();
    gSandboxOwner = ::getpid();
    // exit() from a test (or from gtest itself) still cleans up; a forked
    // child that exits leaves the sandbox to the process that made it.
    std::atexit([] {
        if (::getpid() == gSandboxOwner) {
            removeSandbox(gSandbox);
        }
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
