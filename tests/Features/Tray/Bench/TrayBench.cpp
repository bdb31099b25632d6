// What the file tray costs, measured on this machine (run it by hand:
// bin/tavrin_bench_tray [rounds, default 30]). Not a test: it prints figures
// and judges nothing.
//
// - thumbnail of a 4000 × 3000 JPEG at the cards' 192 × 128: from the
//   request to the answer on the main loop, through the real backend on a
//   thread pool, the cache emptied each round so that every round decodes;
// - main-thread time per request: the request call itself plus every step
//   the service runs on the main loop for it (the goal is no decoding there,
//   so a small fraction of a millisecond);
// - the shelf's cleanup of 30 entries of which 5 files were moved (3 renamed
//   in their folder, 2 moved one folder up), the shelf built and filled
//   anew each round on the real bookmarks and mount table; background work
//   runs at once on the calling thread, so the figure is the work itself;
// - the drag detector on a private X server (Xvfb, when installed): how
//   many events it handles while the pointer makes 1,000 moves with no
//   button held (the goal is 0), and, to show the count works, a press,
//   100 moves and the release.
//
// Everything lives in a temporary folder that is removed afterwards.

#include "Features/Tray/FileShelf/Services/DragDetectorService.h"
#include "Features/Tray/FileShelf/Services/FileShelfService.h"
#include "Features/Tray/FileShelf/Services/ThumbnailService.h"
#include "Platform/Linux/InodeFileBookmarks.h"
#include "Platform/Linux/ProcMountTable.h"
#include "Platform/Linux/Qt/DesktopThumbnails.h"
#include "Platform/Linux/Qt/PrivateServer.h"
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Linux/Qt/X11GlobalMouseEventMonitor.h"
#include "Platform/Linux/SystemClock.h"
#include "Platform/Linux/ThreadPoolBackground.h"
#include "Platform/Linux/X11DragPasteboard.h"
#include "Platform/Logger.h"
#include "Platform/Testing/FakeBackground.h"
#include "Support/BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace fs = std::filesystem;

namespace {

using namespace tavrin::bench;

// The main loop, timing every step posted to it.
class TimedRunLoop final : public platform::RunLoop {
public:
    explicit TimedRunLoop(platform::RunLoop& inner) : inner_(inner) {}
    double spentMs = 0;

    void post(std::function<void()> work) override {
        inner_.post([this, work = std::move(work)] {
            const auto start = Clock::now();
            work();
            spentMs += since(start);
        });
    }
    TimerId after(double seconds, std::function<void()> work) override {
        return inner_.after(seconds, std::move(work));
    }
    TimerId every(double seconds, std::function<void()> work) override {
        return inner_.every(seconds, std::move(work));
    }
    void cancel(TimerId id) override { inner_.cancel(id); }
    bool isMainThread() const override { return inner_.isMainThread(); }

private:
    platform::RunLoop& inner_;
};

// A photo-like picture that compresses as photos do: gradients and detail.
void writePhoto(const fs::path& file) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(1, QColor(220, 180, 120));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 4000; ++i) {
        p.fillRect((i * 7919) % 4000, (i * 104729) % 3000, 12 + i % 40, 8 + i % 30,
                   QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
    }
    p.end();
    image.save(QString::fromStdString(file.string()), "JPEG", 90);
}

void benchThumbnails(const fs::path& folder, int rounds) {
    const auto photo = folder / "photo.jpg";
    writePhoto(photo);
    std::printf("photo: 4000 × 3000 JPEG, %.1f MB\n", static_cast<double>(fs::file_size(photo)) / 1e6);

    platform::QtRunLoop qtLoop;
    TimedRunLoop loop(qtLoop);
    platform::ThreadPoolBackground background;
    auto thumbnails = std::make_shared<platform::DesktopThumbnails>(
        std::make_shared<platform::QtImageCodec>(),
        platform::DesktopThumbnails::Options{.cacheRoot = folder / "thumbnails", .bus = std::nullopt});

    std::vector<double> total;
    std::vector<double> mainThread;
    ThumbnailImagePtr last;
    for (int round = 0; round < rounds; ++round) {
        ThumbnailService service(
            std::make_shared<ThumbnailMemoryCache>(ThumbnailService::kSharedCacheCapacity),
            std::make_shared<ThumbnailRequestCoalescer>(), thumbnails, loop, background);
        bool answered = false;
        loop.spentMs = 0;
        const auto start = Clock::now();
        service.thumbnail(photo, {192, 128}, [&](ThumbnailImagePtr image) {
            last = std::move(image);
            answered = true;
        });
        const double callMs = since(start);
        while (!answered && since(start) < 10'000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        total.push_back(since(start));
        mainThread.push_back(callMs + loop.spentMs);
    }
    print("thumbnail 4000x3000 JPEG at 192x128 (request→answer)", percentiles(total), 3);
    print("main-thread time per request", percentiles(mainThread), 3);
    if (last) {
        std::printf("answer: %d × %d pixels, shown at %.0f × %.0f points\n", last->pixels.width,
                    last->pixels.height, last->pointWidth(), last->pointHeight());
    }
}

void benchCleanup(const fs::path& folder, int rounds) {
    platform::SystemClock clock;
    platform::QtRunLoop loop;
    platform::testing::FakeBackground background{true};
    platform::InodeFileBookmarks bookmarks;
    platform::ProcMountTable mounts;
    std::vector<double> moved;
    std::vector<double> still;
    std::size_t kept = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto root = folder / ("shelf-" + std::to_string(round));
        const auto files = root / "home" / "Downloads" / "dropped";
        fs::create_directories(files);
        std::vector<fs::path> paths;
        for (int i = 0; i < FileShelfService::maxItemLimit; ++i) {
            paths.push_back(files / ("file-" + std::to_string(i) + ".txt"));
            std::ofstream(paths.back()) << "entry " << i;
        }
        FileShelfService shelf(root / "data" / FileShelfService::kFileName, root / "home",
                               FileShelfService::Dependencies{background, loop, clock, bookmarks, mounts});
        shelf.addItems(paths);

        auto start = Clock::now();
        shelf.cleanupInvalidItems();
        still.push_back(since(start));

        for (int i = 0; i < 3; ++i) {
            fs::rename(paths[static_cast<std::size_t>(i)], files / ("renamed-" + std::to_string(i) + ".txt"));
        }
        for (int i = 3; i < 5; ++i) {
            fs::rename(paths[static_cast<std::size_t>(i)],
                       files.parent_path() / paths[static_cast<std::size_t>(i)].filename());
        }
        start = Clock::now();
        shelf.cleanupInvalidItems();
        moved.push_back(since(start));
        kept = shelf.items()->size();
    }
    print("cleanup of 30 entries, nothing moved", percentiles(still), 3);
    print("cleanup of 30 entries, 5 files moved", percentiles(moved), 3);
    std::printf("entries kept after the cleanup: %zu of 30\n", kept);
}

void settle(int ms) {
    const auto start = Clock::now();
    while (since(start) < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void benchDragDetector(const std::string& display) {
    platform::Logger logger("com.tavrin.zodiz", "FileShelf");
    platform::QtRunLoop loop;
    platform::X11GlobalMouseEventMonitor monitor(logger);
    platform::X11DragPasteboard pasteboard(display, logger);
    DragDetectorService detector(
        DragDetectorService::Dependencies{.monitor = monitor,
                                          .dragPasteboard = pasteboard,
                                          .runLoop = loop,
                                          .activeScreenFrame =
                                              [] {
                                                  return platform::Rect{0, 0, 1280, 800};
                                              },
                                          .settingsManager = nullptr});
    if (!monitor.isWatching()) {
        std::printf("drag detector: no XInput 2 on the display, not measured\n");
        return;
    }
    xcb_connection_t* hand = xcb_connect(display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(hand)).data->root;
    const auto moves = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int step = i % 2 == 0 ? 3 : -3;
            // Relative motion, as a device makes it: a warp reaches no raw-event listener.
            xcb_test_fake_input(hand, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, root,
                                static_cast<std::int16_t>(step), static_cast<std::int16_t>(step), 0);
        }
        free(xcb_get_input_focus_reply(hand, xcb_get_input_focus(hand), nullptr));
    };
    const auto button = [&](std::uint8_t type) {
        xcb_test_fake_input(hand, type, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
        free(xcb_get_input_focus_reply(hand, xcb_get_input_focus(hand), nullptr));
    };
    xcb_test_fake_input(hand, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 640, 400, 0);
    settle(200);

    const auto before = detector.handledEventCount();
    moves(1000);
    settle(300);
    const auto idle = detector.handledEventCount() - before;

    const auto held = detector.handledEventCount();
    button(XCB_BUTTON_PRESS);
    settle(100);
    moves(100);
    settle(300);
    button(XCB_BUTTON_RELEASE);
    settle(100);
    const auto dragged = detector.handledEventCount() - held;
    xcb_disconnect(hand);

    std::printf("drag detector runs for 1,000 moves, no button held: %llu (goal 0)\n",
                static_cast<unsigned long long>(idle));
    // The backend reports the moves that arrive together as one drag event.
    std::printf("drag detector runs for a press, 100 moves, release: %llu\n",
                static_cast<unsigned long long>(dragged));
}

} // namespace

int main(int argc, char** argv) {
    // A private X server for the detector, when there is one to start; the
    // thumbnails need no display and run offscreen otherwise.
    std::unique_ptr<tavrin::testing::PrivateServer> xserver;
    if (tavrin::testing::PrivateServer::isInstalled("Xvfb")) {
        xserver = tavrin::testing::PrivateServer::start(
            {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
    }
    std::string display;
    if (xserver) {
        display = ":" + xserver->line();
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    const fs::path folder = fs::temp_directory_path() / ("tavrin-bench-tray-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    benchThumbnails(folder, rounds);
    benchCleanup(folder, rounds);
    if (xserver) {
        benchDragDetector(display);
    } else {
        std::printf("drag detector: Xvfb is not installed, not measured\n");
    }
    std::error_code error;
    fs::remove_all(folder, error);
    return 0;
}
