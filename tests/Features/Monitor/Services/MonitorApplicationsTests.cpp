/*
 * Checks how a workspace's windows become application roots and which installed entry is opened as
 * the system monitor. The tests fill the fake workspace with windows, installed entries and
 * categories, and it notes openings in its actions, so a choice shows both in the returned path
 * and in what was opened.
 */
#include "Features/Monitor/Services/MonitorApplications.h"

#include "Platform/Testing/FakeWorkspace.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::FakeWorkspace;

TEST(MonitorApplicationsTests, RootsTakeTheirNamesFromTheClaimingEntry) {
    FakeWorkspace workspace;
    workspace.installed["org.gnome.TextEditor"] = {"/apps/org.gnome.TextEditor.desktop",
                                                   std::string("Text Editor"), nullptr};
    // Windows are reduced to one root per process id, in the order of first appearance, and id 0
    // is dropped because it names no process.
    workspace.windows = {
        {10, "gnome-text-editor", std::string("org.gnome.TextEditor")},
        {10, "gnome-text-editor", std::string("org.gnome.TextEditor")}, // a second window: one root
        {0, "broken", std::nullopt},                                    // no owner known
        {20, "XTerm", std::string("not.installed")},
        {30, "", std::nullopt},
    };
    // Process 20 names an application that is not installed and 30 names none, so both lack a
    // display name and an entry path. The window's own name is carried over in either case, even
    // when it is empty.
    const std::vector<ApplicationRoot> expected = {
        {10, std::string("Text Editor"), std::string("/apps/org.gnome.TextEditor.desktop"),
         "gnome-text-editor"},
        {20, std::nullopt, std::nullopt, "XTerm"},
        {30, std::nullopt, std::nullopt, ""},
    };
    EXPECT_EQ(applicationRoots(workspace), expected);
}

TEST(MonitorApplicationsTests, TheActivityMonitorIsTheFirstSystemMonitorEntry) {
    FakeWorkspace workspace;
    EXPECT_FALSE(openActivityMonitor(workspace));
    EXPECT_TRUE(workspace.actions.empty());

    // The first entry has System but not Monitor and is passed over. The other two have both, in
    // either order, so their position decides and the second entry wins.
    workspace.categories = {{"/apps/settings.desktop", {"System", "Settings"}},
                            {"/apps/tasks.desktop", {"GTK", "System", "Monitor"}},
                            {"/apps/other-monitor.desktop", {"Monitor", "System"}}};
    EXPECT_EQ(activityMonitorURL(workspace), "/apps/tasks.desktop");
    EXPECT_TRUE(openActivityMonitor(workspace));
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"open /apps/tasks.desktop"}));
}

// htop's entry sorts first by file name, but needs a terminal: a monitor
// with a window of its own is preferred, and a terminal one is taken only
// when it is all there is. A failed opening is reported.
TEST(MonitorApplicationsTests, AGraphicalMonitorComesBeforeOneForATerminal) {
    FakeWorkspace workspace;
    workspace.categories = {{"/apps/htop.desktop", {"System", "Monitor", "ConsoleOnly"}},
                            {"/apps/org.example.SystemMonitor.desktop", {"GTK", "System", "Monitor"}}};
    workspace.terminalApplications = {"/apps/htop.desktop"};
    EXPECT_EQ(activityMonitorURL(workspace), "/apps/org.example.SystemMonitor.desktop");
    EXPECT_TRUE(openActivityMonitor(workspace));
    EXPECT_EQ(workspace.actions, std::vector<std::string>{"open /apps/org.example.SystemMonitor.desktop"});

    // Removes the graphical entry, which leaves the terminal one as the sole candidate.
    workspace.categories.pop_back();
    EXPECT_EQ(activityMonitorURL(workspace), "/apps/htop.desktop");

    workspace.actions.clear();
    // Makes the opening fail. The attempt is still recorded, so the false result comes from the
    // opening and not from finding no entry.
    workspace.opens = false;
    EXPECT_FALSE(openActivityMonitor(workspace));
    EXPECT_EQ(workspace.actions, std::vector<std::string>{"open /apps/htop.desktop"});
}

TEST(MonitorApplicationsTests, TheActivityMonitorPassesOverOtherSystemEntries) {
    FakeWorkspace workspace;
    openActivityMonitor(workspace);
    EXPECT_TRUE(workspace.actions.empty()) << "nothing installed: nothing opens";

    // A file manager shares the System category, so that category alone must not be enough. Of the
    // two real monitors the earlier one is taken.
    workspace.categories = {
        {"/usr/share/applications/org.example.Files.desktop", {"System", "FileManager"}},
        {"/usr/share/applications/org.example.Monitor.desktop", {"GTK", "System", "Monitor"}},
        {"/usr/share/applications/org.example.Other.desktop", {"System", "Monitor"}},
    };
    EXPECT_EQ(activityMonitorURL(workspace), "/usr/share/applications/org.example.Monitor.desktop");
    openActivityMonitor(workspace);
    EXPECT_EQ(workspace.actions,
              std::vector<std::string>{"open /usr/share/applications/org.example.Monitor.desktop"});
}

} // namespace
