/*
 * Follows copied images from the pasteboard to the files, index and thumbnails on disk, and back
 * to the pasteboard. A copy is placed on a fake pasteboard, one poll lets the service notice it,
 * background work prepares the image, and the run loop delivers the result to the history. Each
 * fake image carries a shade, which the tests read back from the stored files to tell which images
 * survived and in what order. Making the service again on the same folder plays a restart, which
 * several tests use with a damaged index, missing files or a folder that cannot be moved.
 */
#include "Features/Clipboard/Services/ClipboardImageFiles.h"
#include "Features/Clipboard/Services/ClipboardImageStore.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Platform/Files.h"
#include "Platform/Sha256.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakeImageCodec.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <nlohmann/json.hpp>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
namespace pbt = platform::pasteboardType;
using platform::testing::FakeImageCodec;
using tavrin::testing::namesIn;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One history service with images on, a fake codec, a manual run loop and
// background work run at once, on a temporary data folder.
class ClipboardImageCaptureTest : public ::testing::Test {
protected:
    ClipboardImageCaptureTest() {
        settings.edit([](TavrinSettings& s) { s.clipboardSaveImages = true; });
        make();
    }

    // A new service on the same folder: what a restart sees.
    void make(bool queuedWork = false) {
        // The old service has to be gone before the new one reads the folder. The assignment below
        // alone would build the new one first, with both alive for a moment.
        service.reset();
        service = std::make_unique<ClipboardMonitorService>(ClipboardMonitorService::Dependencies{
            .pasteboard = pasteboard,
            .runLoop = loop,
            .clock = clock,
            .background = queuedWork ? static_cast<platform::Background&>(queued) : background,
            .bootTimers = bootTimers,
            .imageCodec = &codec,
            .storageURL = dir / "clipboard_history.json",
            .settingsManager = &settings});
    }

    // Another program copies image data (with `extra` types), then one poll
    // runs and the capture it starts finishes.
    void copyImage(const Bytes& data, std::vector<platform::PasteboardItem> extra = {},
                   std::vector<std::string> sources = {}) {
        // Type order and text decide whether a copy counts as an image, so a test passes further
        // types through `extra`; the PNG comes first.
        platform::testing::FakePasteboard::Content content;
        content.items.push_back({std::string(pbt::png), data});
        for (auto& item : extra) {
            content.items.push_back(std::move(item));
        }
        content.sourceIdentifiers = std::move(sources);
        pasteboard.setContent(std::move(content));
        poll();
    }
    void copyFiles(std::vector<std::string> paths) {
        platform::testing::FakePasteboard::Content content;
        // The item carries only the type; the paths travel in fileURLs.
        content.items.push_back({std::string(pbt::fileURL), {}});
        content.fileURLs = std::move(paths);
        pasteboard.setContent(std::move(content));
        poll();
    }
    void poll() {
        // The check only starts a capture. With background work run at once, its result waits on
        // the run loop, and running that completes the capture.
        service->checkClipboard();
        loop.runPending();
    }

    static Bytes image(int shade, int width = 64, int height = 48) {
        return FakeImageCodec::fakeImage(width, height, shade);
    }
    const std::vector<ImageClipItem>& images() const { return service->imageItems().get(); }
    // Reads each shade from the stored file instead of the record, so a comparison checks files
    // and order together. A file that is missing or too short gives -1.
    std::vector<int> shades() const {
        std::vector<int> out;
        for (const auto& item : images()) {
            const auto png = read(folder() / item.imageFileName());
            out.push_back(png.size() > 41 ? png[41] : -1);
        }
        return out;
    }
    fs::path folder() const { return dir / "clipboard_images"; }
    fs::path index() const { return dir / "clipboard_images.json"; }
    static Bytes read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Takes the ids from the index on disk in their stored order. Compared with ids(), it shows
    // that what was saved matches the list in memory; a missing index makes the parse throw.
    std::vector<std::string> savedIds() const {
        std::vector<std::string> ids;
        for (const auto& entry : nlohmann::json::parse(read(index()))) {
            ids.push_back(entry.at("id").get<std::string>());
        }
        return ids;
    }
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& item : images()) {
            out.push_back(item.id);
        }
        return out;
    }
    fs::path writeFile(const std::string& name, const Bytes& bytes) const {
        const auto path = dir / "copied" / name;
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the service finds the complete file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    tavrin::testing::TempDir dir;
    platform::testing::FakeClock clock;
    // Takes the clock's address, so the clock is declared before it.
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background{true};
    platform::testing::FakeBackground queued{false};
    platform::testing::FakeBootTimeScheduler bootTimers;
    platform::testing::FakePasteboard pasteboard;
    FakeImageCodec codec;
    tavrin::testing::InMemorySettings settings;
    // Declared last and so destroyed first, while the pasteboard, loop, settings and folder it was
    // given still exist.
    std::unique_ptr<ClipboardMonitorService> service;
};

TEST(ClipboardImageTest, TellsAnImageCopyFromATextCopy) {
    const std::string png(pbt::png), tiff(pbt::tiff), text(pbt::plainText), rtf(pbt::rtf),
        files(pbt::fileURL);
    struct Case {
        std::vector<std::string> types;
        std::optional<std::string> text;
        bool image;
    };
    // A picture alone is an image copy. With text beside it, it counts only if the text, trimmed,
    // is one web address, as browsers offer for a copied picture; other text, rich text or files
    // win over the picture. A text type whose text could not be read is no image either.
    const std::vector<Case> cases = {
        {{png}, std::nullopt, true},
        {{tiff}, std::nullopt, true},
        {{png, text}, " https://example.org/cat.png\n", true},
        {{png, text}, "http://example.org", true},
        {{png, text}, "A cat on a mat", false},
        {{png, text}, "https://exa mple.org", false},
        {{png, text}, "ftp://example.org/cat.png", false},
        {{png, text}, "http://", false},
        {{png, text}, std::nullopt, false},
        {{png, rtf}, std::nullopt, false},
        {{png, files}, std::nullopt, false},
        {{text}, "https://example.org", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClipboardMonitorService::isImage(c.types, c.text), c.image) << c.text.value_or("(no text)");
    }
}

TEST(ClipboardImageTest, TellsACopiedFilesKindByNameOrFirstBytes) {
    using ClipboardImageFiles::typeFromMagic;
    using ClipboardImageFiles::typeFromName;
    // The last extension decides, in upper or lower case, and dots in folder names do not count.
    EXPECT_EQ(typeFromName("/home/u/Shot.PNG"), "image/png");
    EXPECT_EQ(typeFromName("photo.final.jpeg"), "image/jpeg");
    EXPECT_EQ(typeFromName("/a.dir/notes.txt"), std::nullopt);
    EXPECT_EQ(typeFromName("/home/u/.png"), std::nullopt) << "a hidden name, not an extension";
    // The dot belongs to the folder, so the name says nothing about the kind. Such files are
    // judged by their first bytes, while "notes.txt" has already answered.
    EXPECT_TRUE(ClipboardImageFiles::nameIsSilent("/home/u.d/screenshot"));
    EXPECT_FALSE(ClipboardImageFiles::nameIsSilent("/home/u/notes.txt"));
    // Works on string views because several heads contain zero bytes, at which a plain C string
    // would end.
    auto head = [](std::string_view bytes) { return Bytes(bytes.begin(), bytes.end()); };
    using namespace std::string_view_literals;
    EXPECT_EQ(typeFromMagic(head("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv)), "image/png");
    EXPECT_EQ(typeFromMagic(head("\xff\xd8\xff\xe0\0\x10JFIF"sv)), "image/jpeg");
    EXPECT_EQ(typeFromMagic(head("GIF89a\x01\0\x01\0"sv)), "image/gif");
    EXPECT_EQ(typeFromMagic(head("RIFF\0\0\0\0WEBPVP8 "sv)), "image/webp");
    // The literal is split because a hex escape takes every hex digit that follows: written in one
    // piece, the "f" of "ftyp" would become part of \x1c.
    EXPECT_EQ(typeFromMagic(head("\0\0\0\x1c"
                                 "ftypavif"sv)),
              "image/avif");
    EXPECT_EQ(typeFromMagic(head("%PDF-1.7\n%"sv)), std::nullopt);
    EXPECT_EQ(typeFromMagic({}), std::nullopt);
}

TEST_F(ClipboardImageCaptureTest, RecordsNothingWhileImagesAreOff) {
    settings.edit([](TavrinSettings& s) { s.clipboardSaveImages = false; });
    copyImage(image(1));
    const std::string address = "https://example.org/cat.png";
    // The address beside the picture makes this an image copy. With images off it is dropped as a
    // whole and does not turn into a text record.
    copyImage(image(2), {{std::string(pbt::plainText), Bytes(address.begin(), address.end())}});
    EXPECT_TRUE(images().empty());
    EXPECT_TRUE(service->items().get().empty());
    EXPECT_FALSE(fs::exists(folder()));
}

TEST_F(ClipboardImageCaptureTest, StoresACopiedImageWithItsFilesAndIndex) {
    copyImage(image(7, 300, 200),
              {{std::string(pbt::plainText), {'h', 't', 't', 'p', ':', '/', '/', 'a', '.', 'b'}}});
    ASSERT_EQ(images().size(), 1u);
    const auto& item = images().front();
    EXPECT_EQ(std::make_pair(item.pixelWidth, item.pixelHeight), std::make_pair(300, 200));
    EXPECT_FALSE(item.isPinned);
    EXPECT_EQ(item.timestamp, clock.now());
    const auto png = read(folder() / item.imageFileName());
    // Size and hash describe the PNG as stored, so they can be checked against the file.
    EXPECT_EQ(item.byteCount, static_cast<std::int64_t>(png.size()));
    EXPECT_EQ(item.contentHash, platform::Sha256::hexDigest(png));
    EXPECT_EQ(savedIds(), ids());
    EXPECT_TRUE(service->items().get().empty()) << "an image copy records no text";
    EXPECT_EQ(service->imageFileURL(item), folder() / item.imageFileName());

    const auto thumbnail = service->thumbnail(item);
    ASSERT_TRUE(thumbnail);
    // 300 by 200 is scaled by 0.8 to 240 by 160, which keeps the ratio of 3 to 2.
    EXPECT_EQ(std::make_pair(thumbnail->width, thumbnail->height), std::make_pair(240, 160));
    // With its file gone, the thumbnail can come from memory alone.
    fs::remove(folder() / item.thumbnailFileName());
    EXPECT_EQ(service->thumbnail(item), thumbnail) << "served from the cache";
}

TEST_F(ClipboardImageCaptureTest, FoldsRepeatsByContent) {
    copyImage(image(1));
    const auto first = images().front();
    clock.advance(60);
    copyImage(image(1));
    ASSERT_EQ(images().size(), 1u);
    EXPECT_EQ(images().front(), first) << "the same image again changes nothing, not even its time";

    // The pin shows that the old record is reused, and the second image takes the front so that
    // the repeat has to move something.
    service->toggleImagePin(first.id);
    copyImage(image(2));
    clock.advance(60);
    copyImage(image(1));
    EXPECT_EQ(shades(), (std::vector<int>{1, 2}));
    // The repeat moves the record to the front and renews its time, but keeps its id and pin.
    EXPECT_EQ(images().front().id, first.id);
    EXPECT_TRUE(images().front().isPinned);
    EXPECT_EQ(images().front().timestamp, clock.now());
    EXPECT_EQ(savedIds(), ids());
    // Two images with a thumbnail each; the repeat has added no files.
    EXPECT_EQ(namesIn(folder()).size(), 4u);
}

TEST_F(ClipboardImageCaptureTest, KeepsTwentyUnpinnedAndEveryPinnedOne) {
    copyImage(image(100));
    service->toggleImagePin(images().front().id);
    for (int shade = 1; shade <= 20; ++shade) {
        copyImage(image(shade));
    }
    // The newest is at index 0, so shades 20 down to 1 fill 0 to 19 and the pinned 100 sits at 20.
    // Index 19 is shade 1, the next to be dropped.
    const auto oldest = images().at(19);
    // Loads the thumbnail into the cache, or the last check on it would prove nothing about the
    // cache being emptied.
    ASSERT_TRUE(service->thumbnail(oldest));
    copyImage(image(21));
    ASSERT_EQ(images().size(), 21u);
    EXPECT_EQ(shades().front(), 21);
    EXPECT_EQ(shades().back(), 100) << "pinned images are never trimmed";
    const auto remaining = ids();
    EXPECT_EQ(std::count(remaining.begin(), remaining.end(), oldest.id), 0);
    EXPECT_FALSE(fs::exists(folder() / oldest.imageFileName()));
    EXPECT_FALSE(fs::exists(folder() / oldest.thumbnailFileName()));
    EXPECT_FALSE(service->thumbnail(oldest)) << "its cached thumbnail went too";
    // 20 unpinned images and one pinned, two files each.
    EXPECT_EQ(namesIn(folder()).size(), 42u);
}

TEST_F(ClipboardImageCaptureTest, IgnoresHiddenAndExcludedImageCopies) {
    settings.edit([](TavrinSettings& s) { s.clipboardExcludedBundleIDs = {"org.example.Paint"}; });
    copyImage(image(1), {{"x-kde-passwordManagerHint", {'s'}}});
    copyImage(image(2), {}, {"org.example.Paint"});
    // This source is not in the setting's list and is dropped all the same.
    copyImage(image(3), {}, {"org.keepassxc.KeePassXC"});
    EXPECT_TRUE(images().empty());
}

TEST_F(ClipboardImageCaptureTest, DropsACaptureWhenImagesGoOffMeanwhileAndKeepsTheRest) {
    copyImage(image(1));
    // The image recorded so far comes back from disk, and from here on background work waits until
    // the test runs it.
    make(/*queuedWork=*/true);
    copyImage(image(2));
    EXPECT_GT(queued.pending(), 0u) << "preparing waits in the background";
    settings.edit([](TavrinSettings& s) { s.clipboardSaveImages = false; });
    // Two rounds, because a result handled on the run loop can queue more background work, whose
    // own result then needs the loop again.
    queued.runAll();
    loop.runPending();
    queued.runAll();
    loop.runPending();
    EXPECT_EQ(shades(), (std::vector<int>{1})) << "what was recorded stays, pins and copy back included";
    service->toggleImagePin(images().front().id);
    // The setting governs recording alone: an image already in the history can still be pinned and
    // copied back.
    EXPECT_TRUE(service->copyToClipboard(images().front()));
}

TEST_F(ClipboardImageCaptureTest, TakesTheFirstTenImageFilesOfACopy) {
    // Folders, even one named like an image, and a file whose first bytes are
    // no image take none of the ten places.
    std::vector<std::string> paths;
    paths.push_back(writeFile("notes.txt", {'h', 'i'}).string());
    for (const std::string name : {"Photos", "Holidays.png", "Scans"}) {
        fs::create_directories(dir / "copied" / name);
        paths.push_back((dir / "copied" / name).string());
    }
    paths.push_back(writeFile("Makefile", {'a', 'l', 'l', ':'}).string());
    for (int i = 1; i <= 12; ++i) {
        paths.push_back(writeFile("shot" + std::to_string(i) + ".PNG", image(i)).string());
    }
    copyFiles(paths);
    // Files are recorded in the order of the copy, so the tenth is the newest and comes first; 11
    // and 12 are left out.
    EXPECT_EQ(shades(), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(service->items().get().empty());
}

TEST_F(ClipboardImageCaptureTest, ReadsOnlyRegularCopiedFilesOfBoundedSize) {
    const auto fifo = dir / "copied" / "pipe.png";
    fs::create_directories(fifo.parent_path());
    // Opening a pipe for reading normally blocks until someone writes to it, so a service that
    // simply opened it would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = writeFile("big.png", image(5));
    // The file starts with a real fake image and has an image's name, so its length of 157,286,400
    // bytes is the one thing that rules it out.
    fs::resize_file(big, 150u * 1024u * 1024u);
    const auto unnamed = writeFile("screenshot", codec.fakePNG(64, 48, 6));
    const auto fake = writeFile("README", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    // /dev/zero never ends, and /proc files report a size of 0 whatever they hold, so neither the
    // name nor the reported size is enough to go by.
    copyFiles({fifo.string(), "/dev/zero", "/proc/self/status", big.string(), fake.string(), unnamed.string(),
               writeFile("last.jpg", image(7)).string()});
    // Two remain: "screenshot", recognised by its first bytes, and "last.jpg", which comes later
    // in the copy and so stands first.
    EXPECT_EQ(shades(), (std::vector<int>{7, 6}));
}

TEST_F(ClipboardImageCaptureTest, CopiesAnImageBackWithoutRecordingItAgain) {
    copyImage(image(1));
    copyImage(image(2));
    const auto older = images().back();
    clock.advance(30);
    ASSERT_TRUE(service->copyToClipboard(older));
    ASSERT_FALSE(pasteboard.written().empty());
    const auto& written = pasteboard.written().back();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front().type, pbt::png);
    EXPECT_EQ(written.front().data, read(folder() / older.imageFileName()));
    // Copying back counts as use: the older image moves to the front with a new time, and the
    // index follows.
    EXPECT_EQ(images().front().id, older.id);
    EXPECT_EQ(images().front().timestamp, clock.now());
    EXPECT_EQ(savedIds(), ids());
    // This poll meets the service's own copy on the pasteboard, which must not add a third image.
    poll();
    EXPECT_EQ(images().size(), 2u);

    fs::remove(folder() / older.imageFileName());
    const auto count = pasteboard.written().size();
    EXPECT_FALSE(service->copyToClipboard(older));
    // A failed copy writes nothing, so the user keeps what was on the pasteboard before.
    EXPECT_EQ(pasteboard.written().size(), count);
}

TEST_F(ClipboardImageCaptureTest, OffersATiffBesideThePngUpToThirtySixMegapixels) {
    copyImage(image(1));
    const auto stored = images().front();
    const auto png = read(folder() / stored.imageFileName());
    struct Case {
        int width;
        int height;
        bool writesTIFF;
        std::vector<std::string> types;
    };
    const std::string pngType(pbt::png), tiffType(pbt::tiff);
    // 6000 x 6000 is exactly 36,000,000 pixels and still gets a TIFF, while 8000 x 5000 makes
    // 40,000,000 and does not. In the third case the codec cannot write a TIFF, and the PNG goes
    // out alone.
    for (const auto& c : {Case{6000, 6000, true, {pngType, tiffType}}, Case{8000, 5000, true, {pngType}},
                          Case{64, 48, false, {pngType}}}) {
        codec.writesTIFF = c.writesTIFF;
        // Changes the size in a copy of the record while the file stays small, so the limit is
        // tested by the recorded size without a huge image.
        auto item = stored;
        item.pixelWidth = c.width;
        item.pixelHeight = c.height;
        ASSERT_TRUE(service->copyToClipboard(item));
        const auto& written = pasteboard.written().back();
        std::vector<std::string> types;
        for (const auto& entry : written) {
            types.push_back(entry.type);
        }
        EXPECT_EQ(types, c.types) << c.width << " x " << c.height;
        EXPECT_EQ(written.front().data, png);
        if (types.size() == 2) {
            EXPECT_EQ(written.back().data, codec.encodeTIFF(png));
        }
    }
    poll();
    EXPECT_EQ(images().size(), 1u) << "its own copy back is not recorded";
}

TEST_F(ClipboardImageCaptureTest, DropsEntriesWithoutFilesAndStrayFilesAtStart) {
    copyImage(image(1));
    copyImage(image(2));
    // The older image, shade 1. Its record goes because its file is gone, and its thumbnail goes
    // with it.
    const auto gone = images().back();
    fs::remove(folder() / gone.imageFileName());
    std::ofstream(folder() / "stray.png") << "x";
    make();
    EXPECT_EQ(shades(), (std::vector<int>{2}));
    EXPECT_EQ(savedIds(), ids());
    // What is left is the image and thumbnail of shade 2; the stray file has been deleted.
    EXPECT_EQ(namesIn(folder()).size(), 2u);
}

TEST_F(ClipboardImageCaptureTest, ADamagedIndexKeepsItsFilesThroughRestartsAndCaptures) {
    copyImage(image(1));
    copyImage(image(2));
    const auto before = namesIn(folder());
    // JSON that breaks off in the middle, so the index cannot be parsed at all.
    std::ofstream(index(), std::ios::trunc) << "[{\"id\": 1";

    make();
    EXPECT_TRUE(images().empty());
    std::vector<std::string> asideIndex, asideFolder;
    // Collects what follows ".corrupt-" in both names, so that the stamps of index and folder can
    // be compared.
    for (const auto& name : namesIn(dir.path())) {
        if (name.starts_with("clipboard_images.json.corrupt-")) {
            asideIndex.push_back(name.substr(std::string("clipboard_images.json.corrupt-").size()));
        } else if (name.starts_with("clipboard_images.corrupt-")) {
            asideFolder.push_back(name.substr(std::string("clipboard_images.corrupt-").size()));
        }
    }
    ASSERT_EQ(asideIndex.size(), 1u);
    ASSERT_EQ(asideFolder, asideIndex) << "the folder is kept aside under the index's stamp";
    const auto kept = dir / ("clipboard_images.corrupt-" + asideFolder.front());
    EXPECT_EQ(namesIn(kept), before);

    copyImage(image(3));
    // The first restart reads the new index, the second shows that a later start leaves the folder
    // set aside alone as well.
    make();
    make();
    EXPECT_EQ(shades(), (std::vector<int>{3}));
    EXPECT_EQ(namesIn(kept), before);
}

TEST_F(ClipboardImageCaptureTest, AMissingIndexSetsPresentFilesAside) {
    copyImage(image(1));
    const auto before = namesIn(folder());
    // Without an index, no image file is named anywhere. Treating them as strays, as with a
    // readable index, would delete every image, so the folder is renamed instead.
    fs::remove(index());
    make();
    EXPECT_TRUE(images().empty());
    EXPECT_FALSE(fs::exists(folder()));
    bool found = false;
    for (const auto& name : namesIn(dir.path())) {
        if (name.starts_with("clipboard_images.corrupt-")) {
            found = true;
            EXPECT_EQ(namesIn(dir / name), before);
        }
    }
    EXPECT_TRUE(found);
}

// Keeps a folder from being renamed (its entries can still be added) while
// it lives, where the file system and the user's rights allow it.
class AppendOnlyFolder {
public:
    // Opens the folder itself, since the flags are read and set through a descriptor. If that
    // fails, isSet() stays false and the test can be skipped.
    explicit AppendOnlyFolder(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY)) {
        int flags = 0;
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            // Adds one bit to the flags just read, so the others the folder already has are kept.
            flags |= FS_APPEND_FL;
            set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    // The flag has to come off again, or neither the service nor the temporary folder's removal
    // could rename or delete the entries. It is lifted only if this object set it.
    ~AppendOnlyFolder() {
        int flags = 0;
        if (set_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_APPEND_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // A copy would close the same descriptor twice and lift the flag early.
    AppendOnlyFolder(const AppendOnlyFolder&) = delete;
    AppendOnlyFolder& operator=(const AppendOnlyFolder&) = delete;
    bool isSet() const { return set_; }

private:
    int fd_ = -1;
    bool set_ = false;
};

TEST_F(ClipboardImageCaptureTest, FilesThatCouldNotBeSetAsideOutliveTheSession) {
    copyImage(image(1));
    const auto before = namesIn(folder());
    fs::remove(index());
    {
        // Lives just for this block: the service starts while the folder cannot be renamed, and
        // the flag is gone again for the rest of the test.
        const AppendOnlyFolder pinned(folder());
        if (!pinned.isSet()) {
            GTEST_SKIP() << "this file system or user cannot make a folder append-only";
        }
        make();
    }
    ASSERT_EQ(namesIn(folder()), before);
    // The folder could be written to by now, but the running service still holds back because its
    // start found files it could not set aside.
    copyImage(image(2));
    EXPECT_TRUE(images().empty()) << "nothing is recorded beside files no index names";
    // An index naming just the new image would make the next start delete the older files as
    // strays.
    EXPECT_FALSE(fs::exists(index()));

    make();
    EXPECT_FALSE(fs::exists(folder())) << "a later start sets the folder aside";
    std::vector<std::string> aside;
    for (const auto& name : namesIn(dir.path())) {
        if (name.starts_with("clipboard_images.corrupt-")) {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    // The folder set aside holds the first image's files and nothing from the refused capture.
    EXPECT_EQ(namesIn(dir / aside.front()), before);
    copyImage(image(3));
    EXPECT_EQ(shades(), (std::vector<int>{3}));
}

TEST_F(ClipboardImageCaptureTest, AFolderThatCannotBeListedKeepsTheIndex) {
    copyImage(image(1));
    copyImage(image(2));
    // Keeps the index byte by byte, so a changed entry or a different order would show.
    const auto saved = read(index());
    const auto real = dir / "real_images";
    fs::rename(folder(), real);
    // The folder's name now leads to a link, which the service does not list. It must not conclude
    // from this that the images are gone, as it does for a single missing file.
    fs::create_directory_symlink(real, folder());
    make();
    EXPECT_EQ(images().size(), 2u);
    EXPECT_EQ(read(index()), saved);
    // Two images and two thumbnails: nothing behind the link was deleted as a stray.
    EXPECT_EQ(namesIn(real).size(), 4u);
}

} // namespace
