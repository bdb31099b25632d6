#include "Platform/Linux/DisplayIdentity.h"
#include "Platform/Linux/Edid.h"
#include "Support/FoundationFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <sys/stat.h>

namespace {

using platform::ConnectedDisplay;
using platform::DisplayIdentity;
using platform::Edid;
using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kFixtures = TAVRIN_LINUX_FIXTURES;

Bytes readFixture(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The recorded monitor: maker XYZ, product 0x2701, serial 0x12345678,
// serial text "HZ27A0042", name "HORIZON 27".
Bytes horizon() {
    return readFixture(kFixtures / "edid" / "horizon27.bin");
}

void fixChecksum(Bytes& block) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < 127; ++i) {
        sum += block[i];
    }
    block[127] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

// The fixture with its serial number and text descriptor taken out, as many
// monitors ship.
Bytes horizonWithoutSerial() {
    Bytes block = horizon();
    std::fill(block.begin() + 12, block.begin() + 16, 0);
    block[72 + 3] = 0x10; // the serial text descriptor becomes a dummy one
    fixChecksum(block);
    return block;
}

TEST(Edid, ReadsMakerProductSerialAndDescriptorsOfABaseBlock) {
    const auto edid = Edid::parse(horizon());
    ASSERT_TRUE(edid);
    EXPECT_EQ(edid->manufacturer, "XYZ");
    EXPECT_EQ(edid->manufacturerCode, 0x633A);
    EXPECT_EQ(edid->productCode, 0x2701);
    EXPECT_EQ(edid->serialNumber, 0x12345678U);
    EXPECT_EQ(edid->monitorName, "HORIZON 27");
    EXPECT_EQ(edid->serialText, "HZ27A0042");

    // Extension blocks after the base block change nothing.
    Bytes extended = horizon();
    extended.resize(256, 0x42);
    EXPECT_EQ(Edid::parse(extended), edid);

    const auto bare = Edid::parse(horizonWithoutSerial());
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->serialNumber, 0U);
    EXPECT_EQ(bare->serialText, "");
    EXPECT_EQ(bare->monitorName, "HORIZON 27");
}

TEST(Edid, ABrokenOrShortBlockIsNoEdid) {
    const Bytes good = horizon();
    ASSERT_EQ(good.size(), Edid::kBlockSize);
    Bytes badChecksum = good;
    badChecksum[100] ^= 0x01;
    Bytes badHeader = good;
    badHeader[0] = 0x01;
    fixChecksum(badHeader);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    for (const auto& c : std::vector<Case>{{"empty", {}},
                                           {"short", Bytes(good.begin(), good.begin() + 127)},
                                           {"checksum", badChecksum},
                                           {"header", badHeader},
                                           {"text", Bytes{'b', 'r', 'o', 'k', 'e', 'n', '\n'}}}) {
        EXPECT_FALSE(Edid::parse(c.bytes)) << c.what;
    }
}

TEST(Edid, DescriptorTextKeepsOnlyPrintableCharacters) {
    Bytes block = horizon();
    const char name[13] = {'\x1b', '[', '2', 'J', ' ', 'N', 'a', 'm', 'e', ' ', '\x0a', ' ', ' '};
    std::copy(std::begin(name), std::end(name), block.begin() + 90 + 5);
    fixChecksum(block);
    const auto edid = Edid::parse(block);
    ASSERT_TRUE(edid);
    EXPECT_EQ(edid->monitorName, "[2J Name");
}

TEST(Edid, IdentityIsAStableUuidOfTheUnitNotOfThePort) {
    const auto edid = Edid::parse(horizon());
    ASSERT_TRUE(edid);
    // Stored in the settings: a change here loses every user's choice of screen.
    EXPECT_EQ(edid->identity(), "68C3A038-99FE-5C3E-ABB2-F260817B6E4A");
    EXPECT_EQ(Edid::connectorIdentity("HDMI-1"), "4D2E9D12-BAFC-5648-AD00-36B52A18C57B");
    EXPECT_EQ(edid->identityOn("DP-1"), "A16EB5F3-2CB4-5C4D-84E5-A7EF6B993238");

    // Another unit of the same model is another screen, whichever part tells them apart.
    auto otherSerial = *edid;
    otherSerial.serialNumber += 1;
    auto otherText = *edid;
    otherText.serialText = "HZ27A0043";
    auto otherModel = *edid;
    otherModel.productCode += 1;
    for (const auto& other : {otherSerial, otherText, otherModel}) {
        EXPECT_NE(other.identity(), edid->identity());
    }
    // The name is not part of it.
    auto renamed = *edid;
    renamed.monitorName = "Other";
    EXPECT_EQ(renamed.identity(), edid->identity());
}

TEST(DisplayIdentity, AMonitorMovedToAnotherPortKeepsItsIdentityAndName) {
    const auto edid = Edid::parse(horizon());
    const auto before = DisplayIdentity::forDisplays({{"HDMI-1", edid, "fallback"}});
    const auto after =
        DisplayIdentity::forDisplays({{"eDP-1", std::nullopt, "Built-in"}, {"DP-2", edid, "fallback"}});
    ASSERT_EQ(before.size(), 1U);
    ASSERT_EQ(after.size(), 2U);
    EXPECT_EQ(before[0], (DisplayIdentity{edid->identity(), "HORIZON 27"}));
    EXPECT_EQ(after[1], before[0]);
    EXPECT_EQ(after[0], (DisplayIdentity{Edid::connectorIdentity("eDP-1"), "Built-in"}));
}

TEST(DisplayIdentity, NamesFallBackAndTwinsAreToldApartByPort) {
    auto nameless = Edid::parse(horizon());
    nameless->monitorName.clear();
    EXPECT_EQ(DisplayIdentity::forDisplays({{"DP-1", nameless, "XYZ 2701"}})[0].name, "XYZ 2701");
    EXPECT_EQ(DisplayIdentity::forDisplays({{"DP-1", std::nullopt, ""}})[0].name, "DP-1");

    // Two units of a model without serial numbers give the same EDID: only
    // the port tells them apart, so each is remembered on its own port.
    const auto twin = Edid::parse(horizonWithoutSerial());
    const auto list = DisplayIdentity::forDisplays({{"DP-1", twin, ""}, {"DP-2", twin, ""}});
    ASSERT_EQ(list.size(), 2U);
    EXPECT_EQ(list[0], (DisplayIdentity{twin->identityOn("DP-1"), "HORIZON 27 (DP-1)"}));
    EXPECT_EQ(list[1], (DisplayIdentity{twin->identityOn("DP-2"), "HORIZON 27 (DP-2)"}));

    // Two units with serials share a model name only.
    const auto one = Edid::parse(horizon());
    auto other = *one;
    other.serialNumber = 7;
    const auto pair = DisplayIdentity::forDisplays({{"DP-1", one, ""}, {"DP-2", other, ""}});
    EXPECT_EQ(pair[0].identity, one->identity());
    EXPECT_EQ(pair[1].identity, other.identity());
    EXPECT_EQ(pair[1].name, "HORIZON 27 (DP-2)");

    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-5[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    for (const auto& d : list) {
        EXPECT_TRUE(std::regex_match(d.identity, uuid)) << d.identity;
    }
}

TEST(Edid, ReadsTheConnectorsEdidFromAnyCard) {
    const auto drm = kFixtures / "drm";
    EXPECT_EQ(Edid::readFromDrm(drm, "DP-1"), horizon()) << "card0's DP-1 has nothing plugged in";
    EXPECT_EQ(Edid::readFromDrm(drm, "DP-10"), (Bytes{'b', 'r', 'o', 'k', 'e', 'n', '\n'}));
    EXPECT_TRUE(Edid::readFromDrm(drm, "HDMI-A-1").empty());
    EXPECT_TRUE(Edid::readFromDrm(drm, "HDMI-1").empty());
    EXPECT_TRUE(Edid::readFromDrm(drm, "").empty());
    EXPECT_TRUE(Edid::readFromDrm(kFixtures / "no-such-folder", "DP-1").empty());

    // Something other than a file in its place is no EDID, and no wait.
    tavrin::testing::TempDir tree;
    std::filesystem::create_directories(tree.path() / "card0-DP-1");
    ASSERT_EQ(::mkfifo((tree.path() / "card0-DP-1" / "edid").c_str(), 0600), 0);
    EXPECT_TRUE(Edid::readFromDrm(tree.path(), "DP-1").empty());
}

} // namespace
