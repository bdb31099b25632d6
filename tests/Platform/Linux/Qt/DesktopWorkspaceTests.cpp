/*
 * Checks how the desktop is seen and driven through D-Bus and .desktop entries: which media
 * players run, which applications are installed, and how files, programs and the trash are opened.
 * The fixture writes entries to a temporary folder and fills in the options; a test may still
 * change these until it calls make(), which builds the workspace and waits until it has settled.
 * Fake players and a fake file manager answer on a private bus and record what they are asked.
 * Programs are not started: a launcher passed to the workspace notes the argument lists, and most
 * checks compare these after running the event loop.
 */
#include "Platform/Linux/Qt/DesktopWorkspace.h"
#include "Platform/Linux/Qt/QtRunLoop.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/LogCapture.h"
#include "PrivateBusTest.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QImage>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using platform::DesktopWorkspace;
using platform::RunningApplication;
using tavrin::testing::processEventsUntil;

// A media player's root object: its Identity and DesktopEntry as given (any
// type), and the calls it received. One that hangs answers nothing.
class FakePlayer final : public QDBusVirtualObject {
    Q_OBJECT

public:
    // Sent whole in reply to GetAll, whatever interface the caller names.
    QVariantMap properties;
    bool hangs = false;
    std::vector<QString> calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Noted before the check for hanging, so an unanswered call is recorded as well.
        calls.push_back(message.member());
        if (hangs) {
            // Claims the message as handled without replying. Returning false would make Qt send
            // an error, and the caller would not have to wait for its timeout.
            return true;
        }
        if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariant(properties)));
        } else {
            connection.send(message.createReply());
        }
        return true;
    }
};

class DesktopWorkspaceTest : public tavrin::testing::PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the bus is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const auto apps = dir.path() / "applications";
        std::filesystem::create_directories(apps);
        QImage icon(16, 16, QImage::Format_RGBA8888);
        icon.fill(Qt::red);
        ASSERT_TRUE(icon.save(QString::fromStdString((dir.path() / "icon.png").string())));
        // Its Name differs from the Identity a player reports, so a test can tell which of the two
        // a name came from. %U stands for a list of URLs in the Exec key; started without any, it
        // has to vanish from the arguments.
        std::ofstream(apps / "spotify.desktop")
            << "[Desktop Entry]\nType=Application\nName=Spotify (entry)\n"
            << "Exec=fake-spotify --uri=%U --flag\nIcon=" << (dir.path() / "icon.png").string() << "\n";
        std::ofstream(apps / "org.example.Shell.desktop")
            << "[Desktop Entry]\nType=Application\nName=Shell Line\nExec=sh -c 'echo hi'\n";
        spotifyURL = (apps / "spotify.desktop").string();
        options.applicationDirectories = {apps};
        options.displayName = "-";
        // Bounds the wait for a player that never answers, so that the tests with one stay short.
        options.callTimeoutSeconds = 0.3;
        bus = connect(QStringLiteral("workspace"));
    }

    // Offers a player under `name` on a connection of its own.
    QDBusConnection offer(FakePlayer& player, const QString& name) {
        auto connection = connect(QStringLiteral("player"));
        // The object is registered before the name: the workspace may call as soon as it sees the
        // name, and must find the object there.
        EXPECT_TRUE(connection.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &player));
        EXPECT_TRUE(connection.registerService(name));
        // Callers that don't need to withdraw the player may drop this handle; the player stays on
        // the bus. The player itself is only pointed to and belongs to the test.
        return connection;
    }

    // Options and bus entries set before this call are seen from the start. Players offered later
    // arrive as changes on the bus, and the test has to run the event loop for them.
    std::unique_ptr<DesktopWorkspace> make() {
        auto workspace = std::make_unique<DesktopWorkspace>(
            platform::Logger("com.tavrin.zodiz", "Media"), background, loop, options, bus,
            [this](const std::vector<std::string>& arguments) {
                // Records the command and reports success, so the workspace goes on as if the
                // program had started.
                launched.push_back(arguments);
                return true;
            });
        // Settled means that the players already on the bus are listed. A timeout is noted as a
        // failure, yet the workspace is still returned.
        EXPECT_TRUE(processEventsUntil([&] { return workspace->isSettled(); }));
        return workspace;
    }

    static std::vector<std::string> handles(const platform::Workspace& workspace) {
        std::vector<std::string> out;
        for (const auto& app : workspace.runningApplications()) {
            out.push_back(app.handle);
        }
        return out;
    }

    tavrin::testing::TempDir dir;
    platform::QtRunLoop loop;
    platform::testing::FakeBackground background{/*immediate=*/true};
    DesktopWorkspace::Options options;
    // A placeholder with no bus behind it, as QDBusConnection has no default constructor; SetUp
    // replaces it.
    QDBusConnection bus{QString()};
    std::string spotifyURL;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(DesktopWorkspaceTest, ListsThePlayersOnTheBusWithTheirIdentifiersNamesAndEntries) {
    FakePlayer spotify;
    spotify.properties = {{QStringLiteral("Identity"), QStringLiteral("Spotify")},
                          {QStringLiteral("DesktopEntry"), QStringLiteral("spotify")}};
    // On the bus before the workspace exists, while the next two come after it, so both the first
    // listing and later arrivals are covered.
    offer(spotify, QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    auto workspace = make();

    FakePlayer vlc;
    vlc.properties = {{QStringLiteral("Identity"), 42}}; // a wrong type is no name
    offer(vlc, QStringLiteral("org.mpris.MediaPlayer2.vlc.instance4711"));
    FakePlayer hung;
    hung.hangs = true;
    // This player never answers GetAll and still has to be listed, under the identifier taken from
    // its bus name.
    offer(hung, QStringLiteral("org.mpris.MediaPlayer2.hung"));
    ASSERT_TRUE(processEventsUntil([&] { return workspace->runningApplications().size() == 3; }));

    const auto apps = workspace->runningApplications();
    // The name is the player's own Identity, the URL is that of its entry, and the identifier is
    // the mapped com.spotify.client and not the "spotify" of the bus name. The handle keeps the
    // full bus name.
    EXPECT_EQ(apps[0], (RunningApplication{"com.spotify.client", "Spotify", spotifyURL, false,
                                           "org.mpris.MediaPlayer2.spotify"}));
    // The ".instance4711" suffix is cut from the identifier but kept in the handle. The number
    // given as Identity is dropped, and there is no vlc entry to supply a name or a URL.
    EXPECT_EQ(apps[1], (RunningApplication{"vlc", std::nullopt, std::nullopt, false,
                                           "org.mpris.MediaPlayer2.vlc.instance4711"}));
    EXPECT_EQ(apps[2].bundleIdentifier, "hung");
    EXPECT_EQ(workspace->applicationName("com.spotify.client"), "Spotify");
    EXPECT_EQ(workspace->urlForApplication("com.spotify.client"), spotifyURL);
    // Both the mapped identifier and the entry's own name lead to the same file.
    EXPECT_EQ(workspace->urlForApplication("spotify"), spotifyURL);
    EXPECT_EQ(workspace->displayName(spotifyURL), "Spotify (entry)");
    // Joined to the folder, this would reach the existing spotify.desktop. It is refused because
    // an identifier must not be able to walk through directories.
    EXPECT_EQ(workspace->urlForApplication("../applications/spotify"), std::nullopt);
    EXPECT_EQ(workspace->urlForApplication("org.absent"), std::nullopt);
}

TEST_F(DesktopWorkspaceTest, ALostBusNameIsATermination) {
    auto workspace = make();
    FakePlayer spotify;
    spotify.properties = {{QStringLiteral("DesktopEntry"), QStringLiteral("spotify")}};
    auto connection = offer(spotify, QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    ASSERT_TRUE(processEventsUntil([&] { return workspace->runningApplications().size() == 1; }));
    // Without an Identity the entry names it.
    EXPECT_EQ(workspace->runningApplications()[0].localizedName, "Spotify (entry)");

    std::vector<RunningApplication> terminated;
    auto subscription = workspace->didTerminateApplication().subscribe(
        [&](const RunningApplication& app) { terminated.push_back(app); });
    // The connection stays open: losing the name is enough to count as the end of the player.
    ASSERT_TRUE(connection.unregisterService(QStringLiteral("org.mpris.MediaPlayer2.spotify")));
    ASSERT_TRUE(processEventsUntil([&] { return !terminated.empty(); }));
    // The event carries the same identifier the player was listed under, although it can no longer
    // be asked.
    EXPECT_EQ(terminated[0].bundleIdentifier, "com.spotify.client");
    EXPECT_TRUE(workspace->runningApplications().empty());
}

TEST_F(DesktopWorkspaceTest, OpensARunningPlayerByRaisingItAndStartsOnlyOneCopyOtherwise) {
    FakePlayer spotify;
    spotify.properties = {{QStringLiteral("DesktopEntry"), QStringLiteral("spotify")}};
    auto connection = offer(spotify, QStringLiteral("org.mpris.MediaPlayer2.spotify"));
    auto workspace = make();

    workspace->openApplication(spotifyURL);
    ASSERT_TRUE(processEventsUntil([&] { return spotify.calls.size() == 2; }));
    // GetAll comes from the listing in make(); opening adds a single Raise and starts no program.
    EXPECT_EQ(spotify.calls, (std::vector<QString>{QStringLiteral("GetAll"), QStringLiteral("Raise")}));
    EXPECT_TRUE(launched.empty());

    ASSERT_TRUE(connection.unregisterService(QStringLiteral("org.mpris.MediaPlayer2.spotify")));
    // The loss of the name has to be seen first, or the next call would try to raise a player that
    // has gone.
    ASSERT_TRUE(processEventsUntil([&] { return workspace->runningApplications().empty(); }));
    workspace->openApplication(spotifyURL);
    workspace->openApplication(spotifyURL);
    // Two calls in a row give one launch, so a double click doesn't start a second copy.
    // "--uri=%U" becomes "--uri=" because there is no URL to fill in, and the argument itself
    // stays.
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"fake-spotify", "--uri=", "--flag"}}));

    // A line written for a shell is not run; an unknown address opens nothing.
    workspace->openApplication((dir.path() / "applications/org.example.Shell.desktop").string());
    workspace->openApplication("/nowhere/app.desktop");
    EXPECT_EQ(launched.size(), 1U);
}

// A program for a terminal (a process viewer's entry) is started in the
// desktop's terminal, never bare; without a terminal nothing is started and
// the caller is told.
TEST_F(DesktopWorkspaceTest, ATerminalProgramOpensInATerminalOrNotAtAll) {
    const auto apps = dir.path() / "applications";
    std::ofstream(apps / "htop.desktop") << "[Desktop Entry]\nType=Application\nName=Htop\nExec=htop\n"
                                         << "Terminal=true\nCategories=System;Monitor;\n";
    const auto htopURL = (apps / "htop.desktop").string();
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    // The search is confined to this empty folder, so a terminal installed on the machine can't
    // change the outcome.
    options.searchPath = bin.string();
    options.terminal = std::nullopt;
    {
        platform::testing::LogCapture logs;
        auto workspace = make();
        EXPECT_TRUE(workspace->runsInTerminal(htopURL));
        EXPECT_FALSE(workspace->runsInTerminal(spotifyURL));
        EXPECT_FALSE(workspace->openApplication(htopURL));
        EXPECT_TRUE(launched.empty());
        // One message says that there is no terminal, and none says that something is being
        // opened, since nothing was.
        EXPECT_EQ(logs.countContaining("No hay terminal"), 1U);
        EXPECT_EQ(logs.countContaining("Se abre"), 0U);
        EXPECT_FALSE(workspace->openApplication("/nowhere/app.desktop"));
        // The missing terminal affects terminal programs only; this one goes to the launcher as
        // usual.
        EXPECT_TRUE(workspace->openApplication(spotifyURL));
    }
    // Removes the launch made by the last check above, so that the comparison at the end sees just
    // the new one.
    launched.clear();
    const auto xterm = bin / "xterm";
    std::ofstream(xterm) << "#!/bin/sh\n";
    // Gives the script its execute bit, as a program on a search path has. It is never run,
    // because the launcher only records.
    std::filesystem::permissions(xterm, std::filesystem::perms::owner_all);
    auto workspace = make();
    EXPECT_TRUE(workspace->openApplication(htopURL));
    // The terminal comes first, and the entry's command follows its -e option.
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xterm", "-e", "htop"}}));
}

TEST_F(DesktopWorkspaceTest, DrawsTheEntrysIcon) {
    auto workspace = make();
    const auto icon = workspace->iconForFile(spotifyURL);
    ASSERT_NE(icon, nullptr);
    ASSERT_GT(icon->width, 0);
    const auto* pixel = icon->pixel(0, 0);
    // The icon file is plain red, so the bytes come in the order red, green, blue, alpha.
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
    // The very same object, not an equal one: a repeated request doesn't draw the icon again.
    EXPECT_EQ(workspace->iconForFile(spotifyURL), icon);
    // This entry has no Icon key, and the answer is null rather than some general picture.
    EXPECT_EQ(workspace->iconForFile((dir.path() / "applications/org.example.Shell.desktop").string()),
              nullptr);
}

TEST_F(DesktopWorkspaceTest, ListsTheInstalledApplicationsTheMenusShowWithoutStartingAny) {
    const auto apps = dir.path() / "applications";
    // Its command would create the file "ran", so if listing ever started the program, the trace
    // would be found at the end.
    std::ofstream(apps / "org.example.Editor.desktop")
        << "[Desktop Entry]\nType=Application\nName=Editor\nName[es]=Editor de textos\n"
        << "Exec=touch " << (dir.path() / "ran").string() << "\n";
    // This entry and the next two must be left out, each for a reason of its own: NoDisplay keeps
    // it from the menus, Hidden counts as deleted, and a Link is no application.
    std::ofstream(apps / "org.example.Helper.desktop")
        << "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\nExec=helper\n";
    std::ofstream(apps / "org.example.Gone.desktop")
        << "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\nExec=gone\n";
    std::ofstream(apps / "org.example.Link.desktop")
        << "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.org\n";
    // Picks the Name[es] line for the editor. The other entries have no translation and keep their
    // plain Name.
    options.languages = {"es"};
    auto workspace = make();

    auto listed = workspace->installedApplications();
    // The order of the list is not part of what is tested, so it is sorted to make the comparison
    // stable.
    std::sort(listed.begin(), listed.end(),
              [](const auto& a, const auto& b) { return a.bundleIdentifier < b.bundleIdentifier; });
    const std::vector<platform::InstalledApplication> expected{
        {"com.spotify.client", "Spotify (entry)", spotifyURL},
        {"org.example.Editor", "Editor de textos", (apps / "org.example.Editor.desktop").string()},
        {"org.example.Shell", "Shell Line", (apps / "org.example.Shell.desktop").string()},
    };
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "ran"));
}

} // namespace

namespace {

// A file manager's object: records the folders it was asked to show; one
// that fails answers every call with an error.
class FakeFileManager final : public QDBusVirtualObject {
    Q_OBJECT

public:
    bool fails = false;
    // One list per ShowFolders call, holding the URIs passed as its first argument.
    std::vector<QStringList> shown;
    // The files it was asked to select (ShowItems).
    std::vector<QStringList> selected;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const bool folders = message.member() == QLatin1String("ShowFolders");
        // An unknown method gets the same error as a failing manager. In both cases the call
        // counts as handled, since the error reply is already on its way.
        if ((!folders && message.member() != QLatin1String("ShowItems")) || fails) {
            connection.send(
                message.createErrorReply(QStringLiteral("org.example.Failed"), QStringLiteral("no")));
            return true;
        }
        (folders ? shown : selected).push_back(message.arguments().value(0).toStringList());
        connection.send(message.createReply());
        return true;
    }
};

} // namespace

TEST_F(DesktopWorkspaceTest, ShowsTheTrashThroughTheFileManagerElseItsFilesFolder) {
    // The folder is never created: its path is only handed on as an argument.
    options.trashFilesFolder = dir.path() / "share/Trash/files";
    FakeFileManager manager;
    auto connection = connect(QStringLiteral("files"));
    ASSERT_TRUE(connection.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    auto workspace = make();

    workspace->openTrash();
    ASSERT_TRUE(processEventsUntil([&] { return !manager.shown.empty(); }));
    EXPECT_EQ(manager.shown.front(), QStringList{QStringLiteral("trash:///")});
    EXPECT_TRUE(launched.empty()) << "the file manager showed it: nothing else opens";

    // A file manager that fails, and none at all: the folder opens through xdg-open.
    const std::vector<std::string> viaFolder{"xdg-open", options.trashFilesFolder.string()};
    // The name stays on the bus, so the workspace has to try the call and read the error before it
    // falls back.
    manager.fails = true;
    workspace->openTrash();
    ASSERT_TRUE(processEventsUntil([&] { return launched.size() == 1; }));
    EXPECT_EQ(launched.back(), viaFolder);
    // Now nobody owns the name, which is the other way to reach the same fallback.
    ASSERT_TRUE(connection.unregisterService(QStringLiteral("org.freedesktop.FileManager1")));
    workspace->openTrash();
    ASSERT_TRUE(processEventsUntil([&] { return launched.size() == 2; }));
    EXPECT_EQ(launched.back(), viaFolder);
}

TEST_F(DesktopWorkspaceTest, RevealsFilesThroughTheFileManagerAndOpensThemAsFileURLs) {
    FakeFileManager manager;
    auto connection = connect(QStringLiteral("files"));
    ASSERT_TRUE(connection.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
    ASSERT_TRUE(connection.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    auto workspace = make();

    workspace->activateFileViewerSelectingURLs({"/home/u/My Files/a b.txt"});
    ASSERT_TRUE(processEventsUntil([&] { return !manager.selected.empty(); }));
    // The path arrives as a file URL, each space as %20 and the slashes untouched.
    EXPECT_EQ(manager.selected.front(), QStringList{QStringLiteral("file:///home/u/My%20Files/a%20b.txt")});
    EXPECT_TRUE(launched.empty());

    // Without a file manager that answers, the file's folder opens.
    manager.fails = true;
    workspace->activateFileViewerSelectingURLs({"/home/u/My Files/a b.txt"});
    ASSERT_TRUE(processEventsUntil([&] { return launched.size() == 1; }));
    // xdg-open can't select a file, so it gets the parent folder, escaped in the same way.
    EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", "file:///home/u/My%20Files"}));

    // A name that reads like an option stays a URL.
    workspace->openFile("/tmp/-rf \xff.sh");
    ASSERT_EQ(launched.size(), 2U);
    EXPECT_EQ(launched.back(), (std::vector<std::string>{"xdg-open", "file:///tmp/-rf%20%FF.sh"}));
}

TEST_F(DesktopWorkspaceTest, AStandInForTheTrashReplacesTheDesktop) {
    int shown = 0;
    options.trashFilesFolder = dir.path() / "share/Trash/files";
    // Takes the place of both the file manager and the xdg-open fallback; it refers to the local
    // counter, which outlives the workspace.
    options.showTrash = [&] { ++shown; };
    auto workspace = make();
    workspace->openTrash();
    // Checked without running events, as the function is called directly from openTrash.
    EXPECT_EQ(shown, 1);
    (void)processEventsUntil([] { return false; }, 200);
    // The 200 ms of events before this, with a condition that never holds, give a late fallback
    // the time to show itself. An empty list checked at once would prove little.
    EXPECT_TRUE(launched.empty());
}

TEST(DesktopWorkspaceOptions, TheTrashFolderIsTheHomeTrashsFiles) {
    // The test's own home: XDG_DATA_HOME is absolute there.
    const auto options = DesktopWorkspace::optionsFromEnvironment();
    const auto dataHome = std::getenv("XDG_DATA_HOME");
    // Stops here when the variable is missing, because building a path from a null pointer is
    // undefined behaviour.
    ASSERT_NE(dataHome, nullptr);
    EXPECT_EQ(options.trashFilesFolder, std::filesystem::path(dataHome) / "Trash" / "files");
}

#include "DesktopWorkspaceTests.moc"
