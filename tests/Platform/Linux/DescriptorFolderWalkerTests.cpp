/*
 * Builds small trees in a temporary folder and compares what DescriptorFolderWalker reports with
 * figures worked out independently through paths. Most tests measure disk usage: the walker
 * returns bytes of singly linked files plus a list of multiply linked ones, and total() folds the
 * two into one sum that can be set against allocatedBytesOf or referenceBytes. The last two tests
 * cover the search for large files, which goes by length, so sparse files serve. Open-folder
 * limits and thread counts are varied to show that they do not change the answer. A statx defined
 * here stands before the kernel's call, so that one test can stop a walk at an exact file.
 */
#include "Platform/Linux/DescriptorFolderWalker.h"

#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Counts the walker's statx calls so that a test can ask for a stop at an
// exact point of a walk; every call goes on to the kernel unchanged.
namespace {
// Calls left until the stop, counted down only while a source is set. It is atomic because a
// walker may call statx from several threads.
std::atomic<long> statxCallsUntilStop{-1};
std::stop_source* statxStopSource = nullptr;
} // namespace

// A definition in the program takes the place of the C library's for code linked into it, so the
// signature has to match the library's exactly. fetch_sub returns the value before the
// subtraction: starting from 10, the calls see 10, 9 and so on, and the tenth sees 1 and asks for
// the stop. That call still completes, so its file can be counted.
extern "C" int statx(int dirfd, const char* __restrict path, int flags, unsigned int mask,
                     struct statx* __restrict buffer) noexcept {
    if (statxStopSource != nullptr && statxCallsUntilStop.fetch_sub(1) == 1) {
        statxStopSource->request_stop();
    }
    // Goes straight to the kernel, since a call to statx by name would come back here. syscall
    // returns -1 and sets errno on failure, as the library function does.
    return static_cast<int>(::syscall(SYS_statx, dirfd, path, flags, mask, buffer));
}

namespace {

namespace fs = std::filesystem;
using platform::DescriptorFolderWalker;
using platform::FolderUsage;
using platform::LargeFile;
using platform::LargeFileSearch;
using tavrin::testing::allocatedBytesOf;
using tavrin::testing::withoutPermissionOverride;
using tavrin::testing::writeBytes;

// What the walk must find, worked out the plain way: every regular file
// below `root` through paths, each multiply linked one once.
std::int64_t referenceBytes(const fs::path& root) {
    std::int64_t total = 0;
    std::set<std::pair<dev_t, ino_t>> seen;
    // By default the iterator does not descend through links to folders, which matches the walker.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        // Tested with lstat, so links, folders and pipes drop out here and only a regular file's
        // own blocks count.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            continue;
        }
        // Device and inode together identify a file, because inode numbers repeat from one file
        // system to another. The set is needed only for files with more than one name.
        if (st.st_nlink > 1 && !seen.emplace(st.st_dev, st.st_ino).second) {
            continue;
        }
        // st_blocks counts units of 512 bytes whatever the file system's block size, so 8 blocks
        // are 4096 bytes.
        total += static_cast<std::int64_t>(st.st_blocks) * 512;
    }
    return total;
}

// The walker lists a multiply linked file once for each name it meets, so adding the list up as it
// stands would count the file repeatedly. Only the first entry for a device and inode adds its
// bytes.
std::int64_t total(const FolderUsage& usage) {
    std::int64_t sum = usage.singlyLinkedBytes;
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const auto& file : usage.linkedFiles) {
        if (seen.emplace(file.device, file.inode).second) {
            sum += file.allocatedBytes;
        }
    }
    return sum;
}

class DescriptorFolderWalkerTest : public ::testing::Test {
protected:
    // The default token has no stop source behind it, so such a walk cannot be cancelled.
    FolderUsage walk(const fs::path& root, std::stop_token cancel = {}) const {
        return walker.usage(root, std::move(cancel));
    }

    tavrin::testing::TempDir dir;
    DescriptorFolderWalker walker;
};

TEST_F(DescriptorFolderWalkerTest, MeasuresEachKindOfRootAsTheTableSays) {
    writeBytes(dir / "file", 10000);
    fs::create_directory(dir / "tree");
    writeBytes(dir / "tree" / ".hidden", 5000);
    fs::create_directory(dir / "tree" / "sub");
    writeBytes(dir / "tree" / "sub" / "deep", 70000);
    fs::create_directory(dir / "empty");
    fs::create_directory_symlink(dir / "tree", dir / "linkToTree");
    fs::create_symlink(dir / "file", dir / "linkToFile");
    // Opening a pipe for reading blocks until a writer appears, so a walker that opened this one
    // could hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    const auto treeBytes =
        allocatedBytesOf(dir / "tree" / ".hidden") + allocatedBytesOf(dir / "tree" / "sub" / "deep");
    // Only the first two roots have bytes to report. Links given as the root count 0, although
    // their targets hold data.
    const struct {
        const char* name;
        fs::path root;
        std::int64_t bytes;
    } cases[] = {
        {"a regular file", dir / "file", allocatedBytesOf(dir / "file")},
        {"a folder, hidden files included", dir / "tree", treeBytes},
        {"a link to a folder", dir / "linkToTree", 0},
        {"a link to a file", dir / "linkToFile", 0},
        {"an empty folder", dir / "empty", 0},
        {"a missing path", dir / "missing", 0},
        {"a pipe, never opened", dir / "fifo", 0},
        {"an empty path", fs::path(), 0},
    };
    for (const auto& c : cases) {
        const auto usage = walk(c.root);
        EXPECT_EQ(total(usage), c.bytes) << c.name;
        // A missing or empty path is not an unreadable folder: it gives plain zeros.
        EXPECT_EQ(usage.unreadableFolders, 0) << c.name;
        EXPECT_FALSE(usage.cancelled) << c.name;
    }
    // On a file system that reports no blocks for such small files, the table would compare zeros
    // with zeros and prove nothing.
    EXPECT_GT(treeBytes, 0);
}

TEST_F(DescriptorFolderWalkerTest, NeverFollowsLinksInsideTheTree) {
    fs::create_directory(dir / "outside");
    writeBytes(dir / "outside" / "big", 200000);
    fs::create_directory(dir / "tree");
    writeBytes(dir / "tree" / "small", 100);
    fs::create_directory_symlink(dir / "outside", dir / "tree" / "toFolder");
    fs::create_symlink(dir / "outside" / "big", dir / "tree" / "toFile");
    fs::create_symlink(dir / "nowhere", dir / "tree" / "dangling");
    // Points back at its own parent, so a walker that followed it would go round in a circle.
    fs::create_directory_symlink(dir / "tree", dir / "tree" / "loop");

    // Following either link to `outside` would add the 200000-byte file, far more than `small`
    // takes.
    EXPECT_EQ(total(walk(dir / "tree")), allocatedBytesOf(dir / "tree" / "small"));
}

TEST_F(DescriptorFolderWalkerTest, ReportsHardLinksForTheCallerToCountOnce) {
    fs::create_directory(dir / "tree");
    writeBytes(dir / "tree" / "shared", 30000);
    fs::create_hard_link(dir / "tree" / "shared", dir / "tree" / "again");
    writeBytes(dir / "tree" / "single", 100);

    const auto usage = walk(dir / "tree");
    // Both names are reported, each with the file's full size. Leaving out the repeat is up to the
    // caller, who may be adding up several folders that share the file.
    ASSERT_EQ(usage.linkedFiles.size(), 2u);
    EXPECT_EQ(usage.linkedFiles[0], usage.linkedFiles[1]);
    EXPECT_EQ(usage.linkedFiles[0].allocatedBytes, allocatedBytesOf(dir / "tree" / "shared"));
    // Only `single` lands in this sum; the two names of `shared` stay out of it, or they would be
    // counted here and in the list.
    EXPECT_EQ(usage.singlyLinkedBytes, allocatedBytesOf(dir / "tree" / "single"));
    EXPECT_EQ(total(usage), referenceBytes(dir / "tree"));
}

TEST_F(DescriptorFolderWalkerTest, CountsASparseFileByWhatItHolds) {
    const auto path = dir / "sparse";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    // Stretches the file to 64 MiB without writing, so just the one byte written before needs
    // storage.
    ASSERT_EQ(::ftruncate(fd, 64 * 1024 * 1024), 0);
    ::close(fd);

    const auto allocated = allocatedBytesOf(path);
    ASSERT_LT(allocated, 64 * 1024 * 1024) << "the file system here keeps no holes";
    EXPECT_EQ(total(walk(path)), allocated);
    // Walking the folder gives the same figure as the file alone, so the blocks of the folder
    // itself are not part of the usage.
    EXPECT_EQ(total(walk(dir.path())), allocated);
}

TEST_F(DescriptorFolderWalkerTest, PassesOverUnreadableFoldersAndCountsEachOnce) {
    fs::create_directory(dir / "tree");
    writeBytes(dir / "tree" / "readable", 9000);
    fs::create_directory(dir / "tree" / "closed");
    writeBytes(dir / "tree" / "closed" / "hidden", 50000);
    fs::create_directory(dir / "tree" / "listOnly");
    writeBytes(dir / "tree" / "listOnly" / "a", 50000);
    writeBytes(dir / "tree" / "listOnly" / "b", 50000);
    // Without any permission the folder cannot even be opened.
    fs::permissions(dir / "tree" / "closed", fs::perms::none);
    // Read without execute lets the names be listed but not the files behind them examined. The
    // folder holds two such files and still counts once, which makes 2 with `closed`.
    fs::permissions(dir / "tree" / "listOnly", fs::perms::owner_read);

    FolderUsage inside;
    FolderUsage ofClosedRoot;
    // A process with the privilege to override permissions would read both folders anyway, so the
    // walks run without it.
    withoutPermissionOverride([&] {
        inside = walk(dir / "tree");
        ofClosedRoot = walk(dir / "tree" / "closed");
    });
    // Given back before the checks, so that the temporary folder can be removed whatever they
    // find.
    fs::permissions(dir / "tree" / "closed", fs::perms::owner_all);
    fs::permissions(dir / "tree" / "listOnly", fs::perms::owner_all);

    EXPECT_EQ(total(inside), allocatedBytesOf(dir / "tree" / "readable"));
    EXPECT_EQ(inside.unreadableFolders, 2);
    EXPECT_FALSE(inside.cancelled);
    EXPECT_EQ(total(ofClosedRoot), 0);
    // An unreadable root is counted like an unreadable folder inside, unlike a missing root, which
    // counts as none.
    EXPECT_EQ(ofClosedRoot.unreadableFolders, 1);
}

TEST_F(DescriptorFolderWalkerTest, StaysOnTheFileSystemOfTheRoot) {
    // The mount is made in a child of its own, in a mount namespace of its
    // own, so nothing outside the test ever sees it.
    fs::create_directory(dir / "tree");
    writeBytes(dir / "tree" / "here", 6000);
    fs::create_directory(dir / "tree" / "mounted");
    const auto here = allocatedBytesOf(dir / "tree" / "here");

    int results[2];
    // The child's figures come back through this pipe, since a forked process shares no variables
    // with its parent.
    ASSERT_EQ(::pipe(results), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(results[0]);
        // The first form needs privilege. The second also makes a user namespace, in which an
        // ordinary user may mount if the system allows it. Exit code 2 stands for a setup that is
        // not to be had here, and becomes a skip. _exit is used so that the child runs no
        // destructors, such as the one of the parent's temporary folder.
        if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            ::_exit(2);
        }
        // Mounts may be shared between namespaces, so the whole tree is made private first;
        // otherwise the new tmpfs could spread back outside.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tavrin-test", (dir / "tree" / "mounted").c_str(), "tmpfs", 0, "size=4m") != 0) {
            ::_exit(2);
        }
        const int fd =
            ::open((dir / "tree" / "mounted" / "there").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        const std::string data(20000, 'y');
        if (fd < 0 || ::write(fd, data.data(), data.size()) != static_cast<ssize_t>(data.size())) {
            ::_exit(2);
        }
        ::close(fd);
        // The same mount measured twice: first as part of the tree, where it must be left out,
        // then as a root of its own, where it must count.
        const std::int64_t figures[] = {total(DescriptorFolderWalker().usage(dir / "tree", {})),
                                        total(DescriptorFolderWalker().usage(dir / "tree" / "mounted", {}))};
        const bool written =
            ::write(results[1], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::_exit(written ? 0 : 3);
    }
    ::close(results[1]);
    std::int64_t figures[2] = {-1, -1};
    // The parent has just closed its own writing end, so if the child leaves without writing, this
    // read returns 0. With that end still open it would wait forever.
    const auto read = ::read(results[0], figures, sizeof figures);
    ::close(results[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) {
        GTEST_SKIP() << "no mount namespace to be had here";
    }
    // Code 3 means that the figures could not be written, which is a failure and not a reason to
    // skip.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(read, static_cast<ssize_t>(sizeof figures));
    EXPECT_EQ(figures[0], here) << "the file system mounted inside is left out";
    EXPECT_GT(figures[1], 0) << "measured from its own root, the mount counts";
}

TEST_F(DescriptorFolderWalkerTest, FolderOfManyEntriesTakesSeveralListings) {
    // Long names, so that the folder takes three fills of the listing buffer.
    fs::create_directory(dir / "many");
    const std::string stem(40, 'n');
    // Names run from 41 to 44 characters. Every hundredth file holds a byte, so 80 data files lie
    // spread through the folder and a lost listing is likely to lose some of them, while the other
    // 7920 stay empty and cheap to make.
    for (int i = 0; i < 8000; ++i) {
        const auto path = dir / "many" / (stem + std::to_string(i));
        if (i % 100 == 0) {
            writeBytes(path, 1);
        } else {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }
    const auto usage = walk(dir / "many");
    EXPECT_EQ(total(usage), referenceBytes(dir / "many"));
    EXPECT_GT(total(usage), 0);
}

TEST_F(DescriptorFolderWalkerTest, DeepTreesPastTheOpenFolderLimitAreWalkedWhole) {
    // Each level holds a file and a side folder, so the walk climbs back
    // through reopened folders and goes down again.
    auto level = dir / "deep";
    fs::create_directory(level);
    // The size grows by 5000 bytes a level, so the file at depth 3 has 15100. A level that was
    // missed or visited twice would change the sum.
    for (int depth = 0; depth < 40; ++depth) {
        writeBytes(level / "f", 100 + static_cast<std::size_t>(depth) * 5000);
        fs::create_directory(level / "side");
        writeBytes(level / "side" / "s", 3000);
        level /= "d";
        fs::create_directory(level);
    }
    const auto expected = referenceBytes(dir / "deep");
    // With a limit of 1 a folder cannot stay open while its child is read; 64 is more than the
    // depth of the tree, so nothing has to be closed for lack of room.
    for (const std::size_t limit : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        const auto usage = DescriptorFolderWalker(limit).usage(dir / "deep", {});
        EXPECT_EQ(total(usage), expected) << "open folders at most " << limit;
        // A folder that could not be reopened on the way back up would show here.
        EXPECT_EQ(usage.unreadableFolders, 0) << "open folders at most " << limit;
    }
}

TEST_F(DescriptorFolderWalkerTest, ThreadsGiveExactlyTheAnswerOfOneThread) {
    // Links across subtrees, an unreadable folder, trees of uneven size and
    // loose files at the root: every figure and the order of the linked
    // files must come out as one thread finds them.
    const auto root = dir / "root";
    fs::create_directory(root);
    writeBytes(root / "loose", 7000);
    for (int t = 0; t < 12; ++t) {
        auto folder = root / ("t" + std::to_string(t));
        fs::create_directory(folder);
        // Subtree t has t % 4 + 1 levels of t + 2 files each. For t = 7 that is 4 levels of 9
        // files, from 8000 to 16000 bytes, so threads get shares of very different weight.
        for (int depth = 0; depth <= t % 4; ++depth) {
            for (int f = 0; f < t + 2; ++f) {
                writeBytes(folder / ("f" + std::to_string(f)), static_cast<std::size_t>(1000 * (t + f + 1)));
            }
            folder /= "d";
            fs::create_directory(folder);
        }
        writeBytes(folder / "end", 100);
        // Gives `loose` a name in each of the 12 subtrees besides its own, so whichever thread
        // gets there first must not change the result.
        fs::create_hard_link(root / "loose", folder / "linkToLoose");
        // Ties each subtree to the one before it, whose f0 already exists because the subtrees are
        // made in order.
        if (t > 0) {
            fs::create_hard_link(root / ("t" + std::to_string(t - 1)) / "f0", folder / "linkToPrevious");
        }
    }
    fs::create_directory(root / "t5" / "closed");
    writeBytes(root / "t5" / "closed" / "x", 1000);
    fs::permissions(root / "t5" / "closed", fs::perms::none);

    std::vector<FolderUsage> answers;
    withoutPermissionOverride([&] {
        // One thread comes first and sets the reference for the others; 32 is more than there are
        // subtrees to share out.
        for (const std::size_t threads : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{32}}) {
            answers.push_back(DescriptorFolderWalker(DescriptorFolderWalker::kDefaultMaxOpenFolders, threads)
                                  .usage(root, {}));
        }
    });
    fs::permissions(root / "t5" / "closed", fs::perms::owner_all);

    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].unreadableFolders, 1);
    EXPECT_FALSE(answers[0].linkedFiles.empty());
    for (std::size_t i = 1; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i].singlyLinkedBytes, answers[0].singlyLinkedBytes) << i;
        // Comparing the vectors checks the order of the entries as well as their contents.
        EXPECT_EQ(answers[i].linkedFiles, answers[0].linkedFiles) << i;
        EXPECT_EQ(answers[i].unreadableFolders, answers[0].unreadableFolders) << i;
        EXPECT_FALSE(answers[i].cancelled) << i;
    }
}

TEST_F(DescriptorFolderWalkerTest, AStopRequestEndsTheWalkWithWhatItHasSoFar) {
    fs::create_directory(dir / "tree");
    for (int i = 0; i < 50; ++i) {
        writeBytes(dir / "tree" / ("f" + std::to_string(i)), 4096);
    }
    // All 50 files are written alike, so one file's allocation is the unit in which the partial
    // sum below is counted.
    const auto fileBytes = allocatedBytesOf(dir / "tree" / "f0");
    ASSERT_GT(fileBytes, 0);

    std::stop_source stopped;
    stopped.request_stop();
    const auto before = walk(dir / "tree", stopped.get_token());
    EXPECT_TRUE(before.cancelled);
    // A stop asked for beforehand leaves no file counted, yet the result is still returned, marked
    // as cancelled.
    EXPECT_EQ(total(before), 0);
    EXPECT_EQ(total(walk(dir / "tree" / "f0", stopped.get_token())), fileBytes)
        << "a single file is measured whole";

    // The root's own statx is the first call: the stop lands as the ninth
    // file is read, and the walk sees it before the tenth.
    std::stop_source midway;
    statxStopSource = &midway;
    // Call 1 is the root and calls 2 to 10 are nine files, hence the nine file sizes expected
    // below.
    statxCallsUntilStop = 10;
    const auto partial = walk(dir / "tree", midway.get_token());
    // Cleared before the checks, because `midway` is a local and the statx above serves every
    // later test in this program.
    statxStopSource = nullptr;
    EXPECT_TRUE(partial.cancelled);
    EXPECT_EQ(total(partial), 9 * fileBytes);
}

// A file of `length` bytes as written that takes no blocks: the large-file
// search goes by the length alone.
void makeSparse(const fs::path& path, off_t length) {
    // Creates the parent folders too, so callers can name deep paths directly. A failed ASSERT in
    // here returns from this helper alone and does not end the calling test.
    fs::create_directories(path.parent_path());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(::ftruncate(fd, length), 0);
    ::close(fd);
}

TEST_F(DescriptorFolderWalkerTest, LargeFilesAreThoseInPlainSightAtTheirLength) {
    // The minimum is inclusive: `exact` has this length and is found, `short` is one byte under it
    // and is not.
    constexpr off_t kMinimum = 1024 * 1024;
    const auto root = dir / "root";
    makeSparse(root / "exact", kMinimum);
    makeSparse(root / "short", kMinimum - 1);
    makeSparse(root / "deep/er/huge", 64 * kMinimum);
    makeSparse(root / ".hidden", 2 * kMinimum);
    makeSparse(root / ".config/inside", 2 * kMinimum);
    // The folder's suffix marks it as a bundle in upper or lower case, so neither payload is
    // reported, though both are twice the minimum.
    makeSparse(root / "Tool.app/Contents/payload", 2 * kMinimum);
    makeSparse(root / "Other.APP/payload", 2 * kMinimum);
    makeSparse(root / "kept/out/big", 2 * kMinimum);
    makeSparse(dir / "outside/big", 2 * kMinimum);
    fs::create_directory_symlink(dir / "outside", root / "toOutside");
    fs::create_symlink(dir / "outside" / "big", root / "toBig");

    LargeFileSearch search;
    search.minimumSize = kMinimum;
    std::vector<fs::path> asked;
    // Noting each question shows which folders the walker leaves to the caller. Answering true for
    // kept/out hides the large file in it.
    search.skipsFolder = [&](const fs::path& folder) {
        asked.push_back(folder);
        return folder == root / "kept/out";
    };
    // One thread, because the callback appends to `asked` without a lock.
    auto found = DescriptorFolderWalker(DescriptorFolderWalker::kDefaultMaxOpenFolders, 1)
                     .largeFiles(root, search, {});
    // Folders list their entries in no set order, so both vectors are sorted before they are
    // compared.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    EXPECT_EQ(found,
              (std::vector<LargeFile>{{root / "deep/er/huge", 64 * kMinimum}, {root / "exact", kMinimum}}));
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked,
              (std::vector<fs::path>{root / "deep", root / "deep/er", root / "kept", root / "kept/out"}))
        << "hidden folders and bundles are left out before anyone is asked";

    // Written with a trailing separator, the root still gives clean paths.
    search.skipsFolder = {};
    const auto again = walker.largeFiles(root.string() + "/", search, {});
    // With no callback set nothing is skipped by request, so kept/out/big joins the two files
    // found before.
    EXPECT_EQ(again.size(), 3u);
    for (const auto& file : again) {
        EXPECT_EQ(file.path.lexically_normal(), file.path) << file.path;
    }
    // `outside` holds a file over the minimum, so an empty answer shows that the link was not
    // followed.
    EXPECT_TRUE(walker.largeFiles(root / "toOutside", search, {}).empty()) << "a link as the root";
    EXPECT_TRUE(walker.largeFiles(root / "exact", search, {}).empty()) << "a file as the root";
    EXPECT_TRUE(walker.largeFiles(dir / "missing", search, {}).empty());
}

TEST_F(DescriptorFolderWalkerTest, LargeFilesComeInTheOrderOfOneThreadAndStopWhenAsked) {
    const auto root = dir / "root";
    makeSparse(root / "loose", 4096);
    for (int t = 0; t < 9; ++t) {
        auto folder = root / ("t" + std::to_string(t));
        // Subtree t has t % 3 + 1 files, one a level. Their lengths are multiples of 4096, so all
        // of them reach the minimum set below.
        for (int depth = 0; depth <= t % 3; ++depth) {
            makeSparse(folder / ("f" + std::to_string(depth)), 4096 * (t + 1));
            folder /= "d";
        }
    }
    LargeFileSearch search;
    search.minimumSize = 4096;
    std::vector<std::vector<LargeFile>> answers;
    for (const std::size_t threads : {std::size_t{1}, std::size_t{4}, std::size_t{32}}) {
        answers.push_back(DescriptorFolderWalker(DescriptorFolderWalker::kDefaultMaxOpenFolders, threads)
                              .largeFiles(root, search, {}));
    }
    // Nine subtrees hold three rounds of 1 + 2 + 3 files, which is 18, and `loose` makes 19.
    EXPECT_EQ(answers[0].size(), 19u);
    // Unsorted on purpose: more threads have to keep the order that a single one gives.
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(answers[2], answers[0]);

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(walker.largeFiles(root, search, stopped.get_token()).empty());
}

} // namespace
