/*
 * Drives the thumbnail cache and service through a fake background queue, a hand-cranked main loop
 * and a fake platform, so asynchronous steps advance when a test pumps them. Harness builds a
 * service over scripted renderers that write to one shared log; a request queues work, settle()
 * runs it, and the callback hands back the image. The tests then compare the log, the platform's
 * call records and the cache with what should have happened. Callbacks capture locals by
 * reference, so pumping has to finish before those locals go out of scope.
 */
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeThumbnails.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::Size;
using platform::ThumbnailImage;
using platform::testing::FakeBackground;
using platform::testing::FakeThumbnails;
using platform::testing::ManualRunLoop;

// Sizes are cut to whole numbers, not rounded: 192.9 gives 192 and 56.99 gives 56. Infinity and
// NaN have to be caught before the conversion, because casting them to an integer is undefined in
// C++; both become 0. Dot segments and a trailing slash disappear, so different spellings of one
// path share an entry.
TEST(ThumbnailMemoryCache, KeysStandardizedPathAndWholeSizes) {
    const struct {
        std::filesystem::path path;
        Size size;
        std::string key;
    } cases[] = {
        {"/Users/a/b.png", {192.9, 128}, "/Users/a/b.png@192x128"},
        {"/a/./c/../b.png", {100, 56.99}, "/a/b.png@100x56"},
        {"/a/folder/", {1, 2}, "/a/folder@1x2"},
        {"/a/b", {std::numeric_limits<double>::infinity(), std::nan("")}, "/a/b@0x0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailMemoryCache::makeCacheKey(c.path, c.size), c.key) << c.path;
    }
}

// Retrieval counts as use. With room for two, reading "a" after inserting "a" and "b" makes "b"
// the one to go when "c" arrives; a cache ordered by insertion alone would drop "a" instead.
TEST(ThumbnailMemoryCache, EvictsTheLeastRecentlyUsedWhenFull) {
    ThumbnailMemoryCache cache(2);
    const auto image = std::make_shared<const ThumbnailImage>();
    cache.insert(image, "a");
    cache.insert(image, "b");
    EXPECT_EQ(cache.retrieve("a"), image); // "b" is now the oldest
    cache.insert(image, "c");
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_EQ(cache.retrieve("b"), nullptr);
    EXPECT_NE(cache.retrieve("a"), nullptr);
    EXPECT_NE(cache.retrieve("c"), nullptr);
}

// A renderer that accepts some extensions (every one when empty), answers an
// image or none, and logs each call under its name.
struct FakeRenderer final : ThumbnailGenerating {
    std::string name;
    std::vector<std::string> extensions;
    bool yields = true;
    // Not owned, and renderThumbnail() dereferences it unchecked, so it must be set before the
    // first rendering. Being a pointer, it also lets the const method append to the log.
    std::vector<std::string>* log = nullptr;

    // The comparison is exact, so a renderer listing "png" turns down "PNG". The case with a.PNG
    // relies on this to show that the service passes the extension on without lowering it.
    bool canRender(std::string_view extension) const override {
        return extensions.empty() ||
               std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
    }
    ThumbnailImagePtr renderThumbnail(const std::filesystem::path& file, Size size,
                                      double scale) const override {
        // Width and scale are cut to integers to keep the expected strings short, as in "r0 a.png
        // 192 2". The height is left out, so a wrong height would not show up in the log.
        log->push_back(name + " " + file.filename().string() + " " +
                       std::to_string(static_cast<int>(size.width)) + " " +
                       std::to_string(static_cast<int>(scale)));
        // Each successful call makes a new image, so two equal pointers mean one rendering was
        // shared and not merely that two renderings look alike.
        return yields ? std::make_shared<const ThumbnailImage>(
                            ThumbnailImage{.pixels = FakeThumbnails::blank(4, 4), .scale = scale})
                      : nullptr;
    }
};

// The renderers keep the address of log, so a Harness must stay where it was built. The service is
// declared last and therefore destroyed first, while the loop, the queue and the log still exist.
struct Harness {
    ManualRunLoop main;
    FakeBackground background;
    std::shared_ptr<FakeThumbnails> platform = std::make_shared<FakeThumbnails>();
    std::vector<std::string> log;
    std::unique_ptr<ThumbnailService> service;

    // Each pair holds the extensions a renderer accepts and whether it yields an image. Its
    // position gives the name seen in the log, so the second pair becomes "r1".
    explicit Harness(std::vector<std::pair<std::vector<std::string>, bool>> renderers,
                     std::size_t capacity = 120) {
        std::vector<std::shared_ptr<const ThumbnailGenerating>> pipeline;
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            auto renderer = std::make_shared<FakeRenderer>();
            renderer->name = "r" + std::to_string(i);
            renderer->extensions = renderers[i].first;
            renderer->yields = renderers[i].second;
            renderer->log = &log;
            pipeline.push_back(renderer);
        }
        service = std::make_unique<ThumbnailService>(std::make_shared<ThumbnailMemoryCache>(capacity),
                                                     std::make_shared<ThumbnailRequestCoalescer>(),
                                                     std::move(pipeline), platform, main, background);
    }
    // Runs background work and the main loop until both are idle.
    void settle() {
        // A main loop callback may queue more background work, so one pass over both is not
        // enough. The condition itself runs one such job, and the next round delivers its result.
        do {
            background.runAll();
            main.runPending();
        } while (background.runNext());
    }
    // Makes one request and sees it through to its answer. The check before settle() holds the
    // service to answering later, even for a cached image; the callback writes to locals, so it
    // must have fired before this returns.
    ThumbnailImagePtr request(const std::filesystem::path& file, Size size = {192, 128}) {
        ThumbnailImagePtr answer;
        bool answered = false;
        service->thumbnail(file, size, [&](ThumbnailImagePtr image) {
            answer = std::move(image);
            answered = true;
        });
        EXPECT_FALSE(answered) << file << ": answered inside the call";
        settle();
        EXPECT_TRUE(answered) << file;
        return answer;
    }
};

TEST(ThumbnailService, TriesAcceptingRenderersInOrderThenTheIcon) {
    const struct {
        const char* name;
        std::vector<std::pair<std::vector<std::string>, bool>> renderers;
        std::filesystem::path file;
        std::vector<std::string> calls;
        bool icon;
    } cases[] = {
        {"the first accepting renderer wins",
         {{{"png"}, true}, {{}, true}},
         "/f/a.png",
         {"r0 a.png 192 2"},
         false},
        {"the extension as given", {{{"png"}, true}, {{}, true}}, "/f/a.PNG", {"r1 a.PNG 192 2"}, false},
        {"a failure passes the turn on",
         {{{"pdf"}, false}, {{"mov"}, true}, {{}, true}},
         "/f/a.pdf",
         {"r0 a.pdf 192 2", "r2 a.pdf 192 2"},
         false},
        {"no extension", {{{"png"}, true}, {{}, true}}, "/f/README", {"r1 README 192 2"}, false},
        {"no renderer accepts", {{{"png"}, true}}, "/f/a.txt", {}, true},
        {"every failure ends in the icon",
         {{{"png"}, false}, {{}, false}},
         "/f/a.png",
         {"r0 a.png 192 2", "r1 a.png 192 2"},
         true},
    };
    // A new harness for each case starts with an empty log, cache and icon record, so the exact
    // comparisons below see the calls of that case alone.
    for (const auto& c : cases) {
        Harness h(c.renderers);
        const auto image = h.request(c.file);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(h.log, c.calls) << c.name;
        // The icon is the last resort: it is fetched once when no renderer accepts the file or all
        // that accept it fail, and not at all after a success.
        EXPECT_EQ(h.platform->iconCalls.size(), c.icon ? 1u : 0u) << c.name;
        // Whatever was answered is cached under the requested size, the icon included.
        EXPECT_EQ(h.service->cachedThumbnail(c.file, {192, 128}), image) << c.name;
    }
}

TEST(ThumbnailService, OverlappingRequestsShareOneRendering) {
    Harness h({{{}, true}});
    std::vector<ThumbnailImagePtr> answers;
    // Both requests go in before anything is pumped, so the second arrives while the first is
    // still under way. Settling in between would test the cache instead.
    for (int i = 0; i < 2; ++i) {
        h.service->thumbnail("/f/a.png", {192, 128},
                             [&](ThumbnailImagePtr image) { answers.push_back(image); });
    }
    h.settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(h.log.size(), 1u);
    EXPECT_EQ(answers[0], answers[1]);

    // Another size is another rendering; a cached one renders nothing and
    // still answers on the main loop, never inside the call.
    h.request("/f/a.png", {100, 56});
    EXPECT_EQ(h.log.size(), 2u);
    bool answered = false;
    h.service->thumbnail("/f/a.png", {192, 128},
                         [&](ThumbnailImagePtr image) { answered = image != nullptr; });
    EXPECT_FALSE(answered);
    // Pumping the main loop alone is enough, which shows that a cached answer needs no background
    // work.
    h.main.runPending();
    EXPECT_TRUE(answered);
    EXPECT_EQ(h.log.size(), 2u);
}

TEST(ThumbnailService, CachedThumbnailStartsNothingAndEvictedKeysRenderAgain) {
    // Room for two images, so the third request below pushes out the first.
    Harness h({{{}, true}}, 2);
    EXPECT_EQ(h.service->cachedThumbnail("/f/a.png", {192, 128}), nullptr);
    // Without this, work queued by the lookup would go unnoticed, since the log fills only when
    // the background runs.
    h.settle();
    EXPECT_TRUE(h.log.empty());

    h.request("/f/a.png");
    h.request("/f/b.png");
    h.request("/f/c.png");
    EXPECT_EQ(h.service->cachedThumbnail("/f/a.png", {192, 128}), nullptr);
    h.request("/f/a.png");
    // Three first renderings plus a second one of a.png, whose key was evicted by c.png.
    EXPECT_EQ(h.log.size(), 4u);
}

TEST(ThumbnailService, ARenderingThatOutlivesTheServiceAnswersNone) {
    Harness h({{{}, true}});
    bool answered = false;
    // Starts as a real image so that the final null can only come from the callback.
    ThumbnailImagePtr answer = std::make_shared<const ThumbnailImage>();
    h.service->thumbnail("/f/a.png", {192, 128}, [&](ThumbnailImagePtr image) {
        answered = true;
        answer = std::move(image);
    });
    // The order is the point: the rendering finishes while the service lives, the service goes
    // away, and only then is the main loop allowed to deliver. The caller still gets its one
    // answer, but with no image.
    h.background.runAll();
    h.service.reset();
    h.main.runPending();
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, nullptr);
}

TEST(ThumbnailService, DesktopRenderersSizeTheirRequests) {
    ManualRunLoop main;
    FakeBackground background;
    auto platform = std::make_shared<FakeThumbnails>();
    // A scale of 1 keeps the two sizing rules apart: 192 points become 384 pixels for a photo but
    // stay 192 for other files. At a scale of 2 both would ask for the same.
    platform->scale = 1;
    platform->setImage("/f/photo.JPG", FakeThumbnails::blank(384, 288));
    platform->setSystem("/f/doc.pdf", FakeThumbnails::blank(192, 128));
    // No renderer list is passed here, so the service works with the ones it sets up itself from
    // the platform.
    ThumbnailService service(std::make_shared<ThumbnailMemoryCache>(120),
                             std::make_shared<ThumbnailRequestCoalescer>(), platform, main, background);
    const auto request = [&](const std::filesystem::path& file) {
        ThumbnailImagePtr answer;
        service.thumbnail(file, {192, 128}, [&](ThumbnailImagePtr image) { answer = std::move(image); });
        // A fixed number of rounds leaves time for a file to pass from one renderer to the next,
        // since each step may need both the background and the main loop.
        for (int i = 0; i < 10; ++i) {
            background.runAll();
            main.runPending();
        }
        return answer;
    };

    // Photos at twice the size whatever the screen; the rest at its scale.
    const auto photo = request("/f/photo.JPG");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(platform->imageCalls, (std::vector<std::pair<std::string, int>>{{"/f/photo.JPG", 384}}));
    // 384 by 288 pixels at a scale of 2 make 192 by 144 points; the picture keeps its own
    // proportions instead of filling the requested 128.
    EXPECT_EQ(photo->pointWidth(), 192);
    EXPECT_EQ(photo->pointHeight(), 144);

    const auto document = request("/f/doc.pdf");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->pointWidth(), 192);
    // Still the single call made for the photo, so the PDF never went through the image decoder.
    EXPECT_EQ(platform->imageCalls.size(), 1u);
    ASSERT_EQ(platform->systemCalls.size(), 1u);
    EXPECT_EQ(platform->systemCalls[0].second, (platform::PixelSize{192, 128}));

    // A damaged image goes on to the desktop, then to the icon.
    const auto damaged = request("/f/broken.png");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(platform->systemCalls.back().first, "/f/broken.png");
    EXPECT_EQ(platform->iconCalls, (std::vector<std::pair<std::string, int>>{{"/f/broken.png", 128}}));
}

} // namespace
