// Every test process runs in a home of its own: HOME, the XDG folders and the
// temporary folder point into a fresh private folder that is removed at the
// end, and the process marks itself as a test run before anything reads it.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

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

class SandboxCleanup final : public ::testing::Environment {
public:
    explicit SandboxCleanup(std::filesystem::path root) : root_(std::move(root)) {}
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, ec);
        // Tests make unreadable folders on purpose; open them up so removal works.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root_, std::filesystem::directory_options::skip_permission_denied, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec) && !it->is_symlink(ec)) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
            }
        }
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
};

} // namespace

int main(int argc, char** argv) {
    const auto root = makeSandbox();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SandboxCleanup(root));
    return RUN_ALL_TESTS();
}
