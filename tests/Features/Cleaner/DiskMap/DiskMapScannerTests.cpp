/*
 * Runs the scanner over real folder trees and checks the node tree it returns: sizes as allocated
 * on disk, children ordered by size and then name, and the counts of what was summed up or could
 * not be read. The fixture's tests run with one thread and with four, and a last test compares
 * larger parallel walks with a sequential one. A cancelled walk gives no node at all, while a
 * folder that cannot be listed still gives one.
 */
#include "Features/Cleaner/DiskMap/DiskMapScanner.h"

#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using tavrin::testing::allocatedBytesOf;
using tavrin::testing::withoutPermissionOverride;
using tavrin::testing::writeBytes;

// The pointer leads into `node` and lasts no longer than it. Null means that no child has the
// name; calls that are chained rely on finding one.
const DiskMapNode* childNamed(const DiskMapNode& node, const std::string& name) {
    for (const auto& child : node.children) {
        if (child.name == name) {
            return &child;
        }
    }
    return nullptr;
}

std::vector<std::string> childNames(const DiskMapNode& node) {
    std::vector<std::string> names;
    for (const auto& child : node.children) {
        names.push_back(child.name);
    }
    return names;
}

// Every walk runs on one thread and on several: both must make the same tree.
class DiskMapScannerTest : public ::testing::TestWithParam<std::size_t> {
protected:
    std::optional<DiskMapNode> scan(const fs::path& path, const std::function<bool()>& isCancelled = {},
                                    const std::function<void(double)>& progress = {}) {
        return DiskMapScanner(walker, GetParam()).scan(path.string(), isCancelled, progress);
    }
    // Returns a value, so ASSERT_TRUE cannot be used here; when a scan gives nothing the failure
    // is recorded and an empty node lets the test go on.
    DiskMapNode scanned(const fs::path& path) {
        auto node = scan(path);
        EXPECT_TRUE(node);
        return node.value_or(DiskMapNode{});
    }

    tavrin::testing::TempDir dir;
    platform::DescriptorFolderWalker walker;
};

INSTANTIATE_TEST_SUITE_P(Threads, DiskMapScannerTest, ::testing::Values(1u, 4u));

TEST_P(DiskMapScannerTest, keepsTheFortyLargestChildrenAndSumsTheRest) {
    for (const int count : {40, 41}) {
        const auto folder = dir / ("wide-" + std::to_string(count));
        fs::create_directory(folder);
        std::int64_t total = 0;
        for (int i = 0; i < count; ++i) {
            const auto file = folder / ("f" + std::to_string(i));
            // The sizes 4096, 8192 and so on differ for each file, which fixes the order: the last
            // file is the largest, and f0 is the one to fall out when there are 41.
            writeBytes(file, 4096 * static_cast<std::size_t>(i + 1));
            total += allocatedBytesOf(file);
        }
        const auto node = scanned(folder);
        EXPECT_EQ(node.children.size(), 40u) << count;
        EXPECT_EQ(node.bytes, total) << count;
        // f0 leaves the list but not the total: its bytes stay in node.bytes and are set apart in
        // otherBytes.
        EXPECT_EQ(node.otherBytes, count == 40 ? 0 : allocatedBytesOf(folder / "f0")) << count;
        EXPECT_EQ(node.children.front().name, "f" + std::to_string(count - 1));
        EXPECT_EQ(node.children.front().path, (folder / node.children.front().name).string());
    }
}

TEST_P(DiskMapScannerTest, equalSizesSortByNameWithUndecodableNamesLastAndShownReplaced) {
    // Composed, "e" and a combining accent sorts as "\xc3\xa9" does, not as "e".
    for (const char* name : {"a", "\xff-odd", "B", "\xc3\xa9", "e\xcc\x81x", "b"}) {
        // All are empty, so size never decides. The bytes of the names do: B is 0x42, a is 0x61, b
        // is 0x62, and the accented names start with 0xc3 once composed. 0xff cannot occur in
        // UTF-8, so that name goes last.
        writeBytes(dir / name, 0);
    }
    const auto node = scanned(dir.path());
    EXPECT_EQ(childNames(node),
              (std::vector<std::string>{"B", "a", "b", "\xc3\xa9", "e\xcc\x81x", "\xff-odd"}));
    EXPECT_EQ(node.children.back().displayName(), "\xef\xbf\xbd-odd");
    EXPECT_EQ(node.children.back().path, (dir / "\xff-odd").string());
}

TEST_P(DiskMapScannerTest, fileWithTwoLinksCountsForTheFirstMetAndListsZeroForTheOther) {
    fs::create_directory(dir / "one");
    fs::create_directory(dir / "two");
    writeBytes(dir / "one" / "data", 1000000);
    fs::create_hard_link(dir / "one" / "data", dir / "two" / "data");
    const auto bytes = allocatedBytesOf(dir / "one" / "data");
    // Listing order decides which path keeps the bytes.
    std::string first;
    // The walk is expected to meet the entries in the order the system lists them, so the test
    // reads that order first rather than assuming one.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        first = first.empty() ? entry.path().filename().string() : first;
    }
    const auto second = first == "one" ? "two" : "one";

    const auto node = scanned(dir.path());
    EXPECT_EQ(node.bytes, bytes);
    ASSERT_TRUE(childNamed(node, first) && childNamed(node, second));
    EXPECT_EQ(childNamed(node, first)->bytes, bytes);
    EXPECT_EQ(childNamed(node, second)->bytes, 0);
    ASSERT_EQ(childNamed(node, second)->children.size(), 1u);
    EXPECT_EQ(childNamed(node, second)->children[0].bytes, 0);
}

TEST_P(DiskMapScannerTest, linkToALargeFolderAddsNothingAndDoesNotShow) {
    fs::create_directory(dir / "scanned");
    writeBytes(dir / "scanned" / "small", 100);
    fs::create_directory(dir / "large");
    writeBytes(dir / "large" / "big", 2000000);
    fs::create_directory_symlink(dir / "large", dir / "scanned" / "link");
    const auto node = scanned(dir / "scanned");
    EXPECT_EQ(childNames(node), std::vector<std::string>{"small"});
    EXPECT_EQ(node.bytes, allocatedBytesOf(dir / "scanned" / "small"));
}

TEST_P(DiskMapScannerTest, deepFoldersKeepTheirBytesButNoChildren) {
    // 50 levels: past the kept depth and past the depth listed one by one.
    fs::path deepest = dir / "top";
    for (int level = 1; level < 50; ++level) {
        deepest /= "d" + std::to_string(level);
    }
    fs::create_directories(deepest);
    writeBytes(deepest / "bottom", 8192);
    // Lies directly in d2, the last kept level, so that folder has to sum a file of its own with
    // one from far below.
    writeBytes(dir / "top" / "d1" / "d2" / "side", 4096);
    const auto bytes =
        allocatedBytesOf(deepest / "bottom") + allocatedBytesOf(dir / "top" / "d1" / "d2" / "side");

    const auto node = scanned(dir.path());
    EXPECT_EQ(node.bytes, bytes);
    const auto* folder = childNamed(*childNamed(*childNamed(node, "top"), "d1"), "d2");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->bytes, bytes);
    EXPECT_TRUE(folder->children.empty());
    // hasChildren() looks at otherBytes too, so this also shows that the cut-off bytes are not
    // entered there.
    EXPECT_FALSE(folder->hasChildren());
    EXPECT_EQ(folder->path, (dir / "top" / "d1" / "d2").string());
}

TEST_P(DiskMapScannerTest, unreadableFolderCountsOneUpEveryAncestor) {
    fs::create_directories(dir / "a" / "b" / "locked");
    writeBytes(dir / "a" / "b" / "locked" / "hidden", 50000);
    writeBytes(dir / "a" / "b" / "seen", 5000);
    fs::create_directory(dir / "empty");
    fs::permissions(dir / "a" / "b" / "locked", fs::perms::none);
    std::optional<DiskMapNode> node;
    // A privileged user could list the folder in spite of its permissions, so the walk runs
    // without that power.
    withoutPermissionOverride([&] { node = scan(dir.path()); });
    // Given back before an assertion can end the test, so that the temporary folder can be
    // removed.
    fs::permissions(dir / "a" / "b" / "locked", fs::perms::owner_all);

    ASSERT_TRUE(node);
    EXPECT_EQ(node->unreadable, 1);
    const auto* b = childNamed(*childNamed(*node, "a"), "b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->unreadable, 1);
    EXPECT_EQ(b->bytes, allocatedBytesOf(dir / "a" / "b" / "seen"));
    EXPECT_EQ(*childNamed(*b, "locked"),
              (DiskMapNode{"locked", (dir / "a" / "b" / "locked").string(), 0, true, {}, 0, 1}));
    EXPECT_EQ(*childNamed(*node, "empty"),
              (DiskMapNode{"empty", (dir / "empty").string(), 0, true, {}, 0, 0}));
}

TEST_P(DiskMapScannerTest, rootThatCannotBeListedIsOneUnreadableFolderWithoutProgress) {
    std::vector<double> reports;
    const auto node = scan(dir / "missing", {}, [&](double fraction) { reports.push_back(fraction); });
    // A node comes back here, since having none is kept for a cancelled walk.
    ASSERT_TRUE(node);
    EXPECT_EQ(*node, (DiskMapNode{"missing", (dir / "missing").string(), 0, true, {}, 0, 1}));
    EXPECT_TRUE(reports.empty());
}

TEST_P(DiskMapScannerTest, reportsEachTopLevelEntryInOrder) {
    fs::create_directory(dir / "f");
    writeBytes(dir / "f" / "x", 10);
    writeBytes(dir / "a", 10);
    writeBytes(dir / "b", 10);
    fs::create_symlink(dir / "a", dir / "link");
    std::vector<double> reports;
    ASSERT_TRUE(scan(dir.path(), {}, [&](double fraction) { reports.push_back(fraction); }));
    // Four entries make steps of a quarter; the link counts as one of them although it gets no
    // node.
    EXPECT_EQ(reports, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
}

TEST_P(DiskMapScannerTest, cancelledWalkReturnsNothing) {
    for (int level = 0; level < 3; ++level) {
        fs::create_directories(dir / ("t" + std::to_string(level)) / "inner");
        for (int i = 0; i < 20; ++i) {
            writeBytes(dir / ("t" + std::to_string(level)) / "inner" / std::to_string(i), 10);
        }
    }
    // The cancel check answers no `after` times and then yes, so the walk is stopped at the first
    // question or somewhere among the 66 entries, 3 * (1 + 1 + 20).
    for (const int after : {0, 1, 10, 40}) {
        std::atomic<int> asked{0};
        std::vector<double> reports;
        const auto node = scan(
            dir.path(), [&] { return asked++ >= after; },
            [&](double fraction) { reports.push_back(fraction); });
        EXPECT_FALSE(node) << after;
        // Only here is it certain that no top-level entry was finished; a later stop may come
        // after some reports.
        if (after == 0) {
            EXPECT_TRUE(reports.empty());
        }
    }
}

// A bind or tmpfs mount needs a mount namespace of our own, which only a
// child process may take; where the kernel refuses one the case is skipped.
TEST_P(DiskMapScannerTest, mountInsideTheTreeIsLeftOut) {
    fs::create_directory(dir / "mnt");
    writeBytes(dir / "own", 4096);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child answers with one byte: s when no mount is possible, y or n for the result. It must
    // leave through _exit, since returning would run the fixture's cleanup and carry on with the
    // test program a second time.
    if (child == 0) {
        ::close(pipeFds[0]);
        char answer = 's';
        // The order counts: the new namespace comes first, then its mounts are made private, so
        // that the tmpfs mounted last does not spread to the namespace the child came from.
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", (dir / "mnt").c_str(), "tmpfs", 0, "size=4m") == 0) {
            writeBytes(dir / "mnt" / "elsewhere", 100000);
            const auto node = DiskMapScanner(walker, GetParam()).scan(dir.path().string(), {});
            // The mount point has to be absent, not listed with zero bytes, and its 100000 bytes
            // must be missing from the total.
            answer =
                node && childNamed(*node, "mnt") == nullptr && node->bytes == allocatedBytesOf(dir / "own")
                    ? 'y'
                    : 'n';
        }
        (void)!::write(pipeFds[1], &answer, 1);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Stays 0 if the child dies without answering, which fails the test rather than skipping it.
    char answer = 0;
    (void)!::read(pipeFds[0], &answer, 1);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (answer == 's') {
        GTEST_SKIP() << "this kernel gives no mount namespace to the tests";
    }
    EXPECT_EQ(answer, 'y');
}

TEST(DiskMapScanner, parallelWalkMakesTheSequentialTreeWithLinksAcrossEntries) {
    tavrin::testing::TempDir dir;
    std::vector<fs::path> files;
    for (int top = 0; top < 12; ++top) {
        for (int sub = 0; sub < 5; ++sub) {
            const auto folder =
                dir / ("top" + std::to_string(top)) / ("sub" + std::to_string(sub)) / "deeper";
            fs::create_directories(folder);
            // Folders below the kept levels too, so that a thread hands
            // some of them over to another mid-walk.
            for (int i = 0; i < 8; ++i) {
                const auto inner = folder / ("d" + std::to_string(i % 3)) / ("e" + std::to_string(i % 2));
                fs::create_directories(inner);
                const auto file = (i % 2 == 0 ? folder : inner) / ("f" + std::to_string(i));
                // Sizes run from 0 to 10 times 4096 bytes and repeat often, so ties that are
                // settled by name occur as well.
                writeBytes(file, static_cast<std::size_t>((top * 7 + sub * 3 + i) % 11) * 4096);
                files.push_back(file);
            }
        }
        writeBytes(dir / ("file" + std::to_string(top)), 4096);
    }
    // Links within one entry, across entries, and from a top-level file.
    for (std::size_t i = 0; i < files.size(); i += 9) {
        fs::create_hard_link(files[i],
                             files[(i * 31 + 17) % files.size()].parent_path() / ("l" + std::to_string(i)));
    }
    fs::create_hard_link(files[5], dir / "toplink");

    platform::DescriptorFolderWalker walker;
    // Counted with the standard library as an independent measure; the root itself is not
    // included.
    std::uint64_t entries = 0;
    for (auto it = fs::recursive_directory_iterator(dir.path()); it != fs::recursive_directory_iterator();
         ++it) {
        ++entries;
    }
    const auto sequential = DiskMapScanner(walker, 1).scan(dir.path().string(), {});
    ASSERT_TRUE(sequential);
    // Which thread takes which folder changes from run to run; the tree may not.
    for (const std::size_t threads : {2u, 6u, 6u, 16u}) {
        std::atomic<std::uint64_t> counted{0};
        const auto parallel = DiskMapScanner(walker, threads).scan(dir.path().string(), {}, {}, &counted);
        ASSERT_TRUE(parallel) << threads;
        EXPECT_EQ(*parallel, *sequential) << threads;
        // An entry in a folder handed from one thread to another must be neither lost nor counted
        // twice.
        EXPECT_EQ(counted.load(), entries) << threads;
    }
}

} // namespace
