/*
 * Checks which artwork addresses turn into local paths, which files are read and encoded as
 * Base64, and how the chosen player's bus name is stored, read back and forgotten. Several tests
 * run through a table and name the failing entry in their message. The artwork tests work in a
 * TempDir, while two of the player file tests use the XDG_RUNTIME_DIR of the running process,
 * which must be set before they start.
 */
#include "Platform/Base64.h"
#include "Platform/Linux/Mpris/LocalArtwork.h"
#include "Platform/Linux/Mpris/SelectedPlayerFile.h"
#include "Support/FoundationFixtures.h"
#include "Support/UnwrittenFifo.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::mpris;

namespace {

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller's next line. An existing file is replaced.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(LocalArtworkTest, OnlyLocalFileAddressesNamePaths) {
    struct Case {
        const char* url;
        std::optional<std::string> path;
    };
    // The host must be empty or exactly localhost, hence the localhostx entry, and the scheme is
    // matched in either case. %E2%99%AB decodes to the three UTF-8 bytes of one character; a
    // decoded zero byte, a cut-off escape or one that is not hexadecimal refuses the whole
    // address.
    const Case cases[] = {
        {"file:///home/u/cover.png", "/home/u/cover.png"},
        {"FILE:///a.jpg", "/a.jpg"},
        {"file://localhost/a.jpg", "/a.jpg"},
        {"file:/a.jpg", "/a.jpg"},
        {"file:///tmp/My%20Cover%E2%99%AB.png", "/tmp/My Cover\xE2\x99\xAB.png"},
        {"file:///a.png?size=1#x", "/a.png"},
        {"file://otherhost/a.jpg", std::nullopt},
        {"file://localhostx/a.jpg", std::nullopt},
        {"file:relative.jpg", std::nullopt},
        {"file:///a%00.png", std::nullopt},
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"https://i.scdn.co/image/ab67", std::nullopt},
        {"http://localhost/a.jpg", std::nullopt},
        {"/plain/path.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localArtworkPath(c.url), c.path) << c.url;
    }
}

TEST(LocalArtworkTest, ReadsSmallRegularFilesOnly) {
    tavrin::testing::TempDir dir;
    writeBytes(dir / "cover.png", "PNGDATA");
    // With the cap of 64 used below, this file and the next sit on both sides of it: 64 bytes are
    // read, 65 are refused.
    writeBytes(dir / "limit.png", std::string(64, 'x'));
    writeBytes(dir / "big.png", std::string(65, 'x'));
    writeBytes(dir / "empty.png", "");
    tavrin::testing::UnwrittenFifo fifo(dir / "fifo.png");
    ASSERT_TRUE(fifo.created());
    std::filesystem::create_directory(dir / "folder.png");
    std::filesystem::create_symlink(dir / "cover.png", dir / "link.png");

    struct Case {
        const char* name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"cover.png", platform::base64Encode(std::vector<std::uint8_t>{'P', 'N', 'G', 'D', 'A', 'T', 'A'})},
        {"link.png", platform::base64Encode(std::vector<std::uint8_t>{'P', 'N', 'G', 'D', 'A', 'T', 'A'})},
        {"limit.png", platform::base64Encode(std::vector<std::uint8_t>(64, 'x'))},
        {"big.png", std::nullopt},
        {"empty.png", std::nullopt},
        {"fifo.png", std::nullopt},
        {"folder.png", std::nullopt},
        {"missing.png", std::nullopt},
    };
    for (const auto& c : cases) {
        std::optional<std::string> read;
        // A FIFO with no writer would hold a blocking open forever.
        EXPECT_TRUE(fifo.returnsUnwritten([&] { read = readLocalArtwork((dir / c.name).string(), 64); }))
            << c.name;
        EXPECT_EQ(read, c.expected) << c.name;
    }
    // Files of the kernel's: regular in name, sized 0 or a page, made as
    // they are read; and devices.
    for (const char* path :
         {"/proc/self/environ", "/proc/self/status", "/sys/kernel/uevent_seqnum", "/dev/null", "/dev/zero"}) {
        // The cap of 1 << 20 (1048576 bytes) is far above what /proc/self/status holds, so size is
        // not why that one is refused.
        EXPECT_EQ(readLocalArtwork(path, 1 << 20), std::nullopt) << path;
    }
}

TEST(LocalArtworkTest, TheDefaultCapIsFiveMebibytes) {
    tavrin::testing::TempDir dir;
    // Both sizes follow kMaxArtworkBytes, so the edge is tested wherever the constant puts it:
    // exactly that many bytes are read, one more is refused.
    writeBytes(dir / "at.jpg", std::string(kMaxArtworkBytes, 'x'));
    writeBytes(dir / "over.jpg", std::string(kMaxArtworkBytes + 1, 'x'));
    EXPECT_TRUE(readLocalArtwork((dir / "at.jpg").string()).has_value());
    EXPECT_FALSE(readLocalArtwork((dir / "over.jpg").string()).has_value());
}

TEST(LocalArtworkTest, TheReaderRereadsOnlyAChangedFile) {
    tavrin::testing::TempDir dir;
    const auto path = dir / "cover.png";
    const std::string url = "file://" + path.string();
    writeBytes(path, "one");
    ArtworkReader reader;
    const auto first = reader.artwork(url);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(reader.artwork(url), first);
    // The same address, new contents (players reuse one temporary file).
    writeBytes(path, "second");
    // The new text has 6 bytes against 3, so the change shows in the size even if both writes
    // carry the same file time.
    EXPECT_EQ(reader.artwork(url),
              platform::base64Encode(std::vector<std::uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
    // No address, or one that is not local, gives nothing instead of the last picture.
    EXPECT_EQ(reader.artwork(std::nullopt), std::nullopt);
    EXPECT_EQ(reader.artwork("https://example.com/a.png"), std::nullopt);
}

TEST(SelectedPlayerFileTest, LivesPrivatelyUnderTheRuntimeFolder) {
    const auto file = selectedPlayerFile();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(*file, std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tavrin" / "mpris-player");
    ASSERT_TRUE(rememberSelectedPlayer(*file, std::string("org.mpris.MediaPlayer2.vlc")));
    EXPECT_EQ(rememberedPlayer(*file), "org.mpris.MediaPlayer2.vlc");
    struct stat st {};
    ASSERT_EQ(::stat(file->c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds. 0600 lets the owner alone read
    // and write; the folder's 0700 adds the right to enter it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file->parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(rememberSelectedPlayer(*file, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(*file));
    EXPECT_EQ(rememberedPlayer(*file), std::nullopt);
}

TEST(SelectedPlayerFileTest, AFolderOpenToOthersIsNarrowed) {
    tavrin::testing::TempDir dir;
    std::filesystem::create_directory(dir / "tavrin");
    // Set in a second step, since create_directory is subject to the umask and might not give
    // 0777.
    std::filesystem::permissions(dir / "tavrin", std::filesystem::perms::all);
    ASSERT_TRUE(
        rememberSelectedPlayer(dir / "tavrin" / "mpris-player", std::string("org.mpris.MediaPlayer2.a")));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "tavrin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(SelectedPlayerFileTest, OnlyPlayerNamesAreTakenFromTheFile) {
    tavrin::testing::TempDir dir;
    const auto file = dir / "mpris-player";
    struct Case {
        std::string content;
        std::optional<std::string> expected;
    };
    // A trailing line feed is dropped from the name. The prefix has 23 characters, so the long
    // entry has 323, above the 255 that D-Bus allows a bus name.
    const Case cases[] = {
        {"org.mpris.MediaPlayer2.spotify\n", "org.mpris.MediaPlayer2.spotify"},
        {"org.mpris.MediaPlayer2.firefox.instance_1_84", "org.mpris.MediaPlayer2.firefox.instance_1_84"},
        {"org.mpris.MediaPlayer2.", std::nullopt},
        {"org.mpris.MediaPlayer2.a b", std::nullopt},
        {"org.mpris.MediaPlayer2..x", std::nullopt},
        {"org.freedesktop.DBus", std::nullopt},
        {"org.mpris.MediaPlayer2." + std::string(300, 'a'), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        writeBytes(file, c.content);
        EXPECT_EQ(rememberedPlayer(file), c.expected) << c.content;
    }
}

TEST(SelectedPlayerFileTest, NoRuntimeFolderNoFile) {
    // Copied into a string, since the pointer from getenv may not outlive the changes below. The
    // checks are EXPECT, which go on after a failure, so the last line still puts the variable
    // back for other tests.
    const std::string saved = std::getenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(selectedPlayerFile(), std::nullopt);
    ::setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_EQ(selectedPlayerFile(), std::nullopt);
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

} // namespace
