#include "Platform/Linux/Qt/QtX11Connection.h"

#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XvfbServer.h"

#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// Qt's connection reaches the server its windows are on: a window Qt made
// there is one this connection can ask about.
TEST(QtX11Connection, IsTheConnectionOfQtsOwnWindows) {
    TAVRIN_REQUIRE_XVFB();
    tavrin::testing::qtTestApp();
    xcb_connection_t* connection = platform::qtX11Connection();
    ASSERT_NE(connection, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);

    tavrin::testing::XTestClient client;
    EXPECT_EQ(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root, client.root());

    QWindow window;
    const auto id = static_cast<xcb_window_t>(window.winId());
    auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->root, client.root());
    std::free(tree);
}

} // namespace
