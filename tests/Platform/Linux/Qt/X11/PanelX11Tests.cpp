/*
 * Drives the notch panel and the outside-click monitor on a real X server from two sides. Qt in
 * this process owns the panel and the plain windows, while a second X connection plays the
 * pointer, maps foreign windows and reads back stacking, input shape and focus. The two
 * connections are not in step, so a test plays one input, then runs the Qt event loop until the
 * expected state shows before it goes on. Where nothing should happen, it waits a fixed time and
 * then checks the count or the focus. Two tests skip themselves when no window manager runs.
 */
#include "App/Root/X11NativeWindows.h"
#include "App/ZodizPanel.h"
#include "Platform/Linux/Qt/QtScreenCoordinates.h"
#include "Platform/Linux/Qt/X11GlobalClickMonitor.h"
#include "Platform/Linux/Qt/X11PanelWindow.h"

#include "Support/QtTestApp.h"
#include "XTestClient.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

using tavrin::testing::processEventsUntil;
using tavrin::testing::XvfbServer;

namespace {

// Plays the user's hand: a client of its own that moves the pointer and
// presses buttons through the test extension.
class Hand final : public tavrin::testing::XTestClient {
public:
    // This overload hides the base's click, so the call has to name the base class; unqualified,
    // it would find only this one and not compile.
    void click(QPoint at, std::uint8_t button = 1) { XTestClient::click(at.x(), at.y(), button); }
    // A window of another application at `geometry`, mapped above what is
    // there. It asks for exactly that rectangle and no title bar, so that a
    // window manager frames it where it says.
    xcb_window_t map(QRect geometry, bool fullScreen = false) {
        // The id is chosen on the client side, so the hints below can name the window without
        // waiting for the server.
        const xcb_window_t window = xcb_generate_id(connection());
        const std::uint32_t background = 0x336699;
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, window, root(),
                          static_cast<std::int16_t>(geometry.x()), static_cast<std::int16_t>(geometry.y()),
                          static_cast<std::uint16_t>(geometry.width()),
                          static_cast<std::uint16_t>(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
        // A size hints property is 18 words long: flags first, then x, y, width and height, the
        // rest left at zero. For {250, 50, 300, 200} it starts 3, 250, 50, 300, 200. The flags
        // claim the user chose place and size, which window managers respect more than a program's
        // own wish.
        constexpr std::uint32_t kUserPosition = 1;
        constexpr std::uint32_t kUserSize = 2;
        std::uint32_t sizeHints[18] = {kUserPosition | kUserSize, static_cast<std::uint32_t>(geometry.x()),
                                       static_cast<std::uint32_t>(geometry.y()),
                                       static_cast<std::uint32_t>(geometry.width()),
                                       static_cast<std::uint32_t>(geometry.height())};
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, 18, sizeHints);
        // The 2 says that only the decorations word, the third, is to be read, and its 0 asks for
        // none. The atom serves as both the property's name and its type.
        const std::uint32_t noDecorations[5] = {2, 0, 0, 0, 0};
        const xcb_atom_t motif = atom("_MOTIF_WM_HINTS");
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, noDecorations);
        // Must come before the map request: a window manager reads the initial state when the
        // window is mapped, and later changes have to be asked for by a message to the root.
        if (fullScreen) {
            const xcb_atom_t state = atom("_NET_WM_STATE_FULLSCREEN");
            xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_STATE"),
                                XCB_ATOM_ATOM, 32, 1, &state);
        }
        xcb_map_window(connection(), window);
        sync();
        return window;
    }
    // Asks the window manager to focus and raise `window`, as a pager would.
    void activate(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_ACTIVE_WINDOW");
        // Source 2 marks the request as a pager's, made for the user; one from an ordinary
        // application may be refused to keep it from stealing focus.
        message.data.data32[0] = 2;
        sendToRoot(message);
    }
    // Desktops count from 0. This only asks: the window manager switches in its own time, so a
    // caller has to wait until _NET_CURRENT_DESKTOP shows the new number.
    void switchToDesktop(std::uint32_t desktop) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = root();
        message.type = atom("_NET_CURRENT_DESKTOP");
        message.data.data32[0] = desktop;
        sendToRoot(message);
    }
    // The child of the root holding `window`: its window manager's frame, if
    // any; none when there is no such window.
    xcb_window_t topLevel(xcb_window_t window) {
        // Climbs one parent per round trip. For a framed window the first turn finds the frame and
        // the second finds the root, so the frame is returned; without a frame the first turn
        // returns the window itself. The root has no parent and comes back as it is.
        for (;;) {
            auto* reply = xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr);
            if (reply == nullptr) {
                return XCB_NONE;
            }
            const xcb_window_t parent = reply->parent;
            std::free(reply);
            if (parent == root() || parent == XCB_NONE) {
                return window;
            }
            window = parent;
        }
    }
    // Where the top-level holding `window` stands among the root's children,
    // counted from the bottom; -1 when it is in none.
    int stackingPosition(xcb_window_t window) {
        const xcb_window_t topLevel = this->topLevel(window);
        if (topLevel == XCB_NONE) {
            return -1;
        }
        // The server lists children from bottom to top, so a larger index is nearer the viewer.
        // The top-level may vanish between the two queries, and the position then stays -1.
        auto* reply = xcb_query_tree_reply(connection(), xcb_query_tree(connection(), root()), nullptr);
        int position = -1;
        if (reply != nullptr) {
            const xcb_window_t* children = xcb_query_tree_children(reply);
            for (int i = 0; i < xcb_query_tree_children_length(reply); ++i) {
                if (children[i] == topLevel) {
                    position = i;
                }
            }
        }
        std::free(reply);
        return position;
    }
    QSize size(xcb_window_t window) {
        auto* reply = xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr);
        // A failed query gives the invalid QSize of -1 x -1, which equals no real window's size,
        // so a wait on a size just goes on.
        const QSize result = reply != nullptr ? QSize(reply->width, reply->height) : QSize();
        std::free(reply);
        return result;
    }
    xcb_window_t focus() {
        auto* reply = xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr);
        // The server may also answer with its special values for no focus or focus following the
        // pointer, so the result need not be a window.
        const xcb_window_t window = reply != nullptr ? reply->focus : xcb_window_t{XCB_NONE};
        std::free(reply);
        return window;
    }
    // Reads at most 64 words from the start; a longer list is cut there. A property that is
    // absent, of another type or not made of 32-bit items gives an empty vector.
    std::vector<std::uint32_t> property(xcb_window_t window, const char* name, xcb_atom_t type) {
        auto* reply = xcb_get_property_reply(
            connection(), xcb_get_property(connection(), 0, window, atom(name), type, 0, 64), nullptr);
        std::vector<std::uint32_t> values;
        if (reply != nullptr && reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            // The length is in bytes, hence the division: three window ids come as 12.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }
    // Rectangles are relative to the window's own corner. A window with no input shape set reports
    // one rectangle covering all of it, so an empty result means that no input is taken or that
    // the query failed.
    std::vector<QRect> inputShape(xcb_window_t window) {
        auto* reply = xcb_shape_get_rectangles_reply(
            connection(), xcb_shape_get_rectangles(connection(), window, XCB_SHAPE_SK_INPUT), nullptr);
        std::vector<QRect> rects;
        if (reply != nullptr) {
            const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
            for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i) {
                rects.emplace_back(r[i].x, r[i].y, r[i].width, r[i].height);
            }
        }
        std::free(reply);
        return rects;
    }

private:
    // The event goes to whoever selected either of these masks on the root, which is how a window
    // manager listens for requests. Both callers name the window meant inside the message, as the
    // destination is the root in either case.
    void sendToRoot(const xcb_client_message_event_t& message) {
        xcb_send_event(connection(), 0, root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        sync();
    }
};

// Counts the presses Qt delivers to one window.
class PressCounter final : public QObject {
    Q_OBJECT

public:
    // Filters the QWindow, not the widget: presses arrive there before Qt hands them to a child,
    // so one on the text field counts too. The window must already have its handle, which the
    // helpers below ensure by showing it first.
    explicit PressCounter(QWindow* window) { window->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            ++presses;
        }
        // Lets the press travel on, so that counting does not change what the widgets do with it.
        return false;
    }
};

// The condition never holds, so the loop runs for the whole time. Used before checking that
// something did not happen, for which there is no event to wait on.
void settle(int ms = 200) {
    processEventsUntil([] { return false; }, ms);
}

// Frameless, so that the given rectangle is the one that takes the clicks. The failed wait is
// reported with EXPECT because ASSERT returns without a value and cannot be used in a function
// that returns one.
std::unique_ptr<QWidget> plainWindow(QRect geometry) {
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->setGeometry(geometry);
    window->show();
    EXPECT_TRUE(processEventsUntil([&] { return window->windowHandle()->isExposed(); }));
    return window;
}

// A shown notch panel of 288 x 76 points whose overlay holds a text field.
std::unique_ptr<ZodizPanel> shownPanel(QLineEdit** field = nullptr) {
    auto content = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(content.get());
    // No margin at the top, where the panel meets the screen's edge; the other three sides are
    // left for the shadow.
    layout->setContentsMargins(ZodizPanel::kShadowMargin, 0, ZodizPanel::kShadowMargin,
                               ZodizPanel::kShadowMargin);
    auto* edit = new QLineEdit(content.get());
    layout->addWidget(edit);
    // The field belongs to the content widget, which moves into the panel below: use the pointer
    // only while the panel lives.
    if (field != nullptr) {
        *field = edit;
    }
    // Static, so that it outlives each panel built with it.
    static const AppRoot::X11NativeWindows native;
    auto panel = std::make_unique<ZodizPanel>(native, platform::Rect{0, 0, 200, 32}, std::move(content));
    // The frame counts from the bottom of the screen. On 800 rows its lower edge is at 724, and
    // 724 + 76 = 800 puts the upper one at the very top.
    panel->setFrame({500, XvfbServer::kHeight - 76, 288, 76}, 0);
    panel->orderFrontRegardless();
    EXPECT_TRUE(processEventsUntil([&] { return panel->windowHandle()->isExposed(); }));
    return panel;
}

// The hand is optional so that it is built in SetUp, after the server check and the Qt
// application; a plain member would be built with the fixture, before either. Each test gets a new
// one, which outlives the windows local to its body.
class PanelX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        tavrin::testing::qtTestApp();
        hand_.emplace();
    }
    std::optional<Hand> hand_;
};

TEST_F(PanelX11Test, ClickMonitorReportsLeftAndRightPressesOutsideOurWindowsOnly) {
    platform::X11GlobalClickMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"));
    auto own = plainWindow({100, 100, 200, 100});
    int outside = 0;
    auto subscription = monitor.monitorMouseDownOutside([&] { ++outside; });
    ASSERT_TRUE(subscription);
    ASSERT_TRUE(monitor.isWatching());

    // Each press is waited for before the next, so a missing report is pinned to its button.
    hand_->click({700, 500});
    ASSERT_TRUE(processEventsUntil([&] { return outside == 1; }));
    hand_->click({700, 500}, 3);
    ASSERT_TRUE(processEventsUntil([&] { return outside == 2; }));

    hand_->click({700, 500}, 2); // the middle button is no click for the notch
    hand_->click({150, 150});    // on our own window
    settle();
    EXPECT_EQ(outside, 2);

    // This was the only subscription, so the monitor stops watching altogether.
    subscription->cancel();
    EXPECT_FALSE(monitor.isWatching());
    hand_->click({700, 500});
    settle();
    EXPECT_EQ(outside, 2);
}

TEST_F(PanelX11Test, AClickOnAnotherApplicationsWindowOverOursIsOutside) {
    platform::X11GlobalClickMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"));
    auto own = plainWindow({100, 100, 300, 100});
    // Another application's window over the right half of ours.
    const xcb_window_t cover = hand_->map({250, 50, 300, 200});
    // The two windows come from different connections, so their order has to be seen on the server
    // first. A press played too early would land on our window and not be counted.
    ASSERT_TRUE(processEventsUntil([&] {
        return hand_->viewable(cover) && hand_->stackingPosition(cover) >
                                             hand_->stackingPosition(static_cast<xcb_window_t>(own->winId()));
    }));
    int outside = 0;
    auto subscription = monitor.monitorMouseDownOutside([&] { ++outside; });
    ASSERT_TRUE(subscription);

    // Ours spans x 100 to 400 and the cover 250 to 550, so 300 lies in both and the 150 used next
    // only in ours.
    hand_->click({300, 150}); // where it covers ours
    ASSERT_TRUE(processEventsUntil([&] { return outside == 1; }));
    hand_->click({150, 150}); // the part of ours left uncovered
    settle();
    EXPECT_EQ(outside, 1);
}

TEST_F(PanelX11Test, TheShadowMarginsLetClicksThroughToTheWindowBelow) {
    platform::X11GlobalClickMonitor monitor(platform::Logger("com.tavrin.zodiz", "UI"));
    int outside = 0;
    auto subscription = monitor.monitorMouseDownOutside([&] { ++outside; });
    ASSERT_TRUE(subscription);
    // Placed under the panel first, so the panel maps above it.
    auto below = plainWindow({400, 0, 500, 200});
    PressCounter belowPresses(below->windowHandle());
    auto panel = shownPanel();
    PressCounter panelPresses(panel->windowHandle());
    // Taken from the shown panel, so the offsets below hold wherever it was placed.
    const QPoint origin = panel->geometry().topLeft();

    // The overlay is the panel without its margins: 288 - 44 - 44 = 200 wide and 76 - 44 = 32
    // high, starting at x 44.
    EXPECT_EQ(hand_->inputShape(static_cast<xcb_window_t>(panel->winId())),
              (std::vector<QRect>{{44, 0, 200, 32}}));

    // x 10 is left of 44 and y 60, used next, is below 32, so both miss the input shape; (140, 16)
    // is inside it.
    hand_->click(origin + QPoint(10, 10)); // the left margin
    ASSERT_TRUE(processEventsUntil([&] { return belowPresses.presses == 1; }));
    hand_->click(origin + QPoint(140, 60)); // the bottom margin
    ASSERT_TRUE(processEventsUntil([&] { return belowPresses.presses == 2; }));
    hand_->click(origin + QPoint(140, 16)); // the overlay
    ASSERT_TRUE(processEventsUntil([&] { return panelPresses.presses == 1; }));
    EXPECT_EQ(belowPresses.presses, 2);

    settle();
    EXPECT_EQ(outside, 0) << "the window below is ours too";

    // Through the margin, a press lands in whatever is below: for the click
    // monitor that is outside when it is not ours.
    const auto belowId = static_cast<xcb_window_t>(below->winId());
    below->hide();
    // A window manager takes the frame down after the window.
    ASSERT_TRUE(processEventsUntil([&] { return !hand_->viewable(hand_->topLevel(belowId)); }));
    // The same point as the first press, now with none of our windows under it.
    hand_->click(origin + QPoint(10, 10));
    ASSERT_TRUE(processEventsUntil([&] { return outside == 1; }));
    hand_->click(origin + QPoint(140, 16));
    settle();
    EXPECT_EQ(outside, 1) << "the overlay is ours";
}

TEST_F(PanelX11Test, ShowsWithoutTakingFocusUntilAControlInItIsClicked) {
    auto other = plainWindow({0, 400, 300, 200});
    other->activateWindow();
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == other->windowHandle(); }));

    QLineEdit* field = nullptr;
    auto panel = shownPanel(&field);
    const auto id = static_cast<xcb_window_t>(panel->winId());
    // Focus taken by mistake would arrive a little later, so the checks wait. They ask both the
    // server and Qt, whose views are updated separately.
    settle();
    EXPECT_NE(hand_->focus(), id);
    EXPECT_EQ(QGuiApplication::focusWindow(), other->windowHandle());

    // A text field needs the keyboard: clicking it hands the panel focus.
    hand_->click(field->mapToGlobal(field->rect().center()));
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == panel->windowHandle(); }));
    EXPECT_TRUE(field->hasFocus());

    // Shown again later, it does not take focus by itself.
    panel->orderOut();
    // Gives the keyboard a known holder again, so that a change after the next line can only come
    // from showing the panel.
    other->activateWindow();
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == other->windowHandle(); }));
    panel->orderFrontRegardless();
    settle();
    EXPECT_NE(hand_->focus(), id);
    EXPECT_EQ(QGuiApplication::focusWindow(), other->windowHandle());
}

TEST_F(PanelX11Test, AFieldThatLetsGoOrTheNotchClosingHandsTheKeyboardBack) {
    auto other = plainWindow({0, 400, 300, 200});
    other->activateWindow();
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == other->windowHandle(); }));
    const auto otherID = static_cast<xcb_window_t>(other->winId());

    QLineEdit* field = nullptr;
    auto panel = shownPanel(&field);
    hand_->click(field->mapToGlobal(field->rect().center()));
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == panel->windowHandle(); }));

    // Return or Escape in a field of the notch ends the editing: the keyboard goes back.
    field->clearFocus();
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == other->windowHandle(); }));
    // Compared by top-level, so that focus on the window and on its frame count as the same.
    EXPECT_EQ(hand_->topLevel(hand_->focus()), hand_->topLevel(otherID));

    // Taken again, then the notch closes with the field still focused.
    hand_->click(field->mapToGlobal(field->rect().center()));
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == panel->windowHandle(); }));
    // Nothing activates the other window here: closing the panel alone has to bring the focus
    // back.
    panel->orderOut();
    ASSERT_TRUE(processEventsUntil([&] { return QGuiApplication::focusWindow() == other->windowHandle(); }));
    EXPECT_EQ(hand_->topLevel(hand_->focus()), hand_->topLevel(otherID));
}

TEST_F(PanelX11Test, StaysAboveAFocusedFullScreenWindow) {
    if (XvfbServer::windowManager().empty()) {
        GTEST_SKIP() << "only a window manager makes a window full-screen (see the openbox: tests)";
    }
    auto panel = shownPanel();
    const auto id = static_cast<xcb_window_t>(panel->winId());
    PressCounter presses(panel->windowHandle());
    const xcb_window_t fullScreen = hand_->map({0, 0, 640, 480}, true);
    hand_->activate(fullScreen);
    // The window asked for 640 x 480, so reaching the screen's size proves that the window manager
    // made it full-screen. Stacking checked before that would say nothing about this case.
    ASSERT_TRUE(processEventsUntil([&] {
        return hand_->size(fullScreen) == QSize(XvfbServer::kWidth, XvfbServer::kHeight) &&
               hand_->focus() == fullScreen;
    }));
    settle();
    EXPECT_GT(hand_->stackingPosition(id), hand_->stackingPosition(fullScreen)) << "shown before it came up";

    panel->orderOut();
    panel->orderFrontRegardless();
    ASSERT_TRUE(processEventsUntil([&] { return panel->windowHandle()->isExposed(); }));
    // Raised again after the panel is shown, so the panel has to stay on top and not merely be the
    // last one mapped.
    hand_->activate(fullScreen);
    settle();
    EXPECT_GT(hand_->stackingPosition(id), hand_->stackingPosition(fullScreen)) << "shown while it is up";
    EXPECT_EQ(hand_->focus(), fullScreen) << "the panel leaves the keyboard where it was";

    // The middle of the overlay, as 144 is half of 288 and 16 half of 32. The press shows that the
    // panel also gets the input there, not just a higher place in the stack.
    hand_->click(panel->geometry().topLeft() + QPoint(144, 16));
    ASSERT_TRUE(processEventsUntil([&] { return presses.presses == 1; }));
}

TEST_F(PanelX11Test, ShowsOnEveryDesktopAndInNoWindowList) {
    if (XvfbServer::windowManager().empty()) {
        GTEST_SKIP() << "desktops and window lists belong to a window manager (see the openbox: tests)";
    }
    auto panel = shownPanel();
    const auto id = static_cast<xcb_window_t>(panel->winId());
    const auto listed = hand_->property(hand_->root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), id), listed.end());

    hand_->switchToDesktop(1);
    // The property is the sign that the switch was made; asked sooner, the panel would still be
    // seen on the first desktop.
    ASSERT_TRUE(processEventsUntil([&] {
        return hand_->property(hand_->root(), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL) ==
               std::vector<std::uint32_t>{1};
    }));
    EXPECT_TRUE(hand_->viewable(id));
    // The current desktop belongs to the window manager and outlasts this test, so it is set back
    // for the next one.
    hand_->switchToDesktop(0);
}

} // namespace

#include "PanelX11Tests.moc"
