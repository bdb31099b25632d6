/*
 * Log text is followed along its whole path here: a Logger formats its arguments, the shared
 * LogHub keeps the entry in memory, and the sinks attached to the hub receive it too. The
 * retention tests skip the Logger and append handmade entries, so that timestamps and sizes are
 * exact. The hub is one object shared by all these tests, so a test that checks what the ring
 * holds clears it first, and a sink added by hand has to be removed again.
 */
#include "Platform/Logger.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <numeric>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

TEST(Logger, PrivateArgumentsAreNeverStoredInTheClear) {
    platform::testing::LogCapture capture;
    Logger log("com.tavrin.zodiz", "App");
    // Only the argument marked public is shown. The one marked private and the bare %@ both come
    // out as <private>, so an unmarked argument counts as private.
    log.error("Archivo %{public}s de %{private}s con %@", "a.json", "ana@example.com", "texto");
    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Archivo a.json de <private> con <private>");
    EXPECT_EQ(entries[0].category, "App");
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    // The ring is checked apart from the capture, because it holds an entry of its own that could
    // differ from what a sink was given.
    const auto recent = LogHub::shared().recent(1);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].message.find("ana@example.com"), std::string::npos);
}

TEST(Logger, TheRingBufferKeepsOnlyTheNewestEntries) {
    LogHub::shared().clearRecent();
    Logger log("com.tavrin.zodiz", "UI");
    // Entries are numbered from 0 to kCapacity + 4, five more than fit. Numbers 0 to 4 fall out,
    // which leaves "n 5" at the front and kCapacity + 4 at the back.
    for (std::size_t i = 0; i < LogHub::kCapacity + 5; ++i) {
        log.debug("n %d", static_cast<int>(i));
    }
    const auto recent = LogHub::shared().recent();
    ASSERT_EQ(recent.size(), LogHub::kCapacity);
    EXPECT_EQ(recent.front().message, "n 5");
    EXPECT_EQ(recent.back().message, "n " + std::to_string(LogHub::kCapacity + 4));
}

TEST(Logger, AMismatchedFormatStillLogsSafely) {
    platform::testing::LogCapture capture;
    // The string meets %d and is hidden like any unmarked argument. Nothing is left for %@, which
    // prints as empty text, hence the two spaces before the closing marker.
    Logger("com.tavrin.zodiz", "App").info("valor %d y %@", "texto");
    EXPECT_EQ(capture.entries().at(0).message, "valor <private> y  <formato incompatible>");
}

LogEntry entryAt(double timestamp, std::string message) {
    LogEntry entry;
    entry.timestamp = timestamp;
    entry.subsystem = "com.tavrin.zodiz";
    entry.category = "App";
    entry.message = std::move(message);
    return entry;
}

std::vector<std::string> messagesOf(const std::vector<LogEntry>& entries) {
    std::vector<std::string> messages;
    for (const auto& entry : entries) {
        messages.push_back(entry.message);
    }
    return messages;
}

std::size_t bytesOf(const std::vector<LogEntry>& entries) {
    return std::accumulate(entries.begin(), entries.end(), std::size_t{0},
                           [](std::size_t sum, const LogEntry& e) { return sum + LogHub::storedBytes(e); });
}

TEST(LogHub, KeepsTheHourBeforeTheNewestEntryInTheOrderWritten) {
    auto& hub = LogHub::shared();
    hub.clearRecent();
    // The base time is arbitrary, since age is measured between entries and not against the real
    // clock.
    const double t = 800'000'000;
    hub.append(entryAt(t, "too old"));
    hub.append(entryAt(t + 100, "one hour before"));
    hub.append(entryAt(t + 50, "written later, stamped earlier"));
    hub.append(entryAt(t + 2000, "half an hour"));
    EXPECT_EQ(hub.recent().size(), 4u);
    // The limit now lies at t + 100. The entry stamped exactly there is 3600 seconds old and
    // stays, and the one at t + 50 stays behind it although it is 3650 seconds old. Only the entry
    // at the front, stamped t, goes.
    hub.append(entryAt(t + 3700, "newest"));
    // Age counts from the newest entry, and the order stays the order written,
    // whatever the stamps say.
    EXPECT_EQ(messagesOf(hub.recent()),
              (std::vector<std::string>{"one hour before", "written later, stamped earlier", "half an hour",
                                        "newest"}));
    // Even the previous newest entry is now 3601 seconds old, one past the limit, so nothing but
    // the new one remains.
    hub.append(entryAt(t + 3700 + 3601, "an hour and a second later"));
    EXPECT_EQ(messagesOf(hub.recent()), std::vector<std::string>{"an hour and a second later"});
    hub.clearRecent();
}

TEST(LogHub, KeepsNoMoreTextThanItsByteBound) {
    auto& hub = LogHub::shared();
    hub.clearRecent();
    const std::size_t messageBytes = 100'000;
    for (int i = 0; i < 30; ++i) {
        // One digit plus messageBytes - 1 letters gives exactly 100,000 bytes per message.
        hub.append(entryAt(1000 + i, std::to_string(i % 10) + std::string(messageBytes - 1, 'x')));
    }
    const auto recent = hub.recent();
    // The bound counts subsystem and category as well as the message: 100,000 + 16 + 3 = 100,019
    // bytes. Thirty of these must exceed kMaximumBytes, or nothing would be dropped and the count
    // below would not match.
    const std::size_t each =
        messageBytes + std::string("com.tavrin.zodiz").size() + std::string("App").size();
    ASSERT_EQ(recent.size(), LogHub::kMaximumBytes / each);
    EXPECT_LE(bytesOf(recent), LogHub::kMaximumBytes);
    // One more entry would have passed the bound, so the hub drops no more than it has to.
    EXPECT_GT(bytesOf(recent) + each, LogHub::kMaximumBytes);
    // The newest stay, oldest first.
    EXPECT_EQ(recent.back().timestamp, 1029);
    // Stamps run from 1000 to 1029. With n entries kept, the oldest is 1029 - (n - 1), which is
    // 1030 - n.
    EXPECT_EQ(recent.front().timestamp, 1030 - static_cast<double>(recent.size()));
    hub.clearRecent();
}

TEST(LogHub, CutsASingleEntryLargerThanTheBoundAndStillSendsItWhole) {
    auto& hub = LogHub::shared();
    hub.clearRecent();
    platform::testing::LogCapture capture;
    hub.append(entryAt(1000, "small"));
    // Two-byte characters, so a cut at a byte count can fall inside one.
    std::string huge;
    // The loop counts characters, so the text ends up twice as long as the bound in bytes.
    for (std::size_t i = 0; i < LogHub::kMaximumBytes; ++i) {
        huge += "é";
    }
    hub.append(entryAt(1001, huge));

    const auto recent = hub.recent();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_LE(LogHub::storedBytes(recent[0]), LogHub::kMaximumBytes);
    // The cut has to be tight: the result, marker included, may lie at most 15 bytes under the
    // bound, which leaves room for backing up to a whole character.
    EXPECT_GT(LogHub::storedBytes(recent[0]), LogHub::kMaximumBytes - 16);
    EXPECT_TRUE(platform::isValidUtf8(recent[0].message));
    // substr counts bytes, so four of them are two characters.
    EXPECT_EQ(recent[0].message.substr(0, 4), "éé");
    EXPECT_TRUE(recent[0].message.ends_with(" <recortado>"));
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[1].message, huge);

    // This entry needs 5 + 16 + 3 = 24 bytes and at most 15 are free, so the cut entry has to
    // leave to make room.
    hub.append(entryAt(1002, "after"));
    EXPECT_EQ(messagesOf(hub.recent()), std::vector<std::string>{"after"});
    hub.clearRecent();
}

// Standard error, caught in a file while it lives.
class StderrCapture final {
public:
    // The flush comes before the descriptor is swapped, so that text already buffered goes to the
    // real standard error and not into the file. The duplicate in saved_ is what restore() later
    // puts back.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* file = std::tmpfile();
        file_ = file;
        ::dup2(::fileno(file), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }

    // Ends the capture before reading, so anything printed after the first call goes to the real
    // standard error. The rewind is needed because the writes left the file position at the end.
    std::string text() {
        restore();
        std::rewind(file_);
        std::string out;
        char buffer[4096];
        while (const auto n = std::fread(buffer, 1, sizeof buffer, file_)) {
            out.append(buffer, n);
        }
        return out;
    }

private:
    // Runs from both text() and the destructor; setting saved_ to -1 makes the second run do
    // nothing. The flush must come before the descriptor is put back, or buffered text would miss
    // the file.
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

TEST(Logger, APrivateArgumentReachesNeitherTheRingNorStandardErrorInTheClear) {
    LogHub::shared().clearRecent();
    auto sink = std::make_shared<StderrLogSink>(LogLevel::Debug);
    LogHub::shared().addSink(sink);
    // Declared outside the block because the capture ends with it, and a failing check should
    // print to the real standard error.
    std::string printed;
    {
        StderrCapture capture;
        Logger("com.tavrin.zodiz", "App")
            .info("Enviado por %{private}s desde %{public}s", "ana@example.com", "/tmp");
        printed = capture.text();
    }
    // The hub outlives this test and would go on printing later entries through the sink.
    LogHub::shared().removeSink(sink);

    EXPECT_NE(printed.find("Enviado por <private> desde /tmp"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("ana@example.com"), std::string::npos);
    for (const auto& entry : LogHub::shared().recent()) {
        EXPECT_EQ(entry.message.find("ana@example.com"), std::string::npos);
    }
    ASSERT_FALSE(LogHub::shared().recent().empty());
    EXPECT_EQ(LogHub::shared().recent().back().message, "Enviado por <private> desde /tmp");
}

} // namespace
