#include "Platform/Logger.h"
#include "Platform/Testing/LogCapture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Logger, PrivateArgumentsAreNeverStoredInTheClear) {
    platform::testing::LogCapture capture;
    Logger log("com.tavrin.zodiz", "App");
    log.error("Archivo %{public}s de %{private}s con %@", "a.json", "ana@example.com", "texto");
    const auto entries = capture.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "Archivo a.json de <private> con <private>");
    EXPECT_EQ(entries[0].category, "App");
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    const auto recent = LogHub::shared().recent(1);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].message.find("ana@example.com"), std::string::npos);
}

TEST(Logger, TheRingBufferKeepsOnlyTheNewestEntries) {
    LogHub::shared().clearRecent();
    Logger log("com.tavrin.zodiz", "UI");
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
    Logger("com.tavrin.zodiz", "App").info("valor %d y %@", "texto");
    EXPECT_EQ(capture.entries().at(0).message, "valor <private> y  <formato incompatible>");
}

} // namespace
