// What the clipboard costs, measured on this machine (run it by hand:
// bin/tavrin_bench_clipboard [idle seconds, default 60]). Not a test: it
// prints figures and judges nothing.
//
// - capture to fsynced file: from another program's copy to the history
//   file (a text) or the image files and index (a 1920 × 1080 screenshot)
//   being on disk, with 30 unpinned and 200 pinned entries already kept;
//   background work runs at once on the calling thread, so the figure is
//   the work itself, decoding, hashing, writing and flushing included;
// - the secret detector on a text of 50,000 characters;
// - the search over 10,000 texts, on the hub window's page and the notch's;
// - idle wakeups of the main thread per minute with polling on, on Qt's
//   real run loop (the goal is one a second).
//
// Everything lives in a temporary folder that is removed afterwards.

#include "Features/Clipboard/Services/ClipboardImageStore.h"
#include "Features/Clipboard/Services/ClipboardMonitorService.h"
#include "Features/Clipboard/Services/ClipboardSecretDetector.h"
#include "Features/Clipboard/ViewModels/ClipboardTextsPageModel.h"
#include "Features/Clipboard/ViewModels/ZodizClipboardRules.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeBootTimeScheduler.h"
#include "Platform/Testing/FakePasteboard.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/BenchFigures.h"
#include "Support/InMemorySettings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace pbt = platform::pasteboardType;

namespace {

using namespace tavrin::bench;

// Counts the polls: each one reads the change count first.
class CountingPasteboard final : public platform::Pasteboard {
public:
    // Mutable because changeCount() is const in the interface yet has to count.
    mutable int reads = 0;
    platform::testing::FakePasteboard inner;

    // The other calls are forwarded uncounted, so a poll that goes on to read the contents still
    // counts once.
    std::int64_t changeCount() const override {
        ++reads;
        return inner.changeCount();
    }
    std::vector<std::string> types() const override { return inner.types(); }
    std::optional<std::vector<std::uint8_t>> data(std::string_view type) const override {
        return inner.data(type);
    }
    std::optional<std::string> string() const override { return inner.string(); }
    std::vector<std::string> fileURLs() const override { return inner.fileURLs(); }
    std::vector<std::string> sourceIdentifiers() const override { return inner.sourceIdentifiers(); }
    void write(std::vector<platform::PasteboardItem> items) override { inner.write(std::move(items)); }
};

// A screenshot-like picture: flat areas, a gradient and some text-like
// strokes, so that it compresses as screenshots do.
std::vector<std::uint8_t> screenshot(int variant) {
    // The variant changes the stroke widths and the small square at the bottom, so each of the 40
    // pictures used here differs and none repeats an earlier capture.
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(236, 236, 236));
    QLinearGradient gradient(0, 0, 1920, 0);
    gradient.setColorAt(0, QColor(40, 80, 160));
    gradient.setColorAt(1, QColor(200, 60, 90));
    p.fillRect(0, 0, 1920, 120, gradient);
    for (int line = 0; line < 60; ++line) {
        p.fillRect(80 + (line * 37) % 200, 160 + line * 14, 600 + (line * 53 + variant * 7) % 900, 6,
                   QColor(30 + line % 50, 30, 40));
    }
    p.fillRect(variant % 1900, 1000, 20, 20, QColor(variant % 256, 0, 0));
    // Painting has to be finished before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return {bytes.begin(), bytes.end()};
}

// One service with everything it depends on. The service is the last member and so is destroyed
// first, while the clock, loops, pasteboard and settings it was given still exist.
struct Harness {
    fs::path folder;
    platform::SystemClock clock;
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeBackground background{true};
    platform::testing::FakeBootTimeScheduler bootTimers;
    platform::testing::FakePasteboard pasteboard;
    platform::QtImageCodec codec;
    tavrin::testing::InMemorySettings settings;
    std::unique_ptr<ClipboardMonitorService> service;

    explicit Harness(fs::path where) : folder(std::move(where)) {
        // Set before the service is built, so that it starts with texts and image saving already
        // on.
        settings.edit([](TavrinSettings& s) {
            s.enableTextModule = true;
            s.clipboardSaveImages = true;
        });
        service = std::make_unique<ClipboardMonitorService>(
            ClipboardMonitorService::Dependencies{.pasteboard = pasteboard,
                                                  .runLoop = loop,
                                                  .clock = clock,
                                                  .background = background,
                                                  .bootTimers = bootTimers,
                                                  .imageCodec = &codec,
                                                  .storageURL = folder / "clipboard_history.json",
                                                  .settingsManager = &settings});
    }
    // The manual loop runs nothing by itself, so whatever the check posted to it is run here. With
    // background work done inline as well, a capture is complete when this returns, and that is
    // what lets the callers time it with a plain start and stop.
    void poll() {
        service->checkClipboard();
        loop.runPending();
    }
    void copyText(const std::string& text) {
        pasteboard.setString(text);
        poll();
    }
    // Replaces the whole pasteboard content with a single PNG item. The bytes are moved in, so the
    // caller's vector is used up.
    void copyImage(std::vector<std::uint8_t> png) {
        platform::testing::FakePasteboard::Content content;
        content.items.push_back({std::string(pbt::png), std::move(png)});
        pasteboard.setContent(std::move(content));
        poll();
    }
};

void benchCaptures(const fs::path& folder) {
    Harness h(folder);
    // 200 pinned entries and 30 unpinned ones of each kind.
    for (int i = 0; i < 230; ++i) {
        h.copyText("entry number " + std::to_string(i) + " of the history, a sentence of ordinary length");
        // The entry just copied is at the front, so it must be pinned before the next copy takes
        // its place. The first 200 are pinned and the last 30 stay unpinned.
        if (i < 200) {
            h.service->togglePin(h.service->items().get().front().id);
        }
    }
    for (int i = 0; i < 220; ++i) {
        QImage small(64, 64, QImage::Format_RGB32);
        // Red alone runs from 0 to 219, so no two of these pictures are the same.
        small.fill(QColor(i % 256, (i * 7) % 256, (i * 13) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
        h.copyImage({bytes.begin(), bytes.end()});
        if (i < 200) {
            h.service->toggleImagePin(h.service->imageItems().get().front().id);
        }
    }
    // Prints what the service really holds after the filling, not what was fed to it.
    std::printf("history: %zu texts, %zu images\n", h.service->items().get().size(),
                h.service->imageItems().get().size());

    std::vector<double> texts;
    for (int i = 0; i < 200; ++i) {
        const auto start = Clock::now();
        // The number makes each text new to the history, so each round measures a real capture.
        h.copyText("a fresh copy " + std::to_string(i) + " with a few words in it");
        texts.push_back(since(start));
    }
    print("text capture to fsynced history file", percentiles(texts));

    // The pictures are made before any timing starts, so drawing and encoding them is in none of
    // the figures.
    std::vector<std::vector<std::uint8_t>> shots;
    for (int i = 0; i < 40; ++i) {
        shots.push_back(screenshot(i));
    }
    std::printf("screenshot PNG: %zu bytes\n", shots.front().size());
    std::vector<double> preparing;
    std::vector<double> writing;
    // A store of its own in a separate folder, used without the service. The service has not seen
    // these pictures when its own captures are timed further down.
    const ClipboardImageStore store(folder / "alone");
    for (int i = 0; i < 20; ++i) {
        auto start = Clock::now();
        const auto prepared =
            ClipboardImageStore::prepare(h.codec, shots[static_cast<std::size_t>(i)], 10'485'760);
        preparing.push_back(since(start));
        ImageClipItem item;
        // The twelve-digit number completes an id shaped like a UUID, such as one ending in
        // 100000000003 for i = 3. Building the item falls between the two timed stretches.
        item.id = "00000000-0000-0000-0000-" + std::to_string(100000000000 + i);
        start = Clock::now();
        store.write(*prepared, item);
        writing.push_back(since(start));
    }
    print("  of which preparing (decoding, thumbnail, hash)", percentiles(preparing));
    print("  of which writing both files", percentiles(writing));
    std::vector<double> images;
    for (auto& shot : shots) {
        const auto start = Clock::now();
        // Moves each picture out of the list, so this has to be the last use of shots. The time
        // covers the whole path through the service, preparing and writing included.
        h.copyImage(std::move(shot));
        images.push_back(since(start));
    }
    print("image capture (1920 x 1080 PNG) to fsynced files", percentiles(images));
}

void benchDetector() {
    std::string text;
    // The sentence is 84 characters long, so 596 copies give 50,064 and the resize cuts that to
    // exactly 50,000. It is plain ASCII, so bytes and characters are the same count and the cut
    // splits none.
    while (text.size() < 50'000) {
        text += "The quick brown fox jumps over the lazy dog; key=value pairs and tokens like abc123 ";
    }
    text.resize(50'000);
    std::vector<double> ms;
    bool secret = false;
    for (int i = 0; i < 50; ++i) {
        const auto start = Clock::now();
        // Folds each answer into one flag, so the result is used and the call cannot be optimised
        // away. The same answer 50 times over always leaves the flag false: 50 flips cancel out.
        // The label with "(odd)" therefore appears just when the answers differed between runs on
        // the same text.
        secret = ClipboardSecretDetector::looksLikeSecret(text) != secret;
        ms.push_back(since(start));
    }
    print(secret ? "secret detector on 50,000 characters (odd)" : "secret detector on 50,000 characters",
          percentiles(ms));
}

void benchSearch() {
    std::vector<TextItem> items;
    items.reserve(10'000);
    for (int i = 0; i < 10'000; ++i) {
        std::string content = "Entrada número " + std::to_string(i) + ": café con leche, reunión del equipo";
        // Multiples of 7 get a link and multiples of 11 a line of code, so the texts vary in
        // length and content. Entry 77 gets both.
        if (i % 7 == 0) {
            content += " https://example.org/page/" + std::to_string(i);
        }
        if (i % 11 == 0) {
            content += " const value = compute(" + std::to_string(i) + ");";
        }
        // Ids are UUID-shaped and unique, times lie 1000 apart, and one entry in 50 is pinned, 200
        // in all.
        items.emplace_back("00000000-0000-4000-8000-" + std::to_string(100000000000 + i), content, 1000.0 * i,
                           i % 50 == 0);
    }
    // From words found in each text to one found in none. "REUNION" differs from the stored word
    // in case and accent, and "número 99" stands literally in 1 + 10 + 100 = 111 texts: 99, 990 to
    // 999 and 9900 to 9999.
    const std::vector<std::string> queries = {"reunión", "REUNION", "https", "número 99", "zzz", "é"};
    std::vector<double> window;
    std::vector<double> notch;
    std::size_t found = 0;
    // Five rounds of six queries give 30 timings for each page. The percentiles mix all the
    // queries, so the high ones reflect the slowest kinds of query.
    for (int round = 0; round < 5; ++round) {
        for (const auto& query : queries) {
            auto start = Clock::now();
            found += ClipboardTextsPageModel::searched(items, query).size();
            window.push_back(since(start));
            start = Clock::now();
            found += ZodizClipboardRules::filteredItems(items, query).size();
            notch.push_back(since(start));
        }
    }
    print("search over 10,000 texts, hub window page", percentiles(window));
    print("search over 10,000 texts, notch page", percentiles(notch));
    // Reading the sum here keeps the search results in use, so the timed calls cannot be dropped
    // as dead code.
    if (found == 0) {
        std::printf("(nothing found)\n");
    }
}

// Sums both kinds of context switch for the calling thread, not for the whole process, so it must
// be called on the thread being measured. Counts of 150 voluntary and 7 involuntary give 157. If
// the file cannot be opened, no line is read and the result is 0.
long contextSwitches() {
    std::ifstream in("/proc/thread-self/status");
    long total = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:")) {
            // Parsing starts just after the colon, and strtol skips the white space before the
            // number.
            total += std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
        }
    }
    return total;
}

// Lets the service sit on a real Qt loop for the given time and counts how often the thread was
// switched out. The seconds must be above zero, as the rate divides by them; main sees to that.
void benchIdle(const fs::path& folder, int seconds) {
    platform::QtRunLoop loop;
    platform::SystemClock clock;
    platform::testing::FakeBackground background{true};
    platform::testing::FakeBootTimeScheduler bootTimers;
    CountingPasteboard pasteboard;
    tavrin::testing::InMemorySettings settings;
    settings.edit([](TavrinSettings& s) { s.enableTextModule = true; });
    ClipboardMonitorService service(ClipboardMonitorService::Dependencies{.pasteboard = pasteboard,
                                                                          .runLoop = loop,
                                                                          .clock = clock,
                                                                          .background = background,
                                                                          .bootTimers = bootTimers,
                                                                          .imageCodec = nullptr,
                                                                          .storageURL = folder / "idle.json",
                                                                          .settingsManager = &settings});
    // Drops the reads made while the service was being built, so the idle time alone is counted.
    // The switch count is taken after the set-up for the same reason.
    pasteboard.reads = 0;
    const long before = contextSwitches();
    // Ends the exec() below, which would otherwise go on running. This timer's own wakeup is part
    // of the count.
    QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    const long wakeups = contextSwitches() - before;
    // The count is scaled to a minute: 45 switches in 30 seconds print as 90.0.
    std::printf("idle with polling on, %d s: %d polls, main thread woke %ld times = %.1f a minute\n", seconds,
                pasteboard.reads, wakeups, static_cast<double>(wakeups) * 60.0 / seconds);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max raises that to 1. So "90" gives 90,
    // "abc" gives 1, and no argument gives 60.
    const int idleSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    std::string pattern = (fs::temp_directory_path() / "tavrin-bench-clipboard-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and the folder's path may
    // be taken from pattern only after it succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder(pattern);
    benchCaptures(folder / "captures");
    benchDetector();
    benchSearch();
    benchIdle(folder, idleSeconds);
    // With an error code remove_all reports a failure instead of throwing, and a folder that
    // cannot be removed does not change the exit status. Each bench has destroyed its service by
    // now.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
