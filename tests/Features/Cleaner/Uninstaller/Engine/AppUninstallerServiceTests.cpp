/*
 * Drives the uninstaller service through whole actions: scanning, measuring, uninstalling,
 * cleaning caches and undoing, on real files under a test home. Background work and main loop
 * callbacks wait in queues until a test runs them, so it can stop between two steps and look at
 * the state there; settle() lets the queued work finish. The fixture lays out an AppImage, a user
 * Flatpak and the traces of a third application that is not listed. Tests read the outcome from
 * the service's observable values and from the callback given to each action.
 */
#include "Features/Cleaner/Uninstaller/Engine/AppUninstallerService.h"

#include "Core/Localization/Loc.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeApplicationPackages.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeMountTable.h"
#include "Platform/Testing/FakeProcessTable.h"
#include "Platform/Testing/FakeTrash.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/EnglishTexts.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"
#include "UninstallerServiceParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

using platform::ApplicationPackage;
using tavrin::testing::allocatedBytesOf;
using tavrin::testing::writeBytes;

using namespace uninstallertest;

class AppUninstallerServiceTest : public ::testing::Test, public UninstallerServiceParts {
protected:
    // Each application gets files in more than one place, because the scan treats the places
    // differently: configuration and caches are sized, sandboxes are not. Expected sizes are taken
    // from the files with allocatedBytesOf, as the space a file occupies can differ from the
    // length written here.
    AppUninstallerServiceTest() {
        fs::create_directories(home / "Applications");

        const auto tool = home / "Applications" / "Tool-1.2.AppImage";
        writeAppImage(tool, 40000);
        const auto entry = places.dataHome / "applications" / "org.example.Tool.desktop";
        fs::create_directories(entry.parent_path());
        std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Tool\nExec=" << tool.string()
                             << "\n";
        // The entry is given twice, as the package's desktop entry and as a companion. An
        // uninstall therefore moves two items for the application itself, the AppImage and this
        // entry, which the undo count relies on.
        toolPackage = ApplicationPackage{
            ApplicationPackage::Kind::appImage, kTool, "Tool", "1.2", tool, tool, entry, "", {entry}};
        writeIn(places.configHome / kTool, "settings.ini", 3000);
        writeIn(places.cacheHome / kTool, "blob", 30000);

        const auto deploy = places.dataHome / "flatpak" / "app" / kMaps;
        writeIn(deploy / "current" / "active" / "files" / "bin", "maps", 50000);
        mapsPackage =
            ApplicationPackage{ApplicationPackage::Kind::flatpakUser, kMaps,        "Maps", "3.0", deploy,
                               deploy / "current" / "active",         std::nullopt, "",     {}};
        // Stays out of the scan's figures and turns up only when the detail is measured.
        writeIn(places.sandboxes() / kMaps / "data", "tiles", 20000);
        writeIn(places.configHome / kMaps, "maps.conf", 2000);

        // Left by an application that is gone.
        writeIn(places.sandboxes() / kGone / "data", "big", 60000);
        // This folder and the sandbox above form a single orphan group, of which the scan sizes
        // only this part.
        writeIn(places.cacheHome / kGone, "small", 5000);

        packages.setPackages({toolPackage, mapsPackage});
    }

    // scanFinished receives a function that lets a finished scan go on. A test can keep it to hold
    // the service in the middle of a load; left empty, scans run through.
    std::unique_ptr<AppUninstallerService>
    makeService(std::function<void(std::function<void()>)> scanFinished = {}) {
        return std::make_unique<AppUninstallerService>(dependencies(std::move(scanFinished)));
    }

    void settle() { settleService(); }

    // The service's answer to an action, once the work behind it is done.
    template <class Start> UninstallResult answerOf(Start start) {
        // The callback writes to this local variable, so the answer has to arrive during settle().
        // If none comes, the test is marked as failed and an empty result is returned, which lets
        // the remaining checks run without reading an empty optional.
        std::optional<UninstallResult> answer;
        start([&answer](UninstallResult result) { answer = std::move(result); });
        settle();
        EXPECT_TRUE(answer) << "the action never answered";
        return answer.value_or(UninstallResult{});
    }

    // The pointer leads into the service's current list, so look the row up again after anything
    // that can replace that list, such as a load, an uninstall or a cache cleaning. Null means
    // that the identifier has no row.
    const UninstallableApp* row(AppUninstallerService& service, const std::string& id) {
        for (const auto& r : service.apps().get()) {
            if (r.id() == id) {
                return &r;
            }
        }
        return nullptr;
    }

    // Returns a copy, which stays usable when the row it came from is gone. A missing row fails
    // the test but still gives back an empty application instead of following a null pointer.
    InstalledApp loadedApp(AppUninstallerService& service, const std::string& id) {
        const auto* found = row(service, id);
        EXPECT_NE(found, nullptr) << id;
        return found ? found->app : InstalledApp{};
    }

    std::unique_ptr<AppUninstallerService> loadedService() {
        auto service = makeService();
        service->load();
        settle();
        return service;
    }

    ApplicationPackage toolPackage;
    ApplicationPackage mapsPackage;
    platform::testing::FakeTrash& fakeTrash = trash;
};

TEST_F(AppUninstallerServiceTest, ScanSizesRowsAndListsOrphansWithSandboxesUncounted) {
    auto service = loadedService();
    ASSERT_EQ(service->apps()->size(), 2u);
    const auto* tool = row(*service, kTool);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->app.appBytes, allocatedBytesOf(toolPackage.location));
    const auto caches = allocatedBytesOf(places.cacheHome / kTool / "blob");
    // Caches are part of the leftover bytes, and cacheBytes repeats that share on its own. The
    // total therefore adds only application and leftovers; adding cacheBytes as well would count
    // the caches twice.
    EXPECT_EQ(tool->leftoverBytes, allocatedBytesOf(places.configHome / kTool / "settings.ini") + caches);
    EXPECT_EQ(tool->cacheBytes, caches);
    EXPECT_EQ(tool->totalBytes(), tool->app.appBytes + tool->leftoverBytes);
    const auto* maps = row(*service, kMaps);
    ASSERT_NE(maps, nullptr);
    EXPECT_EQ(maps->leftoverBytes, allocatedBytesOf(places.configHome / kMaps / "maps.conf"))
        << "the sandbox is not read by the scan";

    ASSERT_EQ(service->orphans()->size(), 1u);
    const auto& gone = service->orphans()->front();
    EXPECT_EQ(gone.bundleIdentifier, kGone);
    EXPECT_EQ(gone.bytes(), allocatedBytesOf(places.cacheHome / kGone / "small"));

    // Registered elsewhere (a distribution package's entry): no orphan.
    packages.setRegistered({"net.gone.old"});
    service->load();
    settle();
    EXPECT_TRUE(service->orphans()->empty());
}

TEST_F(AppUninstallerServiceTest, LoadsWhenStaleAtThreeHundredSecondsOrWhenAFolderChanged) {
    auto service = makeService();
    int loaded = 0;
    service->loadIfStale(clock.now(), [&loaded] { ++loaded; });
    settle();
    ASSERT_EQ(packages.listings(), 1);
    EXPECT_EQ(loaded, 1);
    // Read after the first load, so the offsets below are measured from a list that is already
    // there.
    const double start = clock.now();

    // One second short of the limit: no new listing, yet the callback still runs. The check at
    // start + 300 shows that the limit itself already counts as stale.
    service->loadIfStale(start + 299, [&loaded] { ++loaded; });
    settle();
    EXPECT_EQ(packages.listings(), 1) << "fresh";
    EXPECT_EQ(loaded, 2) << "answered at once";
    service->loadIfStale(start - 3600);
    settle();
    EXPECT_EQ(packages.listings(), 1) << "a clock set back counts as fresh";

    service->loadIfStale(start + 300);
    settle();
    EXPECT_EQ(packages.listings(), 2);

    // An application added to a plain subfolder changes that folder's date.
    fs::create_directories(home / "Applications" / "Games");
    // By the clock the lists are still fresh here, so the new listing can only come from the
    // changed folder. Making Games alters the date of Applications, its parent.
    service->loadIfStale(clock.now());
    settle();
    ASSERT_EQ(packages.listings(), 3);
    // The date moves an hour back, so any difference counts and not just a later date. Setting it
    // outright also avoids relying on two quick changes getting different timestamps, and it
    // leaves the date of Applications alone.
    fs::last_write_time(home / "Applications" / "Games",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    service->loadIfStale(clock.now());
    settle();
    EXPECT_EQ(packages.listings(), 4);
}

TEST_F(AppUninstallerServiceTest, ALoadAskedForDuringAScanDropsItsResultsAndScansOnce) {
    std::vector<std::function<void()>> held;
    // Each finished scan leaves its resume function in held, so the number of entries is the
    // number of scans that have got that far.
    auto service = makeService([&held](std::function<void()> resume) { held.push_back(std::move(resume)); });
    int done = 0;
    service->load([&done] { ++done; });
    settle();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(service->isLoading().get());
    // Changed while the first scan is held. The first scan saw two packages and the second will
    // see one, so the final list shows which of them was used.
    packages.setPackages({toolPackage});
    service->load([&done] { ++done; });
    service->load();
    EXPECT_EQ(packages.listings(), 1) << "the second call returns at once";
    held[0]();
    settle();
    ASSERT_EQ(held.size(), 2u) << "one more scan for any number of requests";
    EXPECT_TRUE(service->apps()->empty()) << "the first scan's lists were dropped";
    EXPECT_EQ(done, 0);
    held[1]();
    settle();
    EXPECT_FALSE(service->isLoading().get());
    ASSERT_EQ(service->apps()->size(), 1u);
    // Both callbacks wait for the second scan, including the one from the first load, whose own
    // results were thrown away. The third load passed none.
    EXPECT_EQ(done, 2);
}

TEST_F(AppUninstallerServiceTest, OnlyTheLastMeasurementAskedForIsShown) {
    auto service = loadedService();
    const auto tool = loadedApp(*service, kTool);
    const auto maps = loadedApp(*service, kMaps);
    // Both measurements are queued before either runs, so the tool's result arrives when the
    // Flatpak is already the one asked for. Showing it would put one application's files under
    // another.
    service->measureDetail(tool);
    service->measureDetail(maps);
    EXPECT_TRUE(service->isMeasuringDetail().get());
    // Runs just the first piece of queued work, and the next line delivers its result. Calling
    // settle() here would finish both and hide the state in between.
    ASSERT_TRUE(background.runNext());
    runLoop.runPending();
    EXPECT_TRUE(service->isMeasuringDetail().get()) << "the tool's result arrived and was dropped";
    EXPECT_TRUE(service->detailLeftovers()->empty());
    settle();
    EXPECT_FALSE(service->isMeasuringDetail().get());
    const auto& leftovers = service->detailLeftovers().get();
    ASSERT_FALSE(leftovers.empty());
    for (const auto& leftover : leftovers) {
        EXPECT_EQ(leftover.bundleIdentifier, kMaps);
    }
    // The detail measures the sandbox the scan left out.
    const auto sandbox = std::find_if(leftovers.begin(), leftovers.end(), [&](const AppLeftover& l) {
        return l.url == places.sandboxes() / kMaps;
    });
    ASSERT_NE(sandbox, leftovers.end());
    EXPECT_EQ(sandbox->bytes, allocatedBytesOf(places.sandboxes() / kMaps / "data" / "tiles"));
}

TEST_F(AppUninstallerServiceTest, IgnoringAGroupExcludesItsPathsOnceAndSavesEveryTime) {
    auto service = loadedService();
    ASSERT_EQ(service->orphans()->size(), 1u);
    auto group = service->orphans()->front();
    // The same leftover twice, to show that a repeated path is stored once.
    group.leftovers.push_back(group.leftovers.front());
    int saves = 0;
    const auto subscription =
        settings.settingsPublisher().subscribe([&saves](const TavrinSettings&) { ++saves; });
    // Subscribing may deliver the current settings at once; starting again from zero leaves only
    // the saves made by ignore().
    saves = 0;
    service->ignore(group);
    EXPECT_EQ(saves, 1);
    std::vector<std::string> expected;
    // Stops one short of the end, which skips the duplicate added above.
    for (std::size_t i = 0; i + 1 < group.leftovers.size(); ++i) {
        expected.push_back(group.leftovers[i].url.string());
    }
    EXPECT_EQ(settings.settings().excludedSearchPaths, expected) << "each path once, in order";
    EXPECT_TRUE(service->orphans()->empty());
    service->ignore(group);
    EXPECT_EQ(saves, 2) << "saved also when nothing was new";
    EXPECT_EQ(settings.settings().excludedSearchPaths, expected);
    service->load();
    settle();
    EXPECT_TRUE(service->orphans()->empty()) << "later scans leave the excluded paths out";
}

TEST_F(AppUninstallerServiceTest, AnAppImageGoesToTheTrashAndUndoPutsEverythingBack) {
    auto service = loadedService();
    const auto tool = loadedApp(*service, kTool);
    service->measureDetail(tool);
    settle();
    const auto leftovers = service->detailLeftovers().get();
    ASSERT_FALSE(leftovers.empty());
    // Begins after the load, so the lines counted are those of the uninstall and the undo.
    platform::testing::LogCapture log;

    const auto result = answerOf([&](auto done) {
        service->uninstall(tool, kTool, leftovers, {"Tool"}, std::nullopt, false, false, std::move(done));
    });
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.failures.empty()) << result.failures.front();
    EXPECT_TRUE(result.appRemoved);
    EXPECT_FALSE(fs::exists(toolPackage.location));
    EXPECT_FALSE(fs::exists(*toolPackage.desktopEntry)) << "its desktop entry goes with it";
    EXPECT_FALSE(fs::exists(places.configHome / kTool));
    // The sizes written by the fixture come to some 73 kB, which the line shows as 0 MB. The
    // application's name is masked in the log.
    EXPECT_EQ(log.count("Desinstalación <private>: 0 MB a la Papelera, fallos: 0", "DiskCleaner"), 1u);
    EXPECT_TRUE(service->detailLeftovers()->empty());
    ASSERT_TRUE(service->lastUndo().get());
    EXPECT_EQ(service->lastUndo().get()->appName, "Tool");
    EXPECT_FALSE(service->lastUndo().get()->removedPackage);
    // Two items for the application, its file and its desktop entry, plus the leftovers. With
    // configuration and cache that makes four, the number the undo line in the log reports as
    // returned.
    EXPECT_EQ(service->lastUndo().get()->items.size(), 2 + leftovers.size());
    EXPECT_EQ(row(*service, kTool), nullptr) << "its row goes at once";
    const auto undone = answerOf([&](auto done) { service->undoLast(std::move(done)); });
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(undone.summary, loc("uninstaller.undo.done"));
    EXPECT_TRUE(fs::exists(toolPackage.location));
    EXPECT_TRUE(fs::exists(*toolPackage.desktopEntry));
    EXPECT_TRUE(fs::exists(places.configHome / kTool / "settings.ini"));
    EXPECT_FALSE(service->lastUndo().get());
    EXPECT_NE(row(*service, kTool), nullptr) << "listed again by the reload";
    EXPECT_EQ(log.count("Deshacer <private>: 4 devueltos, 0 apartados, fallos: 0", "DiskCleaner"), 1u);
}

TEST_F(AppUninstallerServiceTest, UndoKeepsTheRecordWhileTheApplicationWillNotQuit) {
    auto service = loadedService();
    const auto maps = loadedApp(*service, kMaps);
    // Built by hand, with a size that is only nominal. The undo needs the path, and the bytes are
    // not checked here.
    const AppLeftover config{places.configHome / kMaps, AppLeftoverKind::preferences, kMaps, 2000, false};
    // A reset: the application stays, and runs on.
    answerOf([&](auto done) {
        service->uninstall(std::nullopt, kMaps, {config}, {}, "Maps", false, false, std::move(done));
    });
    ASSERT_TRUE(service->lastUndo().get());
    processes.add({42, 1, "bwrap", "bwrap", 7});
    // The process itself is called bwrap; it is this origin that ties it to the application, and
    // isRunning() goes by it.
    processes.setOrigin(42, {kMaps, std::nullopt});
    EXPECT_TRUE(service->isRunning(maps));
    std::vector<bool> working;
    const auto subscription =
        service->isWorking().subscribe([&working](bool value) { working.push_back(value); });

    std::optional<UninstallResult> answer;
    service->undoLast([&answer](UninstallResult result) { answer = std::move(result); });
    runLoop.runPending();
    EXPECT_EQ(processes.terminationRequests(), std::vector<std::int32_t>{42});
    // Stops one pause before the limit. The service asks the process to quit once and then looks
    // again after every pause, so with 24 pauses gone there is still no answer, and the 25th
    // brings the failure.
    for (int pause = 0; pause < AppUninstallerService::kQuitPolls - 1; ++pause) {
        runLoop.advance(AppUninstallerService::kQuitPollSeconds);
    }
    EXPECT_FALSE(answer) << "still waiting after 24 pauses";
    runLoop.advance(AppUninstallerService::kQuitPollSeconds);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failures, std::vector<std::string>{loc("uninstaller.error.stillRunning", "Maps")});
    EXPECT_TRUE(service->lastUndo().get());
    // The one value is the state at the time of subscribing. Waiting for an application to quit
    // does not mark the service as working, and an undo given up at that point changes neither
    // files nor record.
    EXPECT_EQ(working, std::vector<bool>{false}) << "never working";
    EXPECT_FALSE(fs::exists(places.configHome / kMaps));

    // Quit this time: the undo goes ahead with the record it took, even when
    // the selection moves on during the wait.
    processes.setOnTermination([this](std::int32_t pid) { processes.end(pid); });
    // Emptied first, so that the failure from the earlier attempt cannot pass for the new answer.
    answer.reset();
    service->undoLast([&answer](UninstallResult result) { answer = std::move(result); });
    // Drops the stored record before the wait is over. The undo still finishes, because it took
    // its own record when it was called.
    service->discardUndo();
    runLoop.runPending();
    settle();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->failures.empty());
    EXPECT_TRUE(fs::exists(places.configHome / kMaps / "maps.conf"));
}

TEST_F(AppUninstallerServiceTest, AFlatpakIsRemovedByTheToolAndUndoBringsBackOnlyItsLeftovers) {
    auto service = loadedService();
    const auto maps = loadedApp(*service, kMaps);
    service->measureDetail(maps);
    settle();
    const auto leftovers = service->detailLeftovers().get();
    // The configuration folder and the sandbox. Both are moved to the Trash, so the undo record
    // holds two items and none for the package.
    ASSERT_EQ(leftovers.size(), 2u);

    const auto result = answerOf([&](auto done) {
        service->uninstall(maps, kMaps, leftovers, {"Maps"}, std::nullopt, false, true, std::move(done));
    });
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(result.appRemoved);
    using Request = platform::testing::FakeApplicationPackages::RemovalRequest;
    // The false stands for a user installation. The request goes to the package tool, and the fake
    // leaves the deployed files in place, so the next check can tell a removal request from a move
    // to the Trash.
    EXPECT_EQ(packages.removals(), (std::vector<Request>{Request{kMaps, false}}));
    EXPECT_TRUE(fs::exists(mapsPackage.location)) << "nothing of the package went to the Trash";
    EXPECT_FALSE(fs::exists(places.sandboxes() / kMaps));
    ASSERT_TRUE(service->lastUndo().get());
    EXPECT_TRUE(service->lastUndo().get()->removedPackage);
    EXPECT_EQ(service->lastUndo().get()->items.size(), 2u);

    const auto undone = answerOf([&](auto done) { service->undoLast(std::move(done)); });
    EXPECT_TRUE(undone.failures.empty());
    EXPECT_EQ(undone.summary, loc("uninstaller.undo.doneWithoutApp", "Maps"));
    EXPECT_TRUE(fs::exists(places.sandboxes() / kMaps / "data" / "tiles"));
    EXPECT_EQ(row(*service, kMaps), nullptr) << "the application stays gone";

    // Refused by the desktop's authorisation: a failure, never a success.
    packages.setPackages({toolPackage, mapsPackage});
    packages.setRemoval(platform::PackageRemoval::refused);
    service->load();
    settle();
    const auto refused = answerOf([&](auto done) {
        service->uninstall(loadedApp(*service, kMaps), kMaps, {}, {}, std::nullopt, false, false,
                           std::move(done));
    });
    EXPECT_EQ(refused.failures, std::vector<std::string>{loc("uninstaller.error.app", "Maps")});
    EXPECT_FALSE(refused.appRemoved);
    EXPECT_NE(row(*service, kMaps), nullptr);
}

TEST_F(AppUninstallerServiceTest, ASecondActionWhileOneRunsIsRefusedAndChangesNothing) {
    auto service = loadedService();
    const auto tool = loadedApp(*service, kTool);
    std::optional<UninstallResult> first;
    // The service counts as working as soon as this returns, while the action's background work is
    // still queued. That leaves a gap in which to try the others.
    service->uninstall(tool, kTool, {}, {}, std::nullopt, false, false,
                       [&first](UninstallResult result) { first = std::move(result); });
    EXPECT_TRUE(service->isWorking().get());
    std::vector<UninstallResult> refused;
    const auto keep = [&refused](UninstallResult result) { refused.push_back(std::move(result)); };
    service->undoLast(keep);
    service->cleanCaches(tool, {}, keep);
    service->uninstall(std::nullopt, kGone, service->orphans()->front().leftovers, {}, std::nullopt, false,
                       false, keep);
    EXPECT_TRUE(refused.empty()) << "answers come on the main loop, not inside the call";
    // Delivers main loop callbacks only. The first action's work stays in the background queue, so
    // the three refusals arrive before it has done anything.
    runLoop.runPending();
    ASSERT_EQ(refused.size(), 3u);
    for (const auto& result : refused) {
        EXPECT_EQ(result.failures, std::vector<std::string>{loc("uninstaller.error.busy")});
        EXPECT_EQ(result.movedBytes, 0);
    }
    EXPECT_EQ(background.pending(), 1u) << "only the first action's work";
    settle();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->appRemoved);
    // The refused uninstall had named this group. Both its row and its folder are still there
    // after the first action has finished.
    EXPECT_EQ(service->orphans()->size(), 1u);
    EXPECT_TRUE(fs::exists(places.cacheHome / kGone));
}

TEST_F(AppUninstallerServiceTest, CleaningCachesMeasuresAgainAndRefreshesTheRow) {
    auto service = loadedService();
    const auto tool = loadedApp(*service, kTool);
    service->measureDetail(tool);
    settle();
    // Copied before the cleaning, since the service replaces its own list when it measures again
    // afterwards.
    const auto caches = service->detailCaches().get();
    ASSERT_FALSE(caches.empty());
    ASSERT_GT(row(*service, kTool)->cacheBytes, 0);
    const auto result = answerOf([&](auto done) { service->cleanCaches(tool, caches, std::move(done)); });
    EXPECT_TRUE(result.failures.empty());
    EXPECT_GT(result.movedBytes, 0);
    EXPECT_TRUE(fs::exists(places.cacheHome / kTool)) << "the folder stays, emptied";
    EXPECT_FALSE(fs::exists(places.cacheHome / kTool / "blob"));
    EXPECT_TRUE(service->detailCaches()->empty()) << "measured again: nothing left";
    const auto* refreshed = row(*service, kTool);
    ASSERT_NE(refreshed, nullptr);
    EXPECT_EQ(refreshed->cacheBytes, 0);
    // The caches had been part of this figure, so it falls to the settings file alone while the
    // application's own entry in the row stays equal.
    EXPECT_EQ(refreshed->leftoverBytes, allocatedBytesOf(places.configHome / kTool / "settings.ini"));
    EXPECT_EQ(refreshed->app, tool);
}

TEST_F(AppUninstallerServiceTest, AnOrphanGroupGoesWholeAndItsConfirmationCountsTheSandbox) {
    auto service = loadedService();
    ASSERT_EQ(service->orphans()->size(), 1u);
    // The scan leaves the sandbox at 0 bytes; the confirmation measures it.
    const auto group = service->orphans()->front();
    const auto sandbox =
        std::find_if(group.leftovers.begin(), group.leftovers.end(),
                     [&](const AppLeftover& l) { return l.url == places.sandboxes() / kGone; });
    ASSERT_NE(sandbox, group.leftovers.end());
    EXPECT_EQ(sandbox->bytes, 0);
    std::optional<std::vector<OrphanGroup>> measured;
    // The measured groups come back through the callback and in copies, so the uninstall below has
    // to be given those leftovers and not the ones from the scan.
    service->measureOrphans({group},
                            [&measured](std::vector<OrphanGroup> groups) { measured = std::move(groups); });
    settle();
    ASSERT_TRUE(measured);
    ASSERT_EQ(measured->size(), 1u);
    // The cache file was already counted by the scan; what is added is the sandbox, which had
    // stood at 0.
    EXPECT_EQ(measured->front().bytes(), allocatedBytesOf(places.cacheHome / kGone / "small") +
                                             allocatedBytesOf(places.sandboxes() / kGone / "data" / "big"));

    const auto result = answerOf([&](auto done) {
        service->uninstall(std::nullopt, kGone, measured->front().leftovers, {}, std::nullopt, false, false,
                           std::move(done));
    });
    EXPECT_TRUE(result.failures.empty());
    EXPECT_TRUE(service->orphans()->empty()) << "removed before any reload";
    EXPECT_FALSE(fs::exists(places.sandboxes() / kGone));
    ASSERT_TRUE(service->lastUndo().get());
    // The group was removed with neither an application nor a name, so the undo record has no name
    // to show.
    EXPECT_FALSE(service->lastUndo().get()->appName);
}

} // namespace
