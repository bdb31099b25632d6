#include "Platform/Files.h"
#include "Platform/StoredJSON.h"
#include "Support/FoundationFixtures.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace platform::files;

namespace {

TEST(Files, AtomicWriteReplacesContentOwnerOnlyAndLeavesNoTemporaries) {
    tavrin::testing::TempDir dir;
    const auto file = dir / "x.json";
    ASSERT_TRUE(writeFileAtomically(file, "one"));
    ASSERT_TRUE(writeFileAtomically(file, "two"));
    EXPECT_EQ(*readFile(file), "two");
    EXPECT_EQ(permissionsOf(file), 0600u);
    // One entry after two writes shows that neither left a second name in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "x.json", "z"));
}

TEST(Files, ReadsTellMissingFromUnreadableAndRespectTheLimit) {
    tavrin::testing::TempDir dir;
    EXPECT_EQ(readFile(dir / "nope").error().kind, ReadFailure::NotFound);
    fs::create_directory(dir / "folder");
    EXPECT_EQ(readFile(dir / "folder").error().kind, ReadFailure::Folder);
    EXPECT_EQ(readFile("/dev/null").error().kind, ReadFailure::NotRegularFile);
    // The link is made before its target exists; its relative text is looked up from the link's
    // own folder, so it works once "big" is written below.
    fs::create_symlink("big", dir / "link");
    std::ofstream(dir / "big") << std::string(100, 'x');
    // The limit is inclusive and never shortens the result: 100 bytes fail against 10 but pass
    // against 100.
    EXPECT_EQ(readFile(dir / "big", 10).error().kind, ReadFailure::TooLarge);
    EXPECT_EQ(readFile(dir / "big", 100)->size(), 100u);
    EXPECT_EQ(readFile(dir / "link", 100)->size(), 100u);
}

TEST(Files, AReadOfAFifoReturnsAtOnceWithoutAWriter) {
    tavrin::testing::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A blocking open would wait for a writer forever; the child is killed if so.
    EXPECT_EXIT(
        {
            ::alarm(5);
            const auto read = readFile(dir / "pipe");
            std::_Exit(!read && read.error().kind == ReadFailure::NotRegularFile ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Files, WriteTargetFollowsAChainOfLinksToItsEnd) {
    tavrin::testing::TempDir dir;
    fs::create_directory(dir / "sub");
    // A relative link counts from the folder holding it: first leads to sub/second, which leads to
    // the absolute end.json. That last file doesn't exist, and the answer is still a success.
    fs::create_symlink("sub/second", dir / "first");
    fs::create_symlink(dir / "end.json", dir / "sub" / "second");
    EXPECT_EQ(*writeTarget(dir / "first"), dir / "end.json");
    EXPECT_EQ(*writeTarget(dir / "plain.json"), dir / "plain.json");
    fs::create_symlink("loop", dir / "loop");
    EXPECT_EQ(writeTarget(dir / "loop").error().code, ELOOP);
}

TEST(Files, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        const char* name;
        std::string text;
        bool within;
    };
    const std::vector<Case> cases = {
        {"flat", R"({"a":[1,2],"b":{"c":3}})", true},
        {"at the bound", std::string(4, '[') + std::string(4, ']'), true},
        {"one past", std::string(5, '{') + std::string(5, '}'), false},
        {"closed and reopened", "[[[[]]]][[[[]]]]", true},
        {"brackets in a string", R"(["[[[[[[[[", "{{{{{{"])", true},
        {"escaped quote keeps the string open", R"(["\"[[[[[["])", true},
        {"escaped backslash ends it", R"(["\\", [[[[[]]]]]])", false},
    };
    // The bound is 4 for each row. Depth is what counts, not the number of brackets:
    // "[[[[]]]][[[[]]]]" opens eight but peaks at 4. In the last row the escaped backslash lets
    // the quote close the string, so the brackets after it count and reach 6.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::jsonNestingWithin(c.text, 4), c.within) << c.name;
    }
}

TEST(Files, PrivateDirectoryRefusesLinksAndFilesUnderItsName) {
    tavrin::testing::TempDir dir;
    tavrin::testing::TempDir target;
    auto made = makePrivateDirectory(dir.path(), "fresh");
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, dir / "fresh");
    EXPECT_EQ(permissionsOf(*made), 0700u);
    // A folder that already qualifies is reused under its plain name.
    EXPECT_EQ(makePrivateDirectory(dir.path(), "fresh"), made);

    fs::create_directory_symlink(target.path(), dir / "linked");
    std::ofstream(dir / "file") << "x";
    // A taken name is no failure: the folder is made beside it, as "linked-" or "file-" plus a
    // suffix.
    for (const char* name : {"linked", "file"}) {
        auto other = makePrivateDirectory(dir.path(), name);
        ASSERT_TRUE(other) << name;
        EXPECT_NE(*other, dir / name);
        EXPECT_TRUE(other->filename().string().starts_with(std::string(name) + "-"));
        EXPECT_TRUE(isPrivateDirectoryCandidate(*other));
        EXPECT_EQ(permissionsOf(*other), 0700u);
    }
}

} // namespace

namespace {

TEST(Files, PrivateDirectoryRefusesAFolderOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand a folder to another user";
    }
    tavrin::testing::TempDir dir;
    fs::create_directory(dir / "taken");
    // The folder is now a real directory of the right name, so only its owner can rule it out.
    ASSERT_EQ(::chown((dir / "taken").c_str(), 65534, 65534), 0);
    auto made = makePrivateDirectory(dir.path(), "taken");
    ASSERT_TRUE(made);
    EXPECT_NE(*made, dir / "taken");
    EXPECT_TRUE(isPrivateDirectoryCandidate(*made));
}

} // namespace
