/*
 * Checks the Qt run loop and the Qt image codec without a window. The run loop tests post work
 * from a second thread and start timers, then spin the event loop until the effects show. The
 * codec tests encode a drawn image as PNG in memory and look at single pixels after it is decoded
 * and scaled.
 */
#include "Platform/Linux/Qt/QtImageCodec.h"
#include "Platform/Linux/Qt/QtRunLoop.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <thread>

namespace {

class QtBackends : public ::testing::Test {
protected:
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static. The application is created once and left alive for the tests that follow.
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "tavrin_platform_qt_tests";
            static char* argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }

    // Spins the event loop until `done` or a bounded deadline.
    static bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Asks once more after the loop, so work finished by the last round of events counts even
        // when the time is up.
        return done();
    }

    static std::vector<std::uint8_t> png(const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(QtBackends, RunLoopRunsWorkPostedFromAnotherThreadOnTheMainThread) {
    platform::QtRunLoop loop;
    EXPECT_TRUE(loop.isMainThread());
    bool ranOnMain = false;
    bool done = false;
    std::thread worker([&] {
        EXPECT_FALSE(loop.isMainThread());
        loop.post([&] {
            ranOnMain = loop.isMainThread();
            done = true;
        });
    });
    // The worker only posts. After the join, both flags are written and read on the main thread
    // alone, so they need no lock.
    worker.join();
    ASSERT_TRUE(spinUntil([&] { return done; }));
    EXPECT_TRUE(ranOnMain);
}

TEST_F(QtBackends, RunLoopTimersFireRepeatAndCancel) {
    platform::QtRunLoop loop;
    int once = 0;
    int ticks = 0;
    int cancelled = 0;
    loop.after(0.01, [&] { ++once; });
    const auto dropped = loop.after(0.01, [&] { ++cancelled; });
    // Cancelled before any event is processed, so the timer has had no chance to fire.
    loop.cancel(dropped);
    const auto tick = loop.every(0.01, [&] { ++ticks; });
    ASSERT_TRUE(spinUntil([&] { return once == 1 && ticks >= 3; }));
    loop.cancel(tick);
    const int seen = ticks;
    // Waits 60 ms, about six periods of the 10 ms timer, so one that survived its cancel would
    // show.
    spinUntil([] { return false; }, 60);
    EXPECT_EQ(ticks, seen);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(QtBackends, ImageCodecScalesToStraightRGBA) {
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(0, 0, 32, 64, QColor(255, 0, 0));
    p.fillRect(32, 0, 32, 32, QColor(0, 0, 255));
    p.end();
    platform::QtImageCodec codec;
    const auto decoded = codec.decodeScaled(png(image), 32, 32);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->pixels.size(), 32u * 32u * 4u);
    // Scaling halves each coordinate: (4, 20) comes from around (8, 40) in the red half, (28, 4)
    // from (56, 8) in the blue square, and (28, 28) from (56, 56), which was left transparent.
    const auto* left = decoded->pixel(4, 20);
    EXPECT_EQ((std::vector<int>{left[0], left[1], left[2], left[3]}), (std::vector<int>{255, 0, 0, 255}));
    const auto* topRight = decoded->pixel(28, 4);
    EXPECT_EQ((std::vector<int>{topRight[0], topRight[2], topRight[3]}), (std::vector<int>{0, 255, 255}));
    EXPECT_EQ(decoded->pixel(28, 28)[3], 0);
}

TEST_F(QtBackends, ImageCodecRefusesWhatIsNoImage) {
    platform::QtImageCodec codec;
    const std::vector<std::uint8_t> junk{'n', 'o', 'p', 'e'};
    EXPECT_FALSE(codec.decodeScaled(junk, 32, 32));
    EXPECT_FALSE(codec.decodeScaled({}, 32, 32));
}

} // namespace
