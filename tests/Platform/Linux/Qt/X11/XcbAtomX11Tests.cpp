/*
 * Checks against a real X server that atoms are shared between connections, that a lookup creates
 * nothing, and that replies may be collected out of order. The last test starts no server of its
 * own: it shows a failed connection yielding XCB_ATOM_NONE.
 */
#include "Platform/Linux/XcbAtom.h"

#include "XvfbServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

using tavrin::testing::XvfbServer;

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// xcb_connect returns a connection object even when it fails, so callers test
// xcb_connection_has_error, and the deleter still has to release it.
Connection connect(const char* display) {
    return {xcb_connect(display, nullptr), &xcb_disconnect};
}

TEST(XcbAtom, NamesTheSameAtomOnEveryConnectionAndMakesNoneWhenOnlyLookingUp) {
    TAVRIN_REQUIRE_XVFB();
    auto first = connect(XvfbServer::display().c_str());
    auto second = connect(XvfbServer::display().c_str());
    ASSERT_EQ(xcb_connection_has_error(first.get()), 0);

    EXPECT_EQ(platform::XcbAtom::intern(first.get(), "WM_NAME"), XCB_ATOM_WM_NAME);
    EXPECT_EQ(platform::XcbAtom::intern(first.get(), "WM_NAME", true), XCB_ATOM_WM_NAME);

    const char* fresh = "_TAVRIN_TEST_NEVER_USED";
    // This lookup has to come before the creating call below: once made, the atom stays known to
    // the server and the name would be found.
    EXPECT_EQ(platform::XcbAtom::intern(first.get(), fresh, true), XCB_ATOM_NONE);
    const xcb_atom_t made = platform::XcbAtom::intern(first.get(), fresh);
    EXPECT_NE(made, XCB_ATOM_NONE);
    EXPECT_EQ(platform::XcbAtom::intern(second.get(), fresh, true), made);
}

TEST(XcbAtom, AnswersRequestsSentTogetherInAnyOrder) {
    TAVRIN_REQUIRE_XVFB();
    auto connection = connect(XvfbServer::display().c_str());
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    const auto wmName = platform::XcbAtom::request(connection.get(), "WM_NAME");
    const auto cardinal = platform::XcbAtom::request(connection.get(), "CARDINAL");
    EXPECT_EQ(platform::XcbAtom::reply(connection.get(), cardinal), XCB_ATOM_CARDINAL);
    EXPECT_EQ(platform::XcbAtom::reply(connection.get(), wmName), XCB_ATOM_WM_NAME);
}

TEST(XcbAtom, IsNoneOnAConnectionThatFailed) {
    auto broken = connect(":9999");
    ASSERT_NE(xcb_connection_has_error(broken.get()), 0);
    EXPECT_EQ(platform::XcbAtom::intern(broken.get(), "WM_NAME"), XCB_ATOM_NONE);
}

} // namespace
