/*
 * Runs QtScreens against a virtual X server and checks the geometry, name and identity it reports
 * for the single screen. The tests between them cover three sources of identity: the EDID property
 * on the RandR output, an edid file in a directory tree like the kernel's, and the connector name
 * when neither gives a usable EDID. XvfbOutput plants the property over a connection of its own
 * and removes it when it goes, because a property left on the server would change what a later
 * test sees. The first test also passes the result through DisplayManager.
 */
#include "Platform/Linux/Qt/QtScreens.h"

#include "Core/SystemServices/DisplayManager.h"
#include "Platform/Linux/Edid.h"
#include "Platform/Linux/XcbAtom.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "Support/QtTestApp.h"
#include "XcbRoundTrip.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

using tavrin::testing::XvfbServer;

namespace {

using BareSettings = tavrin::testing::InMemorySettings;

// The first RandR output of the test's X server, on a connection of the
// test's own, to set the properties a monitor's driver would.
class XvfbOutput final {
public:
    // Any failure here leaves output_ at 0 or edid_ at XCB_ATOM_NONE, which valid() reports; tests
    // must check it before calling setEdid().
    XvfbOutput() : connection_(xcb_connect(XvfbServer::display().c_str(), nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) {
            return;
        }
        const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        auto* resources = xcb_randr_get_screen_resources_current_reply(
            connection_, xcb_randr_get_screen_resources_current(connection_, root->root), nullptr);
        // The reply is null when the request fails, and a server may list no outputs, so both are
        // ruled out before taking the first one.
        if (resources != nullptr && xcb_randr_get_screen_resources_current_outputs_length(resources) > 0) {
            output_ = xcb_randr_get_screen_resources_current_outputs(resources)[0];
        }
        std::free(resources);
        edid_ = platform::XcbAtom::intern(connection_, "EDID");
    }
    // The round trip makes sure the server has handled the deletion before the connection closes
    // and the next test starts. Disconnecting is needed even when connecting failed, since xcb
    // hands back an object to release in that case too.
    ~XvfbOutput() {
        if (output_ != 0) {
            xcb_randr_delete_output_property(connection_, output_, edid_);
            sync();
        }
        xcb_disconnect(connection_);
    }
    XvfbOutput(const XvfbOutput&) = delete;
    XvfbOutput& operator=(const XvfbOutput&) = delete;

    bool valid() const { return output_ != 0 && edid_ != XCB_ATOM_NONE; }

    // Sets the output's EDID property and waits until the server has it.
    bool setEdid(const std::vector<std::uint8_t>& bytes) {
        const auto cookie = xcb_randr_change_output_property_checked(
            connection_, output_, edid_, XCB_ATOM_INTEGER, 8, XCB_PROP_MODE_REPLACE,
            static_cast<std::uint32_t>(bytes.size()), bytes.data());
        // Blocks until the server has handled the request, and gives null on success. Once this
        // returns, a query on any other connection, Qt's included, sees the new bytes.
        xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
        std::free(error);
        return error == nullptr;
    }

private:
    void sync() { tavrin::testing::roundTrip(connection_); }

    xcb_connection_t* connection_;
    xcb_randr_output_t output_ = 0;
    xcb_atom_t edid_ = XCB_ATOM_NONE;
};

std::vector<std::uint8_t> horizonEdid() {
    std::ifstream in(std::string(TAVRIN_LINUX_FIXTURES) + "/edid/horizon27.bin", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(QtScreensX11, ReportsTheXServersScreenWithItsRandROutput) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    // An empty tree: the virtual output has no EDID anywhere.
    tavrin::testing::TempDir drm;
    // The directory is passed in place of the system's own tree, so the result does not depend on
    // monitors attached to the machine running the test.
    platform::QtScreens screens(drm.path());
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), 1U);
    const auto& screen = list.front();
    const std::string connector = QGuiApplication::screens().front()->name().toStdString();
    EXPECT_EQ(screen.localizedName, connector);
    EXPECT_EQ(screen.displayUUID, platform::Edid::connectorIdentity(connector));
    EXPECT_EQ(screen.frame, (platform::Rect{0, 0, XvfbServer::kWidth, XvfbServer::kHeight}));
    EXPECT_TRUE(screen.isPrimary);
    EXPECT_TRUE(screen.displayNumber.has_value()) << "RandR output of " << screen.localizedName;
    EXPECT_DOUBLE_EQ(screen.safeAreaTop, 0);
    EXPECT_EQ(screens.mainScreenFrame(), screen.frame);

    // What the screen model makes of it: a plain screen without a housing.
    BareSettings settings;
    platform::testing::ManualRunLoop loop;
    DisplayManager manager(screens, settings, loop);
    ASSERT_TRUE(manager.activeScreenInfo().get());
    const auto& active = manager.activeScreenInfo()->value();
    EXPECT_TRUE(active.isMain);
    EXPECT_FALSE(*manager.hasHardwareZodiz());
    EXPECT_EQ(active.id, screen.displayUUID.value_or(""));
    // Centred along the top edge, with y growing upwards: on a screen 1280 wide and 800 high,
    // (1280 - 185) / 2 = 547.5 and 800 - 32 = 768.
    EXPECT_EQ(manager.activeZodizFrame(), (platform::Rect{547.5, 768, 185, 32}));
}

// The directory tree stays empty here, so the name and identity can only have come from the
// property set on the output.
TEST(QtScreensX11, AMonitorIsKnownByItsEdidNotByItsPort) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    XvfbOutput output;
    ASSERT_TRUE(output.valid());
    const auto bytes = horizonEdid();
    ASSERT_TRUE(output.setEdid(bytes)) << "the server refused the EDID property";
    const auto edid = platform::Edid::parse(bytes);
    ASSERT_TRUE(edid);

    tavrin::testing::TempDir drm;
    platform::QtScreens screens(drm.path());
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].localizedName, "HORIZON 27");
    EXPECT_EQ(list[0].displayUUID, edid->identity()) << "the same text on whichever port";

    // A damaged property is no EDID: the screen falls back to its port.
    auto damaged = bytes;
    // Flipping every bit turns a byte b into 255 - b, which always differs from b by an odd
    // amount. The bytes of an EDID block must add up to 0 modulo 256, so this one change breaks
    // the checksum.
    damaged[20] ^= 0xFF;
    ASSERT_TRUE(output.setEdid(damaged));
    const std::string connector = QGuiApplication::screens().front()->name().toStdString();
    // The same QtScreens object is asked again, so it has to read the property afresh and not
    // repeat its first answer.
    EXPECT_EQ(screens.screens()[0].displayUUID, platform::Edid::connectorIdentity(connector));
}

// No XvfbOutput is created here. The test relies on the property being absent, as the destructor
// of the earlier one leaves it; otherwise the same name could come from RandR and the file would
// prove nothing.
TEST(QtScreensX11, WithoutTheRandRPropertyTheKernelsEdidNamesTheScreen) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    const std::string connector = QGuiApplication::screens().front()->name().toStdString();
    tavrin::testing::TempDir drm;
    // The kernel names these directories by card and connector, so the connector part must match
    // the name Qt gives the screen.
    const auto card = drm.path() / ("card1-" + connector);
    std::filesystem::create_directories(card);
    std::filesystem::copy_file(std::string(TAVRIN_LINUX_FIXTURES) + "/edid/horizon27.bin", card / "edid");

    platform::QtScreens screens(drm.path());
    const auto list = screens.screens();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].localizedName, "HORIZON 27");
    EXPECT_EQ(list[0].displayUUID, platform::Edid::parse(horizonEdid())->identity());
    EXPECT_TRUE(list[0].displayNumber.has_value());
}

} // namespace
