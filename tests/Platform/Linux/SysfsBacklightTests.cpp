/*
 * Builds small imitations of the sysfs backlight tree in a temporary folder and checks which
 * device SysfsBacklight picks from them. Each tree holds one folder per device with one file per
 * attribute, written by the two helpers. The last test needs no tree, as it calls the static
 * conversions directly.
 */
#include "Platform/Linux/SysfsBacklight.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using platform::SysfsBacklight;

void writeAttribute(const std::filesystem::path& folder, const char* name, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name) << text;
}

void addBacklight(const std::filesystem::path& root, const std::string& name, const std::string& type,
                  const std::string& level, const std::string& max) {
    writeAttribute(root / name, "brightness", level);
    writeAttribute(root / name, "max_brightness", max);
    if (!type.empty()) {
        writeAttribute(root / name, "type", type + "\n");
    }
}

TEST(SysfsBacklightTest, PrefersFirmwareThenPlatformThenRaw) {
    tavrin::testing::TempDir tree;
    addBacklight(tree.path(), "intel_backlight", "raw", "9600\n", "19200\n");
    addBacklight(tree.path(), "acpi_video0", "firmware", "5\n", "10\n");
    addBacklight(tree.path(), "dell_backlight", "platform", "1\n", "4\n");

    // The raw device also stands at half (9600 of 19200), so it is the name, not the fraction,
    // that shows the firmware one won.
    const auto device = SysfsBacklight(tree.path()).preferredDevice();

    ASSERT_TRUE(device.has_value());
    EXPECT_EQ(device->name, "acpi_video0");
    EXPECT_FLOAT_EQ(device->fraction().value(), 0.5F);
}

TEST(SysfsBacklightTest, SkipsDevicesThatCannotBeRead) {
    tavrin::testing::TempDir tree;
    // Both unreadable devices are of the preferred firmware type, so a raw device can win only if
    // they are dropped before ranking. "half" has no max_brightness at all.
    addBacklight(tree.path(), "broken", "firmware", "garbage", "10");
    addBacklight(tree.path(), "zero_max", "firmware", "0", "0");
    writeAttribute(tree.path() / "half", "brightness", "3");
    addBacklight(tree.path(), "amdgpu_bl0", "raw", "64\n", "255\n");

    const auto device = SysfsBacklight(tree.path()).preferredDevice();

    ASSERT_TRUE(device.has_value());
    EXPECT_EQ(device->name, "amdgpu_bl0");
    EXPECT_FALSE(SysfsBacklight(tree.path() / "absent").preferredDevice().has_value());
}

TEST(SysfsBacklightTest, ParsesAndConvertsLevels) {
    EXPECT_EQ(SysfsBacklight::parseLevel("19200\n"), 19200);
    EXPECT_EQ(SysfsBacklight::parseLevel(""), std::nullopt);
    EXPECT_EQ(SysfsBacklight::parseLevel("-3"), std::nullopt);
    EXPECT_EQ(SysfsBacklight::parseLevel("12a"), std::nullopt);

    // 0.4 * 19200 = 7680. Fractions outside 0 to 1 are clamped, so 1.7 gives the maximum, 255, and
    // -1 gives 0.
    EXPECT_EQ(SysfsBacklight::rawLevel(0.4F, 19200), 7680U);
    EXPECT_EQ(SysfsBacklight::rawLevel(1.7F, 255), 255U);
    EXPECT_EQ(SysfsBacklight::rawLevel(-1.0F, 255), 0U);
    EXPECT_EQ(SysfsBacklight::rawLevel(0.5F, 0), 0U);
}

} // namespace
