#include "Features/Monitor/Services/SystemMonitorService.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemMonitorServiceTests, CoresOfBothReadingsMakeTheLoad) {
    ProcessorTicks before;
    before.cores[0] = {.user = 100, .idle = 100};
    ProcessorTicks after;
    after.cores[0] = {.user = 150, .idle = 150};
    const auto load = SystemMonitorService::cpuLoad(after, before);
    ASSERT_TRUE(load.has_value());
    EXPECT_DOUBLE_EQ(load->user, 50);
}

} // namespace
