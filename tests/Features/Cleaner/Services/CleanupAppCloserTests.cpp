/*
 * Checks how the apps that own cleanable items are found, named, asked to quit and opened again. A
 * fake process table and workspace stand in for the system, and a manual loop moves time, so waits
 * run without real delays. Finding matches owners to processes and gives one app with all its
 * processes. Quitting asks the top processes at once, then looks again at fixed intervals and
 * completes once with the entries to reopen. The handle it returns keeps the wait alive, so each
 * test must hold on to it.
 */
#include "Features/Cleaner/Services/CleanupAppCloser.h"

#include "Core/Localization/LocalizationManager.h"
#include "Platform/Testing/FakeProcessTable.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using platform::ProcessInfo;
using RunningApp = CleanupAppCloser::RunningApp;

namespace {

// The ids go in as apps running at scan time, with no owners given, and so become the item's
// owners.
CleanerItem ownedBy(std::vector<std::string> appIDs) {
    return CleanerItem("ID", "Cache", std::nullopt, {}, "/h/.cache/x", 1000, CleanerCategory::browserCache,
                       false, std::nullopt, CleanupRisk::safe, true, !appIDs.empty(), std::nullopt, appIDs,
                       {});
}

// The last value follows from the pid, so a record built by a test equals the one in the table for
// the same pid.
ProcessInfo process(std::int32_t pid, std::int32_t parent, std::string command, std::string executable = {}) {
    return {pid, parent, std::move(command), std::move(executable), static_cast<std::uint64_t>(pid) * 10};
}

class CleanupAppCloserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A browser in two instances (two profiles), each with a helper.
        table.add(process(100, 1, "chrome", "chrome"));
        table.add(process(101, 100, "chrome"));
        table.add(process(200, 1, "chrome", "chrome"));
        table.add(process(201, 200, "chrome", "chrome"));
        // Known by its executable only, as its content processes are.
        table.add(process(300, 1, "firefox-esr", "firefox-esr"));
        // The command does not name the browser, so this one can be matched only by its
        // executable.
        table.add(process(301, 300, "Isolated Web Co", "firefox-esr"));
        // A process that belongs to no known app and must not turn up in any result.
        table.add(process(400, 1, "bash", "bash"));
        workspace.installed["google-chrome"] = {"/usr/share/applications/google-chrome.desktop",
                                                "Navegador Chrome", nullptr};
        // The second entry that may hold it, with no name of its own.
        workspace.installed["firefox-esr"] = {"/usr/share/applications/firefox-esr.desktop", std::nullopt,
                                              nullptr};
    }

    // Builds an app by hand, without the lookup. Pid 101 gets 100 as its parent and the others get
    // 1, so 101 counts as a helper when both are in the list. The id doubles as the name until a
    // test sets another.
    RunningApp app(std::string appID, std::vector<std::int32_t> pids, std::optional<std::string> url) {
        RunningApp made{appID, appID, {}, std::move(url)};
        for (const auto pid : pids) {
            made.processes.push_back(process(pid, pid == 101 ? 100 : 1, "chrome"));
        }
        return made;
    }

    // Runs the loop in the waits' own steps until the wait completes;
    // answers how many pauses that took (none when it never completed).
    std::optional<int> pausesUntilDone(const std::optional<std::vector<std::string>>& result) {
        // The first look comes on the loop's next turn, before any time passes, so a wait with
        // nothing left to wait for takes 0 pauses.
        loop.runPending();
        // Goes well beyond the allowed passes, so a wait that ends too late shows up as a wrong
        // number and one that never ends cannot hang the test.
        for (int pauses = 0; pauses <= 2 * CleanupAppCloser::kMaximumPasses; ++pauses) {
            if (result) {
                return pauses;
            }
            loop.advance(CleanupAppCloser::kPassInterval);
        }
        return std::nullopt;
    }

    platform::testing::FakeProcessTable table;
    platform::testing::FakeWorkspace workspace;
    platform::testing::ManualRunLoop loop;
};

TEST_F(CleanupAppCloserTest, FindsEachOwnerOnceWithAllItsInstancesSortedByName) {
    const std::vector<CleanerItem> items{ownedBy({"org.mozilla.firefox", "com.google.Chrome"}),
                                         ownedBy({"com.google.Chrome"}), ownedBy({}),
                                         // Owners that do not run, or cannot run here.
                                         ownedBy({"com.brave.Browser", "com.apple.Safari"})};
    const auto apps = CleanupAppCloser::runningApps(items, table, workspace);
    ASSERT_EQ(apps.size(), 2u);
    // By id the order would be the other way round, com before org. The name decides, Firefox
    // before Navegador Chrome.
    EXPECT_EQ(apps[0].appID, "org.mozilla.firefox") << "its usual name, Firefox, sorts first";
    // The installed entry has no name here, so the app's usual one is used.
    EXPECT_EQ(apps[0].name, "Firefox");
    EXPECT_EQ(apps[0].reopenURL, "/usr/share/applications/firefox-esr.desktop");
    EXPECT_EQ(apps[0].processes, (std::vector{process(300, 1, "firefox-esr", "firefox-esr"),
                                              process(301, 300, "Isolated Web Co", "firefox-esr")}));
    EXPECT_EQ(apps[1].appID, "com.google.Chrome");
    EXPECT_EQ(apps[1].name, "Navegador Chrome") << "the installed entry's name";
    EXPECT_EQ(apps[1].reopenURL, "/usr/share/applications/google-chrome.desktop");
    ASSERT_EQ(apps[1].processes.size(), 4u) << "both instances, helpers included";
    EXPECT_EQ(table.listingCount(), 1u) << "one look at the process table";

    EXPECT_TRUE(CleanupAppCloser::runningApps({ownedBy({}), ownedBy({})}, table, workspace).empty());
    // The count is still 1 from the call before.
    EXPECT_EQ(table.listingCount(), 1u) << "no owner named: the table is not even read";

    // Without an installed entry the app is still found by its processes, but there is nothing to
    // reopen it with.
    workspace.installed.clear();
    const auto uninstalled =
        CleanupAppCloser::runningApps({ownedBy({"com.google.Chrome"})}, table, workspace);
    ASSERT_EQ(uninstalled.size(), 1u);
    EXPECT_EQ(uninstalled[0].name, "Google Chrome");
    EXPECT_EQ(uninstalled[0].reopenURL, std::nullopt);
}

TEST_F(CleanupAppCloserTest, TellsWhichOwnersRunFromOneListing) {
    // The shell in the table is left out, since only known owners are reported.
    EXPECT_EQ(CleanupAppCloser::runningOwnerIDs(table),
              (std::set<std::string>{"com.google.Chrome", "org.mozilla.firefox"}));
    EXPECT_EQ(table.listingCount(), 1u);
    EXPECT_TRUE(CleanupAppCloser::runningOwnerIDs(platform::testing::FakeProcessTable()).empty());
}

TEST_F(CleanupAppCloserTest, NamesJoinAsTheLocaleListsThings) {
    // The last two names are joined by the language's own word with no comma before it, here the
    // Spanish one.
    EXPECT_EQ(CleanupAppCloser::join({"Brave", "Chrome", "Firefox"}, platform::Locale("es_ES")),
              "Brave, Chrome y Firefox");
    EXPECT_EQ(CleanupAppCloser::join({"Brave", "Firefox"}, platform::Locale("en_US")), "Brave and Firefox");
    EXPECT_EQ(CleanupAppCloser::join({"Brave"}, platform::Locale("es_ES")), "Brave");
    EXPECT_EQ(CleanupAppCloser::join({}, platform::Locale("es_ES")), "");

    auto brave = app("com.brave.Browser", {}, std::nullopt);
    brave.name = "Brave";
    auto nameless = app("x", {}, std::nullopt);
    // An app without a name is dropped from the text, so it leaves no gap between commas.
    nameless.name.clear();
    auto edge = app("com.microsoft.edgemac", {}, std::nullopt);
    edge.name = "Edge";
    // Compared with a join in the app's own language and not with fixed words, because names()
    // takes no locale and the result changes with the setting.
    EXPECT_EQ(CleanupAppCloser::names({brave, nameless, edge}),
              CleanupAppCloser::join({"Brave", "Edge"}, LocalizationManager::appLocale()));
    EXPECT_EQ(CleanupAppCloser::names({nameless}), "");
}

TEST_F(CleanupAppCloserTest, QuitOfNothingCompletesOnTheNextTurnWithoutWaiting) {
    std::optional<std::vector<std::string>> result;
    const auto quitting =
        CleanupAppCloser::quit({}, table, loop, [&](auto urls) { result = std::move(urls); });
    // The caller can therefore store the returned handle before the completion runs.
    EXPECT_FALSE(result) << "never inside the call";
    EXPECT_EQ(pausesUntilDone(result), 0);
    EXPECT_EQ(result, std::vector<std::string>{});
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_FALSE(quitting.isWaiting());
}

TEST_F(CleanupAppCloserTest, AsksOnlyEachInstancesTopProcessAndWaitsForEveryProcess) {
    const auto chrome = app("com.google.Chrome", {100, 101, 200}, "/apps/chrome.desktop");
    std::optional<std::vector<std::string>> result;
    const auto quitting =
        CleanupAppCloser::quit({chrome}, table, loop, [&](auto urls) { result = std::move(urls); });
    // Checked before the loop has run, so the requests go out inside quit itself.
    EXPECT_EQ(table.terminationRequests(), (std::vector<std::int32_t>{100, 200}))
        << "the helper is left to 100";

    // Instance 100 quits at 0.5 s with its helper; 200 at 0.9 s.
    loop.after(0.5, [&] {
        table.end(100);
        table.end(101);
    });
    loop.after(0.9, [&] { table.end(200); });
    // Ends are noticed only at a pass, so 200, gone at 0.9 s, is seen at the first pass from then
    // on. Five pauses fit an interval from 0.18 s to just under 0.225 s. After 0.5 s the wait goes
    // on, because one instance is still there.
    EXPECT_EQ(pausesUntilDone(result), 5);
    EXPECT_EQ(result, std::vector<std::string>{"/apps/chrome.desktop"});
    EXPECT_EQ(loop.pendingTimerCount(), 0u) << "no pass after the last";
    EXPECT_FALSE(quitting.isWaiting());
}

TEST_F(CleanupAppCloserTest, AnAppThatNeverQuitsIsLeftOutAfterFortyPasses) {
    const std::vector<RunningApp> apps{
        app("com.google.Chrome", {100}, "/apps/chrome.desktop"),
        {"org.mozilla.firefox",
         "Firefox",
         {process(300, 1, "firefox-esr"), process(301, 300, "Web Content")},
         "/apps/firefox.desktop"},
        // Quits at once but cannot be started again.
        {"x", "X", {process(400, 1, "bash")}, std::nullopt},
    };
    // Ends the asked process and the pid after it, so 300 takes its helper 301 along. Chrome's 100
    // ignores the request.
    table.setOnTermination([&](std::int32_t pid) {
        if (pid != 100) {
            table.end(pid);
            table.end(pid + 1);
        }
    });
    std::optional<std::vector<std::string>> result;
    const auto quitting =
        CleanupAppCloser::quit(apps, table, loop, [&](auto urls) { result = std::move(urls); });
    // One app that stays holds up the answer for all of them until the last allowed pass.
    EXPECT_EQ(pausesUntilDone(result), CleanupAppCloser::kMaximumPasses);
    // X did quit, but without an entry to reopen it adds nothing to the list.
    EXPECT_EQ(result, std::vector<std::string>{"/apps/firefox.desktop"})
        << "in the list's order, chrome left out";
    EXPECT_TRUE(table.isRunning(100)) << "asked once, never forced";
    EXPECT_EQ(table.terminationRequests(), (std::vector<std::int32_t>{100, 300, 400}));
}

TEST_F(CleanupAppCloserTest, ProcessesThatEndedBeforeTheQuitCountAsQuitAndOrphansAreAsked) {
    const auto chrome = app("com.google.Chrome", {100, 101}, "/apps/chrome.desktop");
    table.end(100); // gone between the notice and the quit; its helper stayed
    std::optional<std::vector<std::string>> result;
    const auto quitting =
        CleanupAppCloser::quit({chrome}, table, loop, [&](auto urls) { result = std::move(urls); });
    // 101 still names 100 as its parent, but that process has gone, so nobody else would stop it
    // and it is asked itself.
    EXPECT_EQ(table.terminationRequests(), std::vector<std::int32_t>{101});
    table.end(101);
    // Everything ended before the first look, so no pause is needed, and the app still counts as
    // one to reopen.
    EXPECT_EQ(pausesUntilDone(result), 0);
    EXPECT_EQ(result, std::vector<std::string>{"/apps/chrome.desktop"});
}

TEST_F(CleanupAppCloserTest, ADroppedWaitNeverCompletes) {
    int completions = 0;
    {
        // The handle lives only to the end of this block, and dropping it there is what stops the
        // wait.
        const auto quitting =
            CleanupAppCloser::quit({app("com.google.Chrome", {100}, "/apps/chrome.desktop")}, table, loop,
                                   [&](auto) { ++completions; });
        loop.runPending();
        loop.advance(1.0);
        EXPECT_TRUE(quitting.isWaiting());
    }
    // Dropping the handle also removes its timer, so nothing is left to fire into a completion
    // whose owner has gone.
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    loop.advance(10.0);
    EXPECT_EQ(completions, 0);

    // Cancelled before its first pass came.
    auto cancelled = CleanupAppCloser::quit({}, table, loop, [&](auto) { ++completions; });
    // Even a quit of nothing has its completion still to come, and cancelling in time prevents it.
    cancelled.cancel();
    loop.runPending();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(cancelled.isWaiting());
}

TEST_F(CleanupAppCloserTest, ReopensEachEntryInOrderWhateverTheDesktopAnswers) {
    // Each open is refused, yet the second entry is still tried.
    workspace.opens = false;
    CleanupAppCloser::reopen({"/apps/b.desktop", "/apps/a.desktop"}, workspace);
    CleanupAppCloser::reopen({}, workspace);
    // The order is the caller's, b before a, and the empty list adds no action.
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"open /apps/b.desktop", "open /apps/a.desktop"}));
}

} // namespace
