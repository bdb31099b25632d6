/*
 * Exercises clipboard images in three stages: judging whether a PNG carries personal metadata,
 * turning input into stored bytes with a hash and thumbnail, and keeping the resulting files in a
 * private folder. Small builders assemble PNG and EXIF bytes in memory, so a case can place or
 * damage one exact piece. The preparation tests run against a fake codec whose output size per
 * pixel is adjustable and whose decodes are counted. The file tests work on real folders, links
 * and a killed child process, and hand the store plain filler bytes, since writing does not need a
 * decodable image.
 */
#include "Features/Clipboard/Services/ClipboardImageStore.h"
#include "Platform/Files.h"
#include "Platform/Sha256.h"
#include "Platform/Testing/FakeImageCodec.h"
#include "Support/FoundationFixtures.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using tavrin::testing::namesIn;
using tavrin::testing::TempDir;

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG numbers are big-endian, so the highest byte goes first: the shifts are 24, 16, 8 and 0, and
// 0x01020304 is appended as 01 02 03 04.
void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * i)));
    }
}

// Appends length, type, body and a zero checksum. The length counts the body alone, so a chunk
// takes 12 bytes more than its body; the fixed offsets used by the damaged cases below rest on
// that.
void chunk(Bytes& png, std::string_view type, const Bytes& body) {
    put32(png, static_cast<std::uint32_t>(body.size()));
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), body.begin(), body.end());
    put32(png, 0);
}

Bytes text(std::string_view s) {
    return {s.begin(), s.end()};
}

// A PNG's chunk structure (checksums left zero: only its chunks are read)
// with `extra` chunks between its header and its data.
Bytes pngWith(const std::vector<std::pair<std::string, Bytes>>& extra, int width = 4, int height = 3) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace at 0. With the two
    // 4-byte sizes this makes the 13-byte header body that PNG requires.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    for (const auto& [type, body] : extra) {
        chunk(png, type, body);
    }
    chunk(png, "IDAT", {7, 0, 0, 0});
    chunk(png, "IEND", {});
    return png;
}

// A little-endian TIFF structure: the first directory's entries, and when
// `exifTags` is given an EXIF directory holding them.
Bytes exif(const std::vector<std::uint16_t>& firstTags,
           std::optional<std::vector<std::uint16_t>> exifTags = {}) {
    // Little-endian mark, the number 42, and 8 as the offset of the first directory, which
    // therefore has to follow this 8-byte header directly.
    Bytes out = {'I', 'I', 42, 0, 8, 0, 0, 0};
    auto put16le = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32le = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    };
    auto tags = firstTags;
    // The pointer tag is added before the offset is computed, because its own 12-byte entry shifts
    // the place where the EXIF directory starts.
    if (exifTags) {
        tags.push_back(0x8769);
    }
    // Header, 2-byte entry count, 12 bytes an entry, and the 4-byte link to a next directory. One
    // first tag plus the pointer gives 8 + 2 + 24 + 4 = 38, exactly where the second directory is
    // appended.
    const auto exifOffset = static_cast<std::uint32_t>(8 + 2 + tags.size() * 12 + 4);
    put16le(static_cast<std::uint16_t>(tags.size()));
    for (const auto tag : tags) {
        put16le(tag);
        // Each entry is a tag, type 4 (a 32-bit number), a count of 1 and the value. Such a value
        // fits inside the entry, so no data area is needed and the size formula above holds.
        put16le(4);
        put32le(1);
        put32le(tag == 0x8769 ? exifOffset : 1);
    }
    put32le(0);
    if (exifTags) {
        put16le(static_cast<std::uint16_t>(exifTags->size()));
        for (const auto tag : *exifTags) {
            put16le(tag);
            put16le(4);
            put32le(1);
            put32le(1);
        }
        put32le(0);
    }
    return out;
}

TEST(ClipboardImageStoreMetadata, TellsPersonalChunksFromHarmlessOnes) {
    // A text chunk body is the keyword, a zero byte and the rest. Passing the rest as a view with
    // an explicit length lets it begin with a zero byte, which a plain literal would be cut at.
    auto keyword = [](std::string_view key, std::string_view rest = "value") {
        Bytes body(key.begin(), key.end());
        body.push_back(0);
        body.insert(body.end(), rest.begin(), rest.end());
        return body;
    };
    struct Case {
        const char* name;
        Bytes png;
        bool personal;
    };
    const std::vector<Case> cases = {
        {"no metadata", pngWith({}), false},
        {"gamma and a harmless text", pngWith({{"gAMA", {0, 0, 0xb1, 0x8f}}, {"tEXt", keyword("Source")}}),
         false},
        {"author", pngWith({{"tEXt", keyword("Author")}}), true},
        {"compressed software", pngWith({{"zTXt", keyword("Software", std::string_view("\0x", 2))}}), true},
        {"international creation time", pngWith({{"iTXt", keyword("Creation Time")}}), true},
        {"comment after the data",
         [&] {
             auto png = pngWith({});
             Bytes tail;
             chunk(tail, "tEXt", keyword("Comment"));
             // The closing IEND chunk has no body and takes 12 bytes, so inserting 12 before the
             // end puts the text after the image data. A scan that stopped at IDAT would miss it.
             png.insert(png.end() - 12, tail.begin(), tail.end());
             return png;
         }(),
         true},
        {"raw EXIF profile", pngWith({{"zTXt", keyword("Raw profile type exif")}}), true},
        {"XMP", pngWith({{"iTXt", keyword("XML:com.adobe.xmp")}}), true},
        {"EXIF of pixel size and colour space",
         pngWith({{"eXIf", exif({0x0112}, {{0xA001, 0xA002, 0xA003}})}}), false},
        {"EXIF user comment", pngWith({{"eXIf", exif({}, {{0xA002, 0x9286}})}}), true},
        {"camera make", pngWith({{"eXIf", exif({0x010F})}}), true},
        {"GPS block", pngWith({{"eXIf", exif({0x8825})}}), true},
        {"damaged EXIF", pngWith({{"eXIf", text("II*\0garbage")}}), true},
        {"cut short",
         [] {
             auto png = pngWith({});
             // Drops the whole IEND chunk. What remains consists of complete chunks, yet a file
             // without its end counts as personal, because nothing proves that all its metadata
             // was seen.
             png.resize(png.size() - 12);
             return png;
         }(),
         true},
        {"chunk longer than the file",
         [] {
             auto png = pngWith({});
             // Offset 33 is 8 signature bytes plus the 25 of the header chunk, so this is the top
             // byte of the IDAT length. The length turns from 4 into 0x7f000004, far past the end
             // of the data.
             png[33] = 0x7f;
             return png;
         }(),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipboardImageStore::hasPersonalMetadata(c.png), c.personal) << c.name;
    }
}

// Each test gets its own codec, so a changed bytes-per-pixel setting or decode count never carries
// over to another test.
class ClipboardImageStorePrepare : public ::testing::Test {
protected:
    platform::testing::FakeImageCodec codec;
    static constexpr std::int64_t kBudget = 10'485'760;
};

TEST_F(ClipboardImageStorePrepare, KeepsACleanPngAsItCameAndHashesThoseBytes) {
    // The explicit length 8 keeps the zero byte inside the string: 6 letters, the separator and
    // one letter of text. Without it the string would end at the keyword.
    const auto png = pngWith({{"tEXt", text(std::string("Source\0x", 8))}}, 1000, 800);
    const auto prepared = ClipboardImageStore::prepare(codec, png, kBudget);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(prepared->png, png);
    EXPECT_EQ(prepared->hash, platform::Sha256::hexDigest(png));
    EXPECT_EQ(prepared->hash.size(), 64u);
    EXPECT_EQ(std::make_pair(prepared->pixelWidth, prepared->pixelHeight), std::make_pair(1000, 800));
    ASSERT_TRUE(codec.pixelSize(prepared->thumbnail));
    // The longer side becomes 240 and the shorter follows in proportion: 800 × 240 / 1000 = 192.
    EXPECT_EQ(*codec.pixelSize(prepared->thumbnail), (platform::PixelSize{240, 192}));
}

// Covers four reasons for storing new bytes: personal metadata, a side above 8192, another format
// and a recorded quarter turn. The turn is applied to the pixels, so 300 × 200 is stored as 200 ×
// 300. The hash must be that of the rewritten bytes, not of the input.
TEST_F(ClipboardImageStorePrepare, RewritesWhatIsNotACleanPngWithinTheSizeLimit) {
    struct Case {
        const char* name;
        Bytes input;
        platform::PixelSize stored;
    };
    const std::vector<Case> cases = {
        {"personal PNG", pngWith({{"tEXt", text(std::string("Author\0me", 9))}}, 100, 50), {100, 50}},
        {"one pixel too wide", pngWith({}, 8193, 100), {8192, 100}},
        {"other format", platform::testing::FakeImageCodec::fakeImage(300, 200, 9), {300, 200}},
        {"turned a quarter", platform::testing::FakeImageCodec::fakeImage(300, 200, 9, true), {200, 300}},
    };
    for (const auto& c : cases) {
        const auto prepared = ClipboardImageStore::prepare(codec, c.input, kBudget);
        ASSERT_TRUE(prepared) << c.name;
        EXPECT_NE(prepared->png, c.input) << c.name;
        // Since a truncated or malformed PNG also counts as personal, this shows that the
        // rewritten file has a complete chunk structure as well as no personal chunk.
        EXPECT_FALSE(ClipboardImageStore::hasPersonalMetadata(prepared->png)) << c.name;
        EXPECT_EQ((platform::PixelSize{prepared->pixelWidth, prepared->pixelHeight}), c.stored) << c.name;
        EXPECT_EQ(*codec.pixelSize(prepared->png), c.stored) << c.name;
        EXPECT_EQ(prepared->hash, platform::Sha256::hexDigest(prepared->png)) << c.name;
    }
    // The limit is inclusive: a width of exactly 8192 passes through byte for byte, while 8193
    // above was redrawn.
    const auto kept = ClipboardImageStore::prepare(codec, pngWith({}, 8192, 100), kBudget);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->png, pngWith({}, 8192, 100));
}

TEST_F(ClipboardImageStorePrepare, DownsizesForTheBudgetOnlyWhenThatCanHelp) {
    // Two bytes a pixel: 3000 × 2000 is 12 MB, 2560 × 1707 about 8.7 MB.
    codec.encodedBytesPerPixel = 2;
    const auto wide = platform::testing::FakeImageCodec::fakeImage(3000, 2000, 1);
    auto prepared = ClipboardImageStore::prepare(codec, wide, kBudget);
    ASSERT_TRUE(prepared);
    EXPECT_EQ((platform::PixelSize{prepared->pixelWidth, prepared->pixelHeight}),
              (platform::PixelSize{2560, 1707}));

    // Still above the budget after downsizing: refused.
    codec.encodedBytesPerPixel = 3;
    // 2560 × 1707 at 3 bytes a pixel is 13,109,760 bytes, still over the 10,485,760 allowed, so
    // the one downsizing step does not rescue it.
    EXPECT_FALSE(ClipboardImageStore::prepare(codec, wide, kBudget));

    // Within 2,560 pixels already: refused without a second rendering.
    codec.encodedBytesPerPixel = 4;
    codec.decodes = 0;
    // 2000 × 1500 at 4 bytes a pixel is 12,000,000 bytes, over the budget, but neither side
    // exceeds 2560, so shrinking has nothing to offer. The counter was reset just before, so it
    // shows the single decode of this call.
    EXPECT_FALSE(ClipboardImageStore::prepare(
        codec, platform::testing::FakeImageCodec::fakeImage(2000, 1500, 1), kBudget));
    EXPECT_EQ(codec.decodes.load(), 1);
}

TEST_F(ClipboardImageStorePrepare, RefusesEmptyOversizedUnreadableAndBombs) {
    EXPECT_FALSE(ClipboardImageStore::prepare(codec, {}, kBudget));
    EXPECT_FALSE(ClipboardImageStore::prepare(codec, text("not an image"), kBudget));
    EXPECT_FALSE(ClipboardImageStore::prepare(codec, pngWith({}, 0, 10), kBudget));

    Bytes huge = pngWith({}, 10, 10);
    // Zeros after the closing chunk bring the input to the exact limit without changing the image.
    // The budget is lifted to the largest value so that only the input limit can decide; one byte
    // more is then refused.
    huge.resize(ClipboardImageStore::kMaxInputBytes, 0);
    const auto unlimited = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(ClipboardImageStore::prepare(codec, huge, unlimited)) << "exactly 100 MiB is looked at";
    huge.push_back(0);
    EXPECT_FALSE(ClipboardImageStore::prepare(codec, huge, unlimited));

    codec.decodes = 0;
    // 60000 × 60000 is 3.6 billion pixels declared by a file of under a hundred bytes. The refusal
    // has to come from the header alone, since decoding would already allocate the memory.
    EXPECT_FALSE(ClipboardImageStore::prepare(codec, pngWith({}, 60000, 60000), kBudget));
    EXPECT_EQ(codec.decodes.load(), 0) << "a declared size beyond the pixel limit is never decoded";
}

// The files of the store, on real folders.
class ClipboardImageStoreFiles : public ::testing::Test {
protected:
    // Members are initialised in this order, and each needs the one before it: the folder path
    // comes from the temporary directory, the store from the path. The image folder itself is not
    // created here; the first write makes it.
    TempDir temp;
    fs::path folder = temp / "clipboard_images";
    ClipboardImageStore store{folder};

    static ImageClipItem item(const std::string& id) {
        ImageClipItem entry;
        entry.id = id;
        return entry;
    }
    // Image and thumbnail differ in both fill and length, so swapped files would be noticed:
    // prepared(1) is 16 bytes of 1 and 9 bytes of 2.
    static ClipboardImageStore::Prepared prepared(std::uint8_t fill, std::size_t size = 16) {
        ClipboardImageStore::Prepared p;
        p.png.assign(size, fill);
        p.thumbnail.assign(size / 2 + 1, static_cast<std::uint8_t>(fill + 1));
        return p;
    }
    // A file that cannot be opened reads as empty, so a missing file fails a comparison with
    // expected bytes instead of throwing.
    static Bytes contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void touch(const fs::path& path, std::string_view what = "x") { std::ofstream(path) << what; }

    const ImageClipItem a = item("AAAAAAAA-0000-0000-0000-000000000001");
    const ImageClipItem b = item("BBBBBBBB-0000-0000-0000-000000000002");
};

TEST_F(ClipboardImageStoreFiles, WritesBothFilesPrivatelyAndDeletesThem) {
    fs::create_directory(folder);
    // The mode is set explicitly because the umask would otherwise narrow the new folder, and the
    // check for 0700 would prove less.
    fs::permissions(folder, fs::perms::all);
    ASSERT_TRUE(store.write(prepared(1), a));
    // Comparing the complete listing also shows that no temporary file remains after a successful
    // write.
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{a.thumbnailFileName(), a.imageFileName()}));
    EXPECT_EQ(contents(folder / a.imageFileName()), prepared(1).png);
    EXPECT_EQ(contents(folder / a.thumbnailFileName()), prepared(1).thumbnail);
    EXPECT_EQ(platform::files::permissionsOf(folder), 0700u) << "a folder that was too open is narrowed";
    EXPECT_EQ(platform::files::permissionsOf(folder / a.imageFileName()), 0600u);
    EXPECT_EQ(platform::files::permissionsOf(folder / a.thumbnailFileName()), 0600u);
    EXPECT_EQ(store.readFile(a.imageFileName(), 1024), prepared(1).png);

    store.deleteFiles(a);
    EXPECT_TRUE(namesIn(folder).empty());
    // Deleting twice, or from a folder that was never made, must pass quietly; an exception here
    // would fail the test.
    store.deleteFiles(a);
    ClipboardImageStore(temp / "never-made").deleteFiles(a);
}

TEST_F(ClipboardImageStoreFiles, LeavesNothingWhenTheFolderCannotBeMade) {
    touch(temp / "blocked");
    // The parent of this folder is a regular file, so creating the folder fails whatever the
    // user's rights are, even for root.
    ClipboardImageStore blocked(temp / "blocked" / "clipboard_images");
    EXPECT_FALSE(blocked.write(prepared(1), a));
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"blocked"}));
}

TEST_F(ClipboardImageStoreFiles, SweepsEveryEntryButTheKeptOnesWithoutFollowingOrRecursing) {
    ASSERT_TRUE(store.write(prepared(1), a));
    ASSERT_TRUE(store.write(prepared(2), b));
    touch(folder / ".hidden");
    touch(folder / (a.id + ".PNG"));
    fs::create_directory(folder / "empty");
    fs::create_directory(folder / "nested");
    touch(folder / "nested" / "inside.png");
    const fs::path outside = temp / "outside.png";
    touch(outside, "precious");
    fs::create_symlink(outside, folder / "link.png");
    fs::create_directory_symlink(temp.path(), folder / "up");

    // Files, hidden files, the empty folder and both links go, and so does the kept id with an
    // upper-case extension, because names must match exactly. A folder with something in it stays
    // untouched; once emptied, the next sweep takes it. Links are removed themselves, while their
    // targets survive.
    store.removeOrphanFiles({a});
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{a.thumbnailFileName(), a.imageFileName(), "nested"}));
    EXPECT_EQ(namesIn(folder / "nested"), (std::vector<std::string>{"inside.png"}));
    EXPECT_EQ(contents(outside), text("precious"));
    EXPECT_TRUE(fs::exists(temp / "outside.png"));

    fs::remove(folder / "nested" / "inside.png");
    store.removeOrphanFiles({});
    EXPECT_TRUE(namesIn(folder).empty());
    ClipboardImageStore(temp / "missing").removeOrphanFiles({});
}

TEST_F(ClipboardImageStoreFiles, NeverWritesOrSweepsAFolderThatIsALinkOrSomeoneElses) {
    const fs::path elsewhere = temp / "elsewhere";
    fs::create_directory(elsewhere);
    touch(elsewhere / "keep.txt");
    fs::create_directory_symlink(elsewhere, folder);

    EXPECT_FALSE(store.write(prepared(1), a));
    store.removeOrphanFiles({});
    store.deleteFiles(a);
    EXPECT_FALSE(store.listFiles());
    EXPECT_EQ(namesIn(elsewhere), (std::vector<std::string>{"keep.txt"}));

    // The skip ends the test here, but the link checks above have already run and still count.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a folder of another user needs root to make";
    }
    fs::remove(folder);
    fs::create_directory(folder);
    touch(folder / "theirs.png");
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    // Root could write to this folder regardless of its mode, so the refusal must come from
    // comparing the owner, not from a failed system call.
    EXPECT_FALSE(store.write(prepared(1), a));
    store.removeOrphanFiles({});
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"theirs.png"}));
}

TEST_F(ClipboardImageStoreFiles, ASaverKilledMidwayLeavesTheOldFileOrTheNew) {
    // At 4 MiB a write takes long enough for a kill to land inside it. The growing delay, 5, 12,
    // 19 up to 40 ms, spreads the kills over different points of the save.
    const auto older = prepared(1, 4 << 20);
    const auto newer = prepared(2, 4 << 20);
    ASSERT_TRUE(store.write(older, a));
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test runner and run
            // the remaining tests a second time; only the signal ends it.
            for (int i = 0;; ++i) {
                store.write(i % 2 == 0 ? newer : older, a);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Read only after the child has been reaped, so nothing is still writing. Image and
        // thumbnail are checked separately because a kill between the two may leave one new and
        // one old; each file must be whole, but the pair need not match.
        const auto image = contents(folder / a.imageFileName());
        EXPECT_TRUE(image == older.png || image == newer.png) << "round " << round << ": " << image.size();
        const auto thumbnail = contents(folder / a.thumbnailFileName());
        EXPECT_TRUE(thumbnail == older.thumbnail || thumbnail == newer.thumbnail) << "round " << round;
    }
    // What the killed saves left behind goes with the next sweep.
    store.removeOrphanFiles({a});
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{a.thumbnailFileName(), a.imageFileName()}));
}

} // namespace
