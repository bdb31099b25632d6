/*
 * Runs the pasteboard reader against a real X server, with in-process selection owners and
 * command-line tools playing the other programs. A test lets the reader finish with what the
 * clipboard held at start, notes changeCount(), makes a copy, and turns Qt's loop until the count
 * passes the noted value. Only then does it look at types, text, files or source apps. Waiting for
 * the start content first matters: otherwise it could still be on its way when the test's own copy
 * is made. The X server and its clipboard are shared by the tests, so none of them may assume an
 * empty clipboard.
 */
#include "Platform/Linux/Qt/X11Pasteboard.h"
#include "Platform/Linux/XcbAtom.h"
#include "SelectionOwner.h"
#include "Support/QtTestApp.h"
#include "XvfbServer.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

using platform::X11Pasteboard;
using tavrin::testing::processEventsUntil;
using tavrin::testing::SelectionOwner;
using tavrin::testing::XvfbServer;
namespace pasteboardType = platform::pasteboardType;

// The shell's exit status is the answer: command -v gives 0 when the tool is found on PATH, and
// its output is thrown away.
bool installed(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The helpers take the pasteboard as an argument because tests build it themselves, some with
// default limits and some after an owner is already in place.
class X11PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAVRIN_REQUIRE_XVFB();
        tavrin::testing::qtTestApp();
    }

    // In-process owners play other programs, so the reader must not take
    // them for the process's own writes.
    static platform::X11SelectionReader::Limits othersInProcess() {
        // Starts from the defaults and changes the one flag, so the time and size bounds under
        // test stay those of the reader.
        platform::X11SelectionReader::Limits limits;
        limits.skipsOwnProcess = false;
        return limits;
    }

    // Waits until what the clipboard held at start has been read.
    static bool startRead(const X11Pasteboard& pasteboard) {
        return processEventsUntil([&] { return pasteboard.hasReadStartContent(); }, 3000);
    }

    // Waits for the next content after `seen`.
    static bool nextContent(const X11Pasteboard& pasteboard, std::int64_t seen, int timeoutMs = 3000) {
        // Compares with > rather than with seen + 1, so it also returns true if several contents
        // arrived. Tests that care about the exact step check it afterwards. Take `seen` before
        // making the copy, or the change may already be counted.
        return processEventsUntil([&] { return pasteboard.changeCount() > seen; }, timeoutMs);
    }

    static std::string text(const X11Pasteboard& pasteboard) {
        return pasteboard.string().value_or("<none>");
    }

    // A failed ASSERT here returns from this helper alone; the calling test is marked as failed
    // but runs on to its next wait.
    static void copyWith(const std::string& command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
};

TEST_F(X11PasteboardTest, SeesTextCopiedByCommonToolsOnceEach) {
    if (!installed("xclip") || !installed("xsel"))
        GTEST_SKIP() << "xclip or xsel is not installed";
    X11Pasteboard pasteboard;
    ASSERT_TRUE(startRead(pasteboard));

    // Noted before the tool runs, so the wait below can't miss a copy that is read quickly.
    auto seen = pasteboard.changeCount();
    // xclip detaches: the process that made the connection is gone, so
    // nothing names its app.
    copyWith("printf 'hola <b>mundo</b>' | xclip -selection clipboard");
    ASSERT_TRUE(nextContent(pasteboard, seen));
    EXPECT_EQ(text(pasteboard), "hola <b>mundo</b>");
    EXPECT_EQ(pasteboard.types(), std::vector<std::string>{std::string(pasteboardType::plainText)});
    EXPECT_TRUE(pasteboard.sourceIdentifiers().empty());
    // Reading again asks nobody: the count stays.
    seen = pasteboard.changeCount();
    // The condition never holds, so this just turns the loop for 300 ms and gives a wrong second
    // read the time to show up.
    processEventsUntil([] { return false; }, 300);
    EXPECT_EQ(pasteboard.changeCount(), seen);

    // Kept in the foreground, so the process that owns the clipboard is the
    // one started from the entry.
    copyWith(
        "(printf 'de xsel' | GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/org.example.Editor.desktop "
        "xsel -b -i -n >/dev/null 2>&1 &)");
    ASSERT_TRUE(nextContent(pasteboard, seen));
    EXPECT_EQ(text(pasteboard), "de xsel");
    // The identifier is the launched entry's file name without its folder and without .desktop.
    EXPECT_EQ(pasteboard.sourceIdentifiers(), std::vector<std::string>{"org.example.Editor"});
}

TEST_F(X11PasteboardTest, WhatTheClipboardHeldAtStartIsReadButIsNoNewCopy) {
    // The owner must exist before the pasteboard is built; created after it, the text would be a
    // new copy and the count would move.
    SelectionOwner earlier(std::vector<SelectionOwner::Offer>{{"UTF8_STRING", "copiado antes de empezar"}});
    X11Pasteboard pasteboard(othersInProcess());
    const auto atStart = pasteboard.changeCount();
    // Waits for the text itself, since the count is expected to stand still and can't signal that
    // the read is over.
    ASSERT_TRUE(processEventsUntil([&] { return pasteboard.string().has_value(); }, 3000));
    EXPECT_EQ(text(pasteboard), "copiado antes de empezar");
    EXPECT_EQ(pasteboard.changeCount(), atStart) << "a poll would take it for a copy";
    EXPECT_TRUE(pasteboard.hasReadStartContent());

    SelectionOwner later(std::vector<SelectionOwner::Offer>{{"UTF8_STRING", "copiado después"}});
    ASSERT_TRUE(nextContent(pasteboard, atStart));
    EXPECT_EQ(text(pasteboard), "copiado después");
    // Exactly one step: the start content must not be added late, together with the first real
    // copy.
    EXPECT_EQ(pasteboard.changeCount(), atStart + 1);
}

TEST_F(X11PasteboardTest, ThePrimarySelectionIsNeverRead) {
    X11Pasteboard pasteboard(othersInProcess());
    ASSERT_TRUE(startRead(pasteboard));
    const auto seen = pasteboard.changeCount();
    SelectionOwner primary({{"UTF8_STRING", "solo seleccionado"}}, SelectionOwner::Mode::answer, "PRIMARY");
    // Here the timeout is the success case: 800 ms pass and the count hasn't moved.
    EXPECT_FALSE(nextContent(pasteboard, seen, 800));
    // Stronger than the unchanged count: the owner of PRIMARY was not even asked for its data.
    EXPECT_EQ(primary.requests(), 0);
}

TEST_F(X11PasteboardTest, ReportsMarkersAndEveryKindOfContent) {
    X11Pasteboard pasteboard(othersInProcess());
    ASSERT_TRUE(startRead(pasteboard));
    auto seen = pasteboard.changeCount();
    auto hinted = std::make_unique<SelectionOwner>(std::vector<SelectionOwner::Offer>{
        {"UTF8_STRING", "s3cret"}, {"x-kde-passwordManagerHint", "secret"}});
    ASSERT_TRUE(nextContent(pasteboard, seen));
    const auto types = pasteboard.types();
    // The marker is listed under its own name, so code that looks at types() can recognise a
    // secret.
    EXPECT_NE(std::find(types.begin(), types.end(), "x-kde-passwordManagerHint"), types.end());
    seen = pasteboard.changeCount();

    // The length is given because the data is binary. The visible part has 8 + 6 = 14 bytes, and
    // the 15th is the literal's closing zero, so the comparison below also proves that a zero byte
    // survives.
    const std::string png("\x89PNG\r\n\x1a\n-fake-", 15);
    // Taken over while the first owner still runs, as a new copy does.
    SelectionOwner files({{"x-special/gnome-copied-files", "copy\nfile:///tmp/una%20foto.png"},
                          {"image/png", png},
                          {"text/html", "<img>"}});
    ASSERT_TRUE(nextContent(pasteboard, seen));
    // The desktop's own file format is reported under the common name text/uri-list, while the
    // other two keep their names and the order of the offer.
    EXPECT_EQ(pasteboard.types(), (std::vector<std::string>{"text/uri-list", "image/png", "text/html"}));
    // The leading "copy" line is an action, not a file, and %20 comes back as a space.
    EXPECT_EQ(pasteboard.fileURLs(), std::vector<std::string>{"/tmp/una foto.png"});
    const auto data = pasteboard.data(pasteboardType::png);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), png);
    EXPECT_FALSE(pasteboard.data("text/html").has_value()) << "markup is never fetched";
}

TEST_F(X11PasteboardTest, ALinkOfferedAsAnAddressListIsTextNotFiles) {
    X11Pasteboard pasteboard(othersInProcess());
    ASSERT_TRUE(startRead(pasteboard));
    auto seen = pasteboard.changeCount();
    auto link = std::make_unique<SelectionOwner>(std::vector<SelectionOwner::Offer>{
        {"text/uri-list", "https://example.org/a?b=1\r\n"}, {"UTF8_STRING", "https://example.org/a?b=1"}});
    ASSERT_TRUE(nextContent(pasteboard, seen));
    // The address list is left out of the types because its one entry is not a file address; what
    // remains is the plain text.
    EXPECT_EQ(pasteboard.types(), std::vector<std::string>{std::string(pasteboardType::plainText)});
    EXPECT_EQ(text(pasteboard), "https://example.org/a?b=1");
    EXPECT_TRUE(pasteboard.fileURLs().empty());
    seen = pasteboard.changeCount();

    SelectionOwner files({{"text/uri-list", "file:///tmp/a.png\r\n"}, {"UTF8_STRING", "/tmp/a.png"}});
    ASSERT_TRUE(nextContent(pasteboard, seen));
    // The counterpart: with a file: address in the list, both the files and the text beside them
    // are reported.
    EXPECT_EQ(pasteboard.types(),
              (std::vector<std::string>{"text/uri-list", std::string(pasteboardType::plainText)}));
    EXPECT_EQ(pasteboard.fileURLs(), std::vector<std::string>{"/tmp/a.png"});
}

TEST_F(X11PasteboardTest, LargeDataArrivesInPartsUpToItsBound) {
    X11Pasteboard pasteboard(othersInProcess());
    ASSERT_TRUE(startRead(pasteboard));
    auto seen = pasteboard.changeCount();
    {
        // 3 << 20 is 3,145,728 bytes, well inside the bound. The block ends this owner before the
        // larger one takes the clipboard.
        const std::string big(3u << 20, 'x');
        SelectionOwner owner({{"UTF8_STRING", big}}, SelectionOwner::Mode::inParts);
        ASSERT_TRUE(nextContent(pasteboard, seen, 10000));
        // Compares the lengths only, so a failure doesn't print megabytes of text.
        EXPECT_EQ(pasteboard.string().value_or("").size(), big.size());
        seen = pasteboard.changeCount();
    }
    // 8 << 20 is 8,388,608, so this text is one byte longer than 8 MiB.
    const std::string tooBig((8u << 20) + 1, 'y');
    SelectionOwner owner({{"UTF8_STRING", tooBig}}, SelectionOwner::Mode::inParts);
    // The count moves even though the data is dropped: the clipboard did change, and the old text
    // must not pass for the current one.
    ASSERT_TRUE(nextContent(pasteboard, seen, 20000));
    EXPECT_FALSE(pasteboard.string().has_value()) << "beyond the bound nothing is kept";
}

TEST_F(X11PasteboardTest, AnOwnerThatNeverAnswersNeitherBlocksNorIsRecorded) {
    X11Pasteboard pasteboard(othersInProcess());
    ASSERT_TRUE(startRead(pasteboard));
    const auto seen = pasteboard.changeCount();
    SelectionOwner silent({{"UTF8_STRING", "nunca"}}, SelectionOwner::Mode::silent);
    QElapsedTimer loop;
    loop.start();
    int longestStep = 0;
    // The main loop keeps turning while the reader waits for the owner.
    processEventsUntil(
        [&] {
            // restart() returns the milliseconds since the last call, so the maximum is the
            // longest time the loop went without coming back here. A reader that waited for the
            // owner on this thread would show up as one long step.
            longestStep = std::max(longestStep, static_cast<int>(loop.restart()));
            return pasteboard.changeCount() > seen;
        },
        4000);
    EXPECT_LT(longestStep, 200);
    // Giving up still counts as a change, but one with neither types nor text, so the earlier
    // content isn't reported as current.
    EXPECT_GT(pasteboard.changeCount(), seen);
    EXPECT_TRUE(pasteboard.types().empty());
    EXPECT_FALSE(pasteboard.string().has_value());
}

TEST_F(X11PasteboardTest, OwnWritesAdvanceOnceAndReachOtherPrograms) {
    if (!installed("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    // Default limits here, unlike most tests: skipping the process's own writes is what this one
    // checks.
    X11Pasteboard pasteboard;
    ASSERT_TRUE(startRead(pasteboard));
    const auto before = pasteboard.changeCount();
    pasteboard.writeString("copiado de vuelta");
    // Checked without turning the loop, so the write has to advance the count before writeString()
    // returns.
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(text(pasteboard), "copiado de vuelta");
    // Another program reads it from CLIPBOARD, and the reader does not count
    // the program's own content as a new copy. xclip's read needs the loop
    // to turn (Qt answers it), so it runs in the background.
    const std::string out = std::string(::testing::TempDir()) + "/pasted.txt";
    // The trailing & lets system() return at once. "done" is appended after xclip ends or is
    // stopped after 5 seconds, so the wait below has an end mark in both cases.
    copyWith("(timeout 5 xclip -selection clipboard -o > '" + out + "' 2>&1; echo done >> '" + out + "') &");
    processEventsUntil(
        [&] {
            // Until the shell has created the file the stream fails to open and reads as empty,
            // which simply means not done yet.
            std::ifstream in(out);
            std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            return all.find("done") != std::string::npos;
        },
        5000);
    std::ifstream in(out);
    std::string pasted;
    std::getline(in, pasted);
    // The text has no line end of its own, so the first line reads "copiado de vueltadone"; hence
    // a match at position 0 and not an equality.
    EXPECT_EQ(pasted.rfind("copiado de vuelta", 0), 0u) << pasted;
    // Half a second more for the reader to notice the change of owner, which must not add a second
    // step to the count.
    processEventsUntil([] { return false; }, 500);
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    // Writing to the clipboard must leave the primary selection alone.
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), QString());
}

} // namespace

namespace {

// The app is found in two steps: the root window names the active window, and that window's class
// is matched with StartupWMClass in a desktop entry. The entry and the properties are in place
// before the pasteboard is built.
TEST_F(X11PasteboardTest, NamesTheAppInFrontByItsWindowClass) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    const std::string folder = std::string(dataHome) + "/applications";
    ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
    std::ofstream(folder + "/org.example.Writer.desktop")
        << "[Desktop Entry]\nType=Application\nName=Writer\nExec=writer\nStartupWMClass=Writer\n";

    xcb_connection_t* desk = xcb_connect(XvfbServer::display().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(desk)).data->root;
    const xcb_window_t front = xcb_generate_id(desk);
    // The window is never mapped; it exists to carry the class property that the reader looks up.
    xcb_create_window(desk, 0, front, root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    // WM_CLASS is two zero-terminated strings, the instance and then the class. sizeof counts both
    // zeros, 6 + 1 + 6 + 1 = 14 bytes, where strlen would stop after "writer".
    const char wmClass[] = "writer\0Writer";
    xcb_change_property(desk, XCB_PROP_MODE_REPLACE, front, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof wmClass, wmClass);
    const xcb_atom_t active = platform::XcbAtom::intern(desk, "_NET_ACTIVE_WINDOW");
    xcb_change_property(desk, XCB_PROP_MODE_REPLACE, root, active, XCB_ATOM_WINDOW, 32, 1, &front);
    xcb_flush(desk);

    X11Pasteboard pasteboard(othersInProcess());
    ASSERT_TRUE(startRead(pasteboard));
    const auto seen = pasteboard.changeCount();
    SelectionOwner owner(std::vector<SelectionOwner::Offer>{{"UTF8_STRING", "desde el frente"}});
    ASSERT_TRUE(nextContent(pasteboard, seen));
    const auto sources = pasteboard.sourceIdentifiers();
    // Searches the list instead of comparing it whole, since other identifiers may stand beside
    // this one.
    EXPECT_NE(std::find(sources.begin(), sources.end(), "org.example.Writer"), sources.end());

    // A property on the root window outlives the client that set it, so it is removed here or
    // later tests would find a stale active window.
    xcb_delete_property(desk, root, active);
    xcb_destroy_window(desk, front);
    xcb_flush(desk);
    xcb_disconnect(desk);
}

} // namespace
