/*
 * Runs the disk cleaner service over a temporary home and checks what a scan finds, what a clean
 * removes and how the bytes are reported. Tests write files, start an operation through the
 * fixture, then let settle() run the queued background work and the posts it makes to the main
 * loop, after which the callbacks have stored their answers. Trashing a path or deleting a
 * simulator goes to lambdas that record the call in fixture members for later checks. The
 * DiskCleanerServiceRules tests need no home: they call static functions with hand-made lists.
 */
#include "Features/Cleaner/Services/DiskCleanerService.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Services/CleanerScanSummaryStore.h"
#include "Platform/Linux/DescriptorFolderWalker.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Linux/XdgStandardPaths.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/FoundationFixtures.h"
#include "Support/InMemorySettings.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Stage = DiskCleanerService::ScanStage;

namespace {

// Sixteen of the 64 KiB blocks that writeBytes() writes, so files sized in multiples of it come
// out exact.
constexpr std::int64_t kMB = 1048576;

// Builds an item for the static functions without touching the disk; with no path given it lies
// under /nowhere. The defaults make it selected, regenerable and of safe risk, so a test names
// just what differs.
CleanerItem item(std::string id, CleanerCategory category, std::int64_t size, bool selected = true,
                 CleanupRisk risk = CleanupRisk::safe, bool regenerable = true, bool running = false,
                 fs::path path = {}) {
    if (path.empty()) {
        path = "/nowhere/" + id;
    }
    return CleanerItem(id, id, std::nullopt, {}, path, size, category, selected, std::nullopt, risk,
                       regenerable, running, std::nullopt, {}, {});
}

// Fills the file in whole 64 KiB blocks, so the size is rounded up: 1 byte asked gives 65536, and
// 0 leaves an empty file. An existing file is overwritten.
void writeBytes(const fs::path& path, std::int64_t bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    const std::string block(64 * 1024, 'x');
    for (std::int64_t written = 0; written < bytes; written += static_cast<std::int64_t>(block.size())) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

// A home with a browser cache and a Trash, the service over it with the real
// scanner and executor, background work and the main loop under the test's
// hand, and a Trash that renames into the freedesktop folder.
class ServiceFixture : public ::testing::Test {
protected:
    // The temporary folder is made canonical first, so links in its path cannot make equal places
    // compare as different. The XDG variables are passed as nullopt to keep the tester's own
    // folders out; dataHome spells out the XDG default, ~/.local/share, and has to agree with what
    // paths answers.
    ServiceFixture()
        : home(fs::canonical(dir.path()) / "home"), dataHome(home / ".local/share"),
          paths(tavrin::testing::environmentWith({{"HOME", home.string()},
                                                  {"XDG_CACHE_HOME", std::nullopt},
                                                  {"XDG_DATA_HOME", std::nullopt},
                                                  {"XDG_CONFIG_HOME", std::nullopt}})),
          entries(std::make_shared<platform::PosixFileEntries>()),
          summaries(dataHome / "Tavrin", {background, loop, clock}) {
        fs::create_directories(home / "Downloads");
        fs::create_directories(dataHome / "Trash/files");
        fs::create_directories(dataHome / "Trash/info");
        // Set before any scan: the saved summary takes its date from this clock, and the scan test
        // compares the two.
        clock.setNow(800'000'000);
    }

    // Built at the first call, so a test can fill the home, the settings and the simulators
    // beforehand. Later calls return the same service, which keeps its found items and selection
    // between steps. The lambdas read the fixture through this, so a change to running or
    // simulators also reaches a service that already exists.
    DiskCleanerService& service() {
        if (!service_) {
            service_ = std::make_unique<DiskCleanerService>(DiskCleanerService::Dependencies{
                .runLoop = loop,
                .background = background,
                .clock = clock,
                .paths = paths,
                .settings = settings,
                .summaries = summaries,
                .runningAppIDs = [this] { return running; },
                .scanning = {.entries = entries, .walker = &walker, .launcher = nullptr, .cancel = {}},
                .cleaning = {.entries = entries, .launcher = nullptr},
                .trash = TrashMover{[this](const fs::path& path)
                                        -> platform::Expected<std::optional<fs::path>, std::string> {
                    // Noted before the rename, so trashed also holds attempts that fail. The
                    // target keeps just the last part of the path, so two folders of one name in
                    // the same test would collide in Trash/files.
                    trashed.push_back(path);
                    const auto target = dataHome / "Trash/files" / path.filename();
                    std::error_code error;
                    fs::rename(path, target, error);
                    // The error_code overload turns a failed rename into an error value; the
                    // throwing one would send an exception through the service instead.
                    if (error) {
                        return std::string("no");
                    }
                    return std::optional<fs::path>(target);
                }},
                .cleanupFinished =
                    [this](std::int64_t moved, std::int64_t deleted) {
                        // First the bytes that went to the Trash, then those gone for good. One
                        // pair is added per call, so the length of events also shows how often a
                        // cleanup was reported.
                        events.push_back({moved, deleted});
                    },
                .simulatorLister = [this] { return simulators; },
                .deleteSimulator = [this](const std::string& udid) -> std::optional<std::string> {
                    // Records the request and reports no error. The device's folder stays on disk,
                    // so tests look at the recorded identifiers.
                    deletedSimulators.push_back(udid);
                    return std::nullopt;
                },
            });
        }
        return *service_;
    }

    // Runs the background work and what it posts back until both are idle.
    void settle() {
        // Background work posts to the loop, and a post can queue more work, so one pass may not
        // be enough. The limit of 20 rounds keeps work that queues itself again from hanging the
        // test; whatever is still pending then stays undone.
        for (int round = 0; round < 20 && (background.pending() > 0 || loop.pendingPostCount() > 0);
             ++round) {
            background.runAll();
            loop.runPending();
        }
    }

    // An empty result means the callback had not run when settle() returned, false that the scan
    // was refused or cancelled, true that it finished. The callback writes to a local, so the
    // queued work has to run before the return.
    std::optional<bool> scan() {
        std::optional<bool> answer;
        service().scanForCleanableItems([&](bool ran) { answer = ran; });
        settle();
        return answer;
    }

    CleanerResult clean(CleanupMode mode, std::optional<CleanerCategory> category = std::nullopt) {
        std::optional<CleanerResult> result;
        service().cleanSelectedItems(mode, category, [&](CleanerResult r) { result = std::move(r); });
        settle();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that has a result. The fallback lets the test go on with an empty one.
        EXPECT_TRUE(result.has_value());
        return result.value_or(CleanerResult{});
    }

    // Keeps the order of the list, so comparisons check the sorting as well as the contents.
    std::vector<CleanerCategory> categories() {
        std::vector<CleanerCategory> list;
        for (const auto& found : service().foundItems().get()) {
            list.push_back(found.category);
        }
        return list;
    }

    tavrin::testing::TempDir dir;
    fs::path home;
    fs::path dataHome;
    platform::XdgStandardPaths paths;
    std::shared_ptr<platform::PosixFileEntries> entries;
    platform::DescriptorFolderWalker walker;
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeBackground background;
    platform::testing::FakeClock clock;
    tavrin::testing::InMemorySettings settings;
    // Built from background, loop and clock, so it has to be declared after them: members are
    // initialised in order of declaration.
    CleanerScanSummaryStore summaries;
    std::set<std::string> running;
    std::vector<fs::path> trashed;
    std::vector<std::pair<std::int64_t, std::int64_t>> events;
    std::vector<std::string> deletedSimulators;
    std::vector<UnavailableSimulator> simulators;
    // Declared last and so destroyed first, while the loop, the background and the members its
    // lambdas use still exist.
    std::unique_ptr<DiskCleanerService> service_;
};

TEST_F(ServiceFixture, ScanFindsTheHomesCachesAndTrashAndSavesTheirSummary) {
    writeBytes(home / ".cache/google-chrome/Default/Cache/data_1", 2 * kMB);
    writeBytes(dataHome / "Trash/files/old.iso", 3 * kMB);

    // Progress and the end of the scan in the order observers see them.
    std::vector<std::string> seen;
    // Subscribed before the scan starts, so its first change is seen too. Both observers write to
    // one list, which makes their relative order testable.
    auto progress = service().scanProgress().subscribeChanges(
        [&](const double& value) { seen.push_back("progress " + std::to_string(value)); });
    auto scanning = service().isScanning().subscribeChanges(
        [&](const bool& on) { seen.push_back(on ? "start" : "end"); });

    std::optional<bool> answer;
    service().scanForCleanableItems([&](bool ran) { answer = ran; });
    // No queued work has run yet, so this state has to be set by the call itself.
    EXPECT_TRUE(service().isScanning().get());
    // A second scan, and a clean, are refused while one runs.
    std::optional<bool> second;
    service().scanForCleanableItems([&](bool ran) { second = ran; });
    // Checked before settle(), so the refusal has to arrive within the call.
    EXPECT_EQ(second, false);
    settle();

    EXPECT_EQ(answer, true);
    // The 2 MB browser cache comes before the 3 MB Trash, so the list is not simply sorted by
    // size.
    EXPECT_EQ(categories(), (std::vector{CleanerCategory::browserCache, CleanerCategory::systemTrash}));
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), "start");
    EXPECT_EQ(seen.back(), "end");
    // std::to_string writes six decimals, hence this text for 1.0. The fractions before it are
    // left open, so their number may change without breaking the test.
    EXPECT_EQ(seen[seen.size() - 2], "progress 1.000000") << "every fraction lands before the scan ends";
    const auto& summary = summaries.currentSummary();
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(summary->date, 800'000'000);
    EXPECT_GE(summary->totalBytes(), 5 * kMB);
}

TEST_F(ServiceFixture, CancelledScanKeepsNothingAndSavesNoSummary) {
    writeBytes(home / ".cache/google-chrome/Default/Cache/data_1", 2 * kMB);
    platform::testing::LogCapture log;
    std::optional<bool> answer;
    service().scanForCleanableItems([&](bool ran) { answer = ran; });
    // Called while the work is still queued, so the cancellation is in place when that work begins
    // and the outcome does not depend on timing.
    service().cancelScan();
    settle();

    EXPECT_EQ(answer, false);
    EXPECT_FALSE(service().isScanning().get());
    EXPECT_TRUE(service().foundItems().get().empty());
    // A cancelled scan leaves no items, yet the categories of its rules can still be read.
    EXPECT_FALSE(service().scanRuleCategories().get().empty());
    EXPECT_FALSE(summaries.currentSummary().has_value());
    bool logged = false;
    for (const auto& entry : log.entries()) {
        // Compared with the literal text, not through loc(), so rewording the log message breaks
        // this test.
        logged = logged || entry.message == "Escaneo cancelado";
    }
    EXPECT_TRUE(logged);
}

TEST_F(ServiceFixture, MovingToTheTrashCountsMovedBytesAndMeasuresTheTrashAgain) {
    writeBytes(home / ".cache/google-chrome/Default/Cache/data_1", 2 * kMB);
    writeBytes(home / ".cache/thumbnails/large/a.png", 3 * kMB);
    ASSERT_EQ(scan(), true);
    ASSERT_EQ(categories(), (std::vector{CleanerCategory::userCaches, CleanerCategory::browserCache}));
    // Taken before the clean, which takes the items off the list and their sizes out of this
    // total.
    const auto selected = service().totalSelectedBytes();

    const auto result = clean(CleanupMode::moveToTrash);

    EXPECT_EQ(result.movedIDs.size(), 2u);
    EXPECT_TRUE(result.failures.empty());
    EXPECT_EQ(result.movedBytes, selected);
    EXPECT_EQ(result.freedBytes, 0);
    // One report for the whole clean, not one per item: everything selected was moved, nothing
    // freed.
    EXPECT_EQ(events, (std::vector<std::pair<std::int64_t, std::int64_t>>{{selected, 0}}));
    // The two are gone from the list; the Trash that now holds them is listed last.
    EXPECT_EQ(categories(), (std::vector{CleanerCategory::systemTrash}));
    EXPECT_FALSE(service().isCleaning().get());
    EXPECT_EQ(service().cleanProgress().get(), 1.0);
}

TEST_F(ServiceFixture, FinalRemovalsCountAsFreedAndSkipTheTrashRefresh) {
    writeBytes(home / ".cache/thumbnails/large/a.png", 3 * kMB);
    writeBytes(dataHome / "Trash/files/old.iso", 2 * kMB);
    ASSERT_EQ(scan(), true);
    ASSERT_EQ(categories(), (std::vector{CleanerCategory::userCaches, CleanerCategory::systemTrash}));
    // Selects both items, so the total covers the Trash as well as the cache.
    service().selectAll();
    const auto total = service().totalSelectedBytes();

    const auto result = clean(CleanupMode::deletePermanently);

    // movedBytes counts what was removed either way and freedBytes the part gone for good, so here
    // both hold the total. The event keeps them apart: moved less freed, which is 0, then freed.
    EXPECT_EQ(result.movedBytes, total);
    EXPECT_EQ(result.freedBytes, total);
    EXPECT_TRUE(trashed.empty());
    EXPECT_EQ(events, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, total}}));
    EXPECT_TRUE(service().foundItems().get().empty()) << "an emptied Trash is not measured again";
    EXPECT_FALSE(fs::exists(home / ".cache/thumbnails"));
    EXPECT_FALSE(fs::exists(dataHome / "Trash/files/old.iso"));
}

TEST_F(ServiceFixture, CleaningNamedItemsTakesWhatWasConfirmedNotTheSelectionNow) {
    writeBytes(home / ".cache/google-chrome/Default/Cache/data_1", 2 * kMB);
    writeBytes(home / ".cache/thumbnails/large/a.png", 3 * kMB);
    writeBytes(home / "Downloads/disk.iso", 1 * kMB);
    ASSERT_EQ(scan(), true);
    std::vector<std::string> confirmed;
    std::string image;
    // Sets the disk image aside by its category; the other two ids play the part of what the user
    // confirmed.
    for (const auto& found : service().foundItems().get()) {
        if (found.category == CleanerCategory::diskImages) {
            image = found.id;
        } else {
            confirmed.push_back(found.id);
        }
    }
    ASSERT_EQ(confirmed.size(), 2u);
    // After the confirmation the user changes the selection, and one item goes.
    service().deselectAll();
    // The selection now holds the image alone, the opposite of the confirmed list, so a clean that
    // went by the selection would move the wrong item.
    service().toggleSelection(image);
    confirmed.push_back("GONE-SINCE");

    const auto moved = [&] {
        std::optional<CleanerResult> result;
        service().cleanItems(confirmed, CleanupMode::moveToTrash,
                             [&](CleanerResult r) { result = std::move(r); });
        settle();
        return result.value_or(CleanerResult{});
    }();

    EXPECT_EQ(moved.movedIDs.size(), 2u);
    // 2 MB of browser cache plus 3 MB of thumbnails; the id that matches no item adds nothing to
    // either figure.
    EXPECT_EQ(moved.movedBytes, 5 * kMB);
    EXPECT_TRUE(fs::exists(home / "Downloads/disk.iso")) << "selected later, never confirmed";
    EXPECT_EQ(trashed.size(), 2u);
}

TEST_F(ServiceFixture, PermanentDeletionOfNamedItemsSkipsWhatWouldNotComeBack) {
    writeBytes(home / ".cache/thumbnails/large/a.png", 3 * kMB);
    writeBytes(home / "Downloads/disk.iso", 1 * kMB);
    ASSERT_EQ(scan(), true);
    std::vector<std::string> all;
    for (const auto& found : service().foundItems().get()) {
        all.push_back(found.id);
    }

    std::optional<CleanerResult> result;
    service().cleanItems(all, CleanupMode::deletePermanently,
                         [&](CleanerResult r) { result = std::move(r); });
    settle();

    ASSERT_TRUE(result.has_value());
    // The ids passed cover 4 MB, but 1 MB of that is the disk image, which permanent deletion
    // leaves in place even when it is named.
    EXPECT_EQ(result->freedBytes, 3 * kMB);
    EXPECT_FALSE(fs::exists(home / ".cache/thumbnails"));
    EXPECT_TRUE(fs::exists(home / "Downloads/disk.iso"));
}

TEST_F(ServiceFixture, ADeletedSimulatorIsFreedNotMovedToTheTrash) {
    const std::string udid = "0E5F3E44-5C3A-4A0B-9B2C-1D2E3F405162";
    writeBytes(home / "Library/Developer/CoreSimulator/Devices" / udid / "data.img", kMB);
    // The identifier is also the name of the folder written above and the value expected back in
    // deletedSimulators.
    simulators = {{udid, "Phone", "OS 17 2"}};
    // Switched on before the scan, which is then expected to list the simulator.
    settings.edit([](TavrinSettings& s) { s.cleanerDeveloperMode = true; });
    ASSERT_EQ(scan(), true);
    ASSERT_EQ(categories(), (std::vector{CleanerCategory::simulators}));
    // A copy, since the clean takes the item off the list and its size is needed afterwards.
    const auto device = service().foundItems().get().front();
    EXPECT_FALSE(device.isSelected) << "a simulator is a caution item";
    service().toggleSelection(device.id);

    const auto result = clean(CleanupMode::moveToTrash);

    EXPECT_EQ(deletedSimulators, std::vector<std::string>{udid});
    // The mode asks for the Trash, but the simulator goes through deleteSimulator, so its size
    // counts as freed as well as moved and the event shows 0 moved.
    EXPECT_EQ(result.movedBytes, device.sizeBytes);
    EXPECT_EQ(result.freedBytes, device.sizeBytes);
    EXPECT_EQ(events, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, device.sizeBytes}}));
    EXPECT_TRUE(trashed.empty());
}

TEST_F(ServiceFixture, RefusesToCleanWhileScanningOrWithNothingChosen) {
    std::optional<CleanerResult> nothing;
    // No scan has run, so there is nothing to select. The answer is checked without settle(), so
    // it has to come within the call.
    service().cleanSelectedItems(CleanupMode::moveToTrash, std::nullopt,
                                 [&](CleanerResult r) { nothing = std::move(r); });
    ASSERT_TRUE(nothing.has_value());
    EXPECT_EQ(nothing->movedBytes, 0);
    EXPECT_FALSE(service().isCleaning().get());

    // Stays queued until settle(), so emptyTrash() meets a scan under way.
    service().scanForCleanableItems();
    std::optional<CleanerResult> during;
    service().emptyTrash([&](CleanerResult r) { during = std::move(r); });
    ASSERT_TRUE(during.has_value());
    EXPECT_TRUE(during->movedIDs.empty());
    settle();
    // A refused clean reports no cleanup, not even one of zero bytes.
    EXPECT_TRUE(events.empty());
}

TEST_F(ServiceFixture, IgnoringExcludesTheFolderOnceAndDropsOnlyThatItem) {
    writeBytes(home / ".cache/google-chrome/Default/Cache/data_1", 2 * kMB);
    writeBytes(home / ".cache/thumbnails/large/a.png", 3 * kMB);
    ASSERT_EQ(scan(), true);
    // A copy, because ignore() removes this item from the list and the second call needs it again.
    const auto first = service().foundItems().get().front();
    int writes = 0;
    // The value held at subscription is not reported, otherwise a single write would count as 2.
    auto watch = settings.settingsPublisher().subscribeChanges([&](const TavrinSettings&) { ++writes; });

    service().ignore(first, settings);
    service().ignore(first, settings);

    EXPECT_EQ(settings.settings().excludedSearchPaths, std::vector<std::string>{first.path.string()});
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(service().foundItems().get().size(), 1u);
    // The next scan leaves the excluded folder out.
    ASSERT_EQ(scan(), true);
    for (const auto& found : service().foundItems().get()) {
        EXPECT_NE(found.path, first.path);
    }
}

TEST(DiskCleanerServiceRules, ScanStageFollowsTheRuleUnderWay) {
    using C = CleanerCategory;
    const std::vector<C> rules{C::userCaches, C::userCaches, C::browserCache, C::systemTrash};
    struct Case {
        double progress;
        C category;
        Stage stage;
    };
    // The expected stages fit an index of progress times the number of rules, rounded to the
    // nearest: 0.4 * 4 = 1.6 gives rule 2, browserCache. Rules before it are done, later ones
    // pending. 0.375 * 4 is exactly 1.5 and goes up to 2 as well. Below 0 the first rule counts as
    // current; from 1.0 on everything is done, as is a category without a rule, here largeFiles.
    const Case cases[] = {
        {0.4, C::userCaches, Stage::done},         {0.4, C::browserCache, Stage::scanning},
        {0.4, C::systemTrash, Stage::pending},     {0.4, C::largeFiles, Stage::done},
        {0.0, C::userCaches, Stage::scanning},     {-1, C::userCaches, Stage::scanning},
        {0.375, C::browserCache, Stage::scanning}, {1.0, C::systemTrash, Stage::done},
        {2.0, C::userCaches, Stage::done},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskCleanerService::scanStage(c.category, rules, c.progress), c.stage)
            << CleanerCategories::rawValue(c.category) << " at " << c.progress;
    }
    // With no rules there is nothing to wait for, whatever the progress.
    EXPECT_EQ(DiskCleanerService::scanStage(C::userCaches, {}, 0.5), Stage::done);
    // A category whose rules lie on both sides of the current one waits.
    EXPECT_EQ(
        DiskCleanerService::scanStage(C::userCaches, {C::userCaches, C::browserCache, C::userCaches}, 0.4),
        Stage::pending);
    // Duplicates are dropped and the result has its own order: userCaches leads although
    // largeFiles was given first.
    EXPECT_EQ(DiskCleanerService::reviewedCategories({C::largeFiles, C::userCaches, C::largeFiles}),
              (std::vector{C::userCaches, C::largeFiles}));
}

TEST(DiskCleanerServiceRules, ConfirmationTextsFollowWhatIsChosen) {
    using C = CleanerCategory;
    const auto cache = item("a", C::userCaches, 5 * kMB);
    const auto trash = item("t", C::systemTrash, 2 * kMB);
    const auto simulator = item("s", C::simulators, kMB);

    // Three labels: a general one for no items, one for the Trash alone, and one for a mix.
    EXPECT_EQ(DiskCleanerService::confirmationAction({}), loc("cleaner.confirm.action"));
    EXPECT_EQ(DiskCleanerService::confirmationAction({trash}), loc("cleanerWindow.emptyTrash"));
    EXPECT_EQ(DiskCleanerService::confirmationAction({trash, cache}), loc("cleaner.confirm.actionClean"));
    EXPECT_EQ(DiskCleanerService::confirmationSummary({}), "");
    EXPECT_EQ(DiskCleanerService::confirmationSummary({trash}),
              loc("cleanerWindow.confirmEmptyTrash.message", CleanerItem::format(2 * kMB)));

    // The Trash is left out of the first line: 5 MB of cache and 1 MB of simulator make 2 items
    // and 6 MB. Its own 2 MB appear in the warning below, and the simulator adds a third line.
    const auto three = DiskCleanerService::confirmationSummary({cache, trash, simulator});
    EXPECT_EQ(three,
              loc("cleaner.confirm.message", LocCount{2}, std::int64_t{2}, CleanerItem::format(6 * kMB)) +
                  "\n" + loc("cleaner.confirm.trashWarning", CleanerItem::format(2 * kMB)) + "\n" +
                  loc("cleaner.confirm.simulatorsWarning"));
    // The text compared here has the same figures, 1 item and 5 MB, but the plural form chosen by
    // LocCount{2}. The two differ only if the summary picked the singular.
    EXPECT_NE(DiskCleanerService::confirmationSummary({cache}),
              loc("cleaner.confirm.message", LocCount{2}, std::int64_t{1}, CleanerItem::format(5 * kMB)))
        << "one item reads in the singular";

    // An empty list has to be ruled out explicitly; a plain check that no item lies outside the
    // Trash would accept it.
    EXPECT_FALSE(DiskCleanerService::isOnlyTrash({}));
    EXPECT_TRUE(DiskCleanerService::isOnlyTrash({trash}));
}

TEST_F(ServiceFixture, SelectionChangesOnlyWhatItNames) {
    writeBytes(home / ".cache/google-chrome/Default/Cache/data_1", 2 * kMB);
    writeBytes(home / ".cache/thumbnails/large/a.png", 3 * kMB);
    writeBytes(home / "Downloads/movie.mkv.crdownload", 2 * kMB);
    // Set before the scan, so the browser counts as running when its cache is found.
    running = {"com.google.Chrome"};
    ASSERT_EQ(scan(), true);
    auto& s = service();
    // A copy of the list as scanned, to compare with after each change.
    const auto items = s.foundItems().get();
    ASSERT_GE(items.size(), 2u);

    // An unknown id is ignored, and toggling one item twice restores the list exactly.
    s.toggleSelection("no such id");
    EXPECT_EQ(s.foundItems().get(), items);
    s.toggleSelection(items[0].id);
    s.toggleSelection(items[0].id);
    EXPECT_EQ(s.foundItems().get(), items);

    s.selectAll();
    EXPECT_TRUE(s.selectionAllowsPermanentDeletion(CleanerCategory::userCaches));
    // Starts from everything selected, so this call has to clear the risky items and those of
    // running applications, not just add the others.
    s.autoSelectSafeItems();
    for (const auto& found : s.foundItems().get()) {
        EXPECT_EQ(found.isSelected, found.risk == CleanupRisk::safe && !found.appIsRunning)
            << found.fixedName;
    }
    s.setSelection(false, CleanerCategory::userCaches);
    EXPECT_EQ(s.selectedBytes(CleanerCategory::userCaches), 0);
    s.deselectAll();
    EXPECT_EQ(s.formattedSelectedSize(), CleanerItem::format(0));
    // With nothing selected there is nothing to delete, and the answer is no.
    EXPECT_FALSE(s.selectionAllowsPermanentDeletion());
}

} // namespace
