#include "Features/Zodiz/Notices/StoreHealthNotices.h"

#include "Core/Localization/Loc.h"
#include "Core/SystemServices/StoreHealthService.h"
#include "Features/Clipboard/Services/ClipboardTestSupport.h"
#include "Features/Zodiz/Notices/ZodizNoticeCenter.h"
#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fault of the disk under the data folder, put in and taken away as it
// would be on a user's machine. Each runs in a child of its own, so that
// a mount or a limit never reaches the other tests.
struct DiskFault {
    const char* name;
    int error;
    std::function<bool(const fs::path&)> begin;
    std::function<void(const fs::path&)> end;
};

// Root writes through any mode, so as root the folder becomes a read-only
// bind mount in a mount namespace of the child's own.
bool makeReadOnly(const fs::path& folder) {
    if (::geteuid() != 0) {
        return ::chmod(folder.c_str(), 0500) == 0;
    }
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

void makeWritable(const fs::path& folder) {
    if (::geteuid() != 0) {
        ::chmod(folder.c_str(), 0700);
    } else {
        ::umount2(folder.c_str(), 0);
    }
}

// A file-size limit of nothing stands in for a full disk: every write
// fails, as it would with no block left.
bool limitFileSize(const fs::path&) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

void liftFileSizeLimit(const fs::path&) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Whether `fault` can be made here at all (a mount needs the right to make
// a mount namespace), tried in a child of its own.
bool canMake(const DiskFault& fault, const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(fault.begin(folder) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

const DiskFault kFaults[] = {
    {"a read-only folder", EROFS, makeReadOnly, makeWritable},
    {"a full disk", EFBIG, limitFileSize, liftFileSizeLimit},
};

class StoreHealthNoticesTest : public tavrin::testing::ClipboardServiceTest {
protected:
    StoreHealthNoticesTest() {
        watched_.add(notices.current().subscribe([this](const std::optional<ZodizNotice>& notice) {
            if (notice) {
                shown.push_back(notice->text);
            }
        }));
    }

    // Copies, saves and hands the outcome to the notch, as the program's
    // loop would.
    void copyAndSave(std::string_view text) {
        copy(text);
        settle();
        loop.runPending();
    }

    // What went wrong, for the parent to print; empty when all held.
    std::string run(const DiskFault& fault) {
        copyAndSave("kept from before");
        if (!fault.begin(dir.path())) {
            return std::string("could not set up ") + fault.name + ": " + std::strerror(errno);
        }
        copyAndSave("first while failing");
        copyAndSave("second while failing");
        const auto failing = health.text(StoreHealthChange{StoreHealthChange::Kind::failing,
                                                           StoreWriteProblem{dir.path(), {fault.error, {}}}});
        if (shown != std::vector<std::string>{failing}) {
            return "shown while failing: " + testing::PrintToString(shown) + ", expected once: " + failing;
        }
        if (contents().size() != 3 || savedContents() != std::vector<std::string>{"kept from before"}) {
            return "history " + testing::PrintToString(contents()) + ", file " +
                   testing::PrintToString(savedContents());
        }
        fault.end(dir.path());
        copyAndSave("after");
        const auto again = loc("storeHealth.writesAgain", dir.path().string());
        if (shown != std::vector<std::string>{failing, again}) {
            return "shown once it writes again: " + testing::PrintToString(shown);
        }
        if (savedContents().size() != 4) {
            return "file after: " + testing::PrintToString(savedContents());
        }
        return {};
    }

    StoreHealthService health{loop, "/nonexistent-home"};
    Installation watching = health.watchStoredFileSaves();
    platform::testing::FakeBootTimeScheduler boot;
    platform::testing::FakeWorkspace workspace;
    ZodizNoticeCenter notices{boot, workspace};
    platform::Subscription told = StoreHealthNotices::follow(health, notices);
    std::vector<std::string> shown;
    platform::SubscriptionSet watched_;
};

// The history keeps every copy for the run and the file what it had; the
// notch says once which folder takes no saves and why, and once that it
// takes them again, when the next save gets through with all of it.
TEST_F(StoreHealthNoticesTest, AStoreThatCannotWriteIsToldOnceAndAgainWhenItWrites) {
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        if (!canMake(fault, tavrin::testing::TempDir().path())) {
            std::printf("This machine cannot make %s; that case is left out\n", fault.name);
            continue;
        }
        EXPECT_EXIT(
            {
                const auto problem = run(fault);
                std::fprintf(stderr, "%s\n", problem.c_str());
                std::fflush(stderr);
                std::_Exit(problem.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
