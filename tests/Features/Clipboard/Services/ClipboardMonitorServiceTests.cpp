/*
 * Drives the clipboard text history through a fake pasteboard, clock and main loop, so that time
 * passes and callbacks run only when a test says so. A copy is either refused or put at the front
 * of the list, which is newest first, and the tests follow it through folding, trimming, expiry
 * and copying back. Others cover the switch between announced changes and polling, and the history
 * file, which is written when the loop turns or at termination and read when a service is made.
 */
#include "Features/Clipboard/Services/ClipboardTestSupport.h"

#include "Platform/Testing/LogCapture.h"
#include "Platform/Utf8.h"

#include <fstream>
#include <limits>

using tavrin::testing::ClipboardServiceTest;
namespace type = platform::pasteboardType;

namespace {

constexpr double kDay = 86'400;

std::string repeated(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

} // namespace

TEST_F(ClipboardServiceTest, RepeatedCopiesFoldIntoOneEntry) {
    ASSERT_TRUE(copy("A"));
    // Taken by value, because the next copies change the list and the old id and time are still
    // needed for comparison.
    const auto first = service->items().get().front();
    clock.advance(10);
    EXPECT_FALSE(copy("A"));
    ASSERT_EQ(service->items().get().size(), 1u);
    EXPECT_EQ(service->items().get().front(), first) << "not even its time changes";

    pin("A");
    // With B in front, A is no longer the latest entry, so copying it again counts: the old entry
    // is replaced by one with a new id and time that inherits the pin.
    ASSERT_TRUE(copy("B"));
    clock.advance(10);
    // Canonically the same text: "é" composed and decomposed.
    ASSERT_TRUE(copy("A"));
    EXPECT_EQ(contents(), (std::vector<std::string>{"A", "B"}));
    const auto& again = service->items().get().front();
    EXPECT_NE(again.id, first.id);
    EXPECT_DOUBLE_EQ(again.timestamp, clock.now());
    EXPECT_TRUE(again.isPinned) << "the pin of the earlier copy is kept";

    ASSERT_TRUE(copy("caf\u00E9"));
    // The two spellings differ in bytes, U+00E9 against e plus U+0301, but are canonically equal,
    // so the second counts as a repeat of the front entry.
    EXPECT_FALSE(copy("cafe\u0301"));
}

TEST_F(ClipboardServiceTest, TrimsAndRefusesWhatItShouldNotKeep) {
    ASSERT_TRUE(copy("  word\n"));
    EXPECT_EQ(contents().front(), "word");
    EXPECT_FALSE(copy(" \n\t "));

    const auto exact = repeated("e\u0301", 50'000); // 50,000 characters, 100,000 code points
    // The limit applies after trimming and counts whole characters: the blank and line break would
    // make 50,002, and code points 100,000, yet the text is accepted. One further letter makes
    // 50,001 and is refused.
    EXPECT_TRUE(copy(" " + exact + "\n"));
    EXPECT_FALSE(copy(exact + "x"));

    EXPECT_FALSE(copy("file:///etc/hosts"));
    const auto existing = (dir.path() / "notes.txt").string();
    std::ofstream(existing) << "x";
    // A path is refused only when it names an existing file and is the whole text; a path to
    // nothing, or one followed by a second line, is ordinary text.
    EXPECT_FALSE(copy(existing));
    EXPECT_TRUE(copy((dir.path() / "missing.txt").string()));
    EXPECT_TRUE(copy(existing + "\nsecond line"));
    EXPECT_FALSE(copy("password: \"hunter22\""));
}

TEST_F(ClipboardServiceTest, MarkersPasswordManagersAndExclusions) {
    for (const auto& marker : ClipboardMonitorService::privacyMarkerTypes()) {
        // The marker is part of the text, so every copy is different and a refusal cannot be
        // mistaken for the folding of a repeated copy.
        EXPECT_FALSE(copy("hidden " + marker, {"org.gnome.TextEditor"}, {marker})) << marker;
    }
    // Packaged, as a Flatpak and as a Snap.
    for (const char* manager : {"bitwarden", "com.bitwarden.desktop", "bitwarden_bitwarden",
                                "keepassxc_keepassxc", "1password_1password", "proton-pass_proton-pass"}) {
        EXPECT_FALSE(copy(std::string("pass of ") + manager, {manager})) << manager;
    }
    // The owner is an editor, but a password manager is in front.
    EXPECT_FALSE(copy("pass2", {"org.gnome.TextEditor", "org.keepassxc.KeePassXC"}));
    EXPECT_TRUE(copy("plain", {"org.gnome.TextEditor"}));
    EXPECT_TRUE(copy("nobody known"));

    settings.edit([](TavrinSettings& s) { s.clipboardExcludedBundleIDs = {"org.gnome.TextEditor"}; });
    EXPECT_FALSE(copy("from the editor", {"org.gnome.TextEditor"}));
    // One excluded application among the given ones is enough, whatever its position in the list.
    EXPECT_FALSE(copy("from the front", {"org.mozilla.firefox", "org.gnome.TextEditor"}));
    EXPECT_TRUE(copy("from firefox", {"org.mozilla.firefox"}));
    EXPECT_TRUE(ClipboardMonitorService::shouldIgnore({"x-kde-passwordManagerHint"}, {}, {}));
}

TEST_F(ClipboardServiceTest, CopiedFilesNeverBecomeText) {
    platform::testing::FakePasteboard::Content files;
    // The pasteboard offers the path as plain text next to the file itself. The file type has to
    // win, or each file copied in a file manager would leave its path in the history.
    files.items = {{std::string(type::fileURL), {}},
                   {std::string(type::plainText), {'/', 't', 'm', 'p', '/', 'a'}}};
    files.fileURLs = {"/tmp/a"};
    pasteboard.setContent(files);
    service->checkClipboard();
    EXPECT_TRUE(service->items().get().empty());
}

TEST_F(ClipboardServiceTest, TrimsTheOldestUnpinnedAndKeepsEveryPin) {
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(copy("pinned " + std::to_string(i)));
        pin("pinned " + std::to_string(i));
    }
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(copy("loose " + std::to_string(i)));
    }
    ASSERT_EQ(service->items().get().size(), 70u);
    // 40 pinned and 30 loose entries make 70, and one more keeps the total at 70. The entry
    // dropped is "loose 0" although all the pinned ones are older, so age decides among unpinned
    // entries only.
    ASSERT_TRUE(copy("newest"));
    const auto now = contents();
    EXPECT_EQ(now.size(), 70u);
    EXPECT_EQ(std::count(now.begin(), now.end(), "loose 0"), 0) << "the oldest unpinned entry goes";
    EXPECT_EQ(std::count_if(service->items().get().begin(), service->items().get().end(),
                            [](const TextItem& item) { return item.isPinned; }),
              40);
}

TEST_F(ClipboardServiceTest, RetentionExpiresOnlyOldUnpinnedEntries) {
    ASSERT_TRUE(copy("old pinned"));
    pin("old pinned");
    ASSERT_TRUE(copy("old"));
    clock.advance(8 * kDay);
    ASSERT_TRUE(copy("recent"));
    EXPECT_EQ(contents().size(), 3u) << "retention 0 keeps everything";

    // "old" is 8 days old against a limit of 7 and goes, while the pinned entry of the same age
    // stays. The expiry takes effect with the settings change itself, without waiting for another
    // copy.
    settings.edit([](TavrinSettings& s) { s.clipboardRetentionDays = 7; });
    EXPECT_EQ(contents(), (std::vector<std::string>{"recent", "old pinned"}));
}

// A retention so long that days × 86,400 s leaves the 64-bit range must keep
// everything, not wrap the cut-off into the future.
TEST_F(ClipboardServiceTest, AHugeRetentionExpiresNothing) {
    ASSERT_TRUE(copy("kept"));
    clock.advance(kDay);
    // The largest signed 64-bit value divided by 86,400 is about 106,751,991,167,300.6, so the
    // second number here is the first count of days whose seconds overflow. The others lie far
    // beyond it.
    for (const auto days : {std::numeric_limits<std::int64_t>::max(), std::int64_t{106'751'991'167'301},
                            std::int64_t{4'000'000'000'000'000'000}}) {
        settings.edit([days](TavrinSettings& s) { s.clipboardRetentionDays = days; });
        EXPECT_EQ(contents(), std::vector<std::string>{"kept"}) << days;
        // Back to 0, which expires nothing, so that each huge value arrives as a fresh change.
        settings.edit([](TavrinSettings& s) { s.clipboardRetentionDays = 0; });
    }
}

TEST_F(ClipboardServiceTest, CopyBackMovesTheEntryUpAndIsNotRecorded) {
    ASSERT_TRUE(copy("first"));
    ASSERT_TRUE(copy("second"));
    const auto entry = service->items().get().back();
    clock.advance(30);
    service->copyToClipboard(entry);
    ASSERT_EQ(pasteboard.written().size(), 1u);
    EXPECT_EQ(pasteboard.written().back(),
              (std::vector<platform::PasteboardItem>{
                  {std::string(type::plainText), std::vector<std::uint8_t>{'f', 'i', 'r', 's', 't'}}}));
    EXPECT_EQ(contents(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(service->items().get().front().id, entry.id);
    EXPECT_DOUBLE_EQ(service->items().get().front().timestamp, clock.now());
    // Writing to the pasteboard is itself a change, so the service must recognise its own write;
    // otherwise this check would record the entry a second time.
    const auto before = service->items().get();
    service->checkClipboard();
    EXPECT_EQ(service->items().get(), before) << "our own write is never a new copy";

    // An entry no longer listed still reaches the clipboard.
    TextItem gone("0F1C07B2-0000-4000-8000-00000000000F", "gone", 0, false);
    service->copyToClipboard(gone);
    EXPECT_EQ(pasteboard.string(), "gone");
    EXPECT_EQ(service->items().get(), before);
}

TEST_F(ClipboardServiceTest, AnnouncedCopiesAreTakenAsTheyHappenEachOne) {
    // Three copies within the same second: the poll alone would see the last.
    for (const char* text : {"first", "second", "third"}) {
        pasteboard.setString(text);
        // The loop runs without its time being advanced, so the entries come from the change
        // announcements and not from the poll timer.
        loop.runPending();
    }
    EXPECT_EQ(contents(), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(pasteboard.changeObserverCount(), 1u);

    settings.edit([](TavrinSettings& s) { s.enableTextModule = false; });
    EXPECT_EQ(pasteboard.changeObserverCount(), 0u) << "nothing listens while the module is off";
    pasteboard.setString("copied while off");
    loop.runPending();
    EXPECT_EQ(contents().size(), 3u);
}

TEST_F(ClipboardServiceTest, PollingFollowsTheModuleSwitch) {
    // A clipboard that announces nothing: the poll alone finds the copies.
    pasteboard.setAnnouncesChanges(false);
    EXPECT_TRUE(service->isMonitoring());
    EXPECT_EQ(loop.pendingTimerCount(), 1u) << "the poll is the only timer";
    pasteboard.setString("seen by the timer");
    loop.advance(1.0);
    loop.runPending();
    EXPECT_EQ(contents(), std::vector<std::string>{"seen by the timer"});

    platform::testing::LogCapture log;
    settings.edit([](TavrinSettings& s) { s.enableTextModule = false; });
    EXPECT_FALSE(service->isMonitoring());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_EQ(log.count("Portapapeles desactivado: se deja de leer lo que se copia"), 1u);
    // An unrelated setting changes while the module is off. The notice belongs to the moment of
    // switching off, so its count must stay at 1.
    settings.edit([](TavrinSettings& s) { s.clipboardRetentionDays = 3; });
    EXPECT_EQ(log.count("Portapapeles desactivado: se deja de leer lo que se copia"), 1u);

    pasteboard.setString("copied while off");
    service->checkClipboardIfMonitoring();
    // Switching on again has to treat the present clipboard content as already seen. Otherwise the
    // next poll would record what was copied while the user had the module off.
    settings.edit([](TavrinSettings& s) { s.enableTextModule = true; });
    loop.advance(3.0);
    loop.runPending();
    EXPECT_EQ(contents(), std::vector<std::string>{"seen by the timer"})
        << "what was copied meanwhile is not recorded";
}

TEST_F(ClipboardServiceTest, WithoutSettingsPollingStartsOnlyWhenAsked) {
    make(/*followsSettings=*/false);
    EXPECT_FALSE(service->isMonitoring());
    service->startMonitoring();
    EXPECT_TRUE(service->isMonitoring());
    service->stopMonitoring();
    // The count covers the whole loop, so it also shows that the service this one replaced left no
    // timer behind.
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(ClipboardServiceTest, SavesABurstOnceAndLoadsItBack) {
    ASSERT_TRUE(copy("one"));
    ASSERT_TRUE(copy("two"));
    EXPECT_TRUE(savedContents().empty()) << "saved when the main loop turns, not at once";
    settle();
    EXPECT_EQ(savedContents(), (std::vector<std::string>{"two", "one"}));
    // A new service on the same folder has only the file to go by, so equal contents show that
    // both text and order survive saving and loading.
    make();
    EXPECT_EQ(contents(), (std::vector<std::string>{"two", "one"}));
}

TEST_F(ClipboardServiceTest, ADamagedHistoryIsSetAsideAndStartsEmpty) {
    // The running service goes first, so that it cannot write its own history over the damaged
    // file placed here.
    service.reset();
    std::ofstream(historyFile())
        << R"([{"id":"0F1C07B2-0000-4000-8000-00000000000A","content":"x","timestamp":1,
        "contentType":"link"}])";
    make();
    EXPECT_TRUE(service->items().get().empty());
    const auto names = tavrin::testing::namesIn(dir.path());
    // The text is well-formed JSON, so the entry's fields are what make it unreadable. The file is
    // kept under another name whose ending varies, hence the match on the beginning only.
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& name) {
        return name.rfind("clipboard_history.json.corrupt-", 0) == 0;
    }));
}

TEST_F(ClipboardServiceTest, TerminationCommitsThePendingRemovalBeforeWriting) {
    ASSERT_TRUE(copy("keep"));
    ASSERT_TRUE(copy("remove me"));
    // Both entries reach the file first. When it later holds only "keep", that can only come from
    // the write at termination, since the loop is not run again.
    settle();
    service->removeItem(service->items().get().front().id);
    ASSERT_TRUE(service->pendingRemoval().get().has_value());
    service->applicationWillTerminate();
    EXPECT_FALSE(service->pendingRemoval().get().has_value());
    EXPECT_EQ(savedContents(), std::vector<std::string>{"keep"}) << "written synchronously";
    make();
    EXPECT_EQ(contents(), std::vector<std::string>{"keep"});
}

// A copy whose bytes are not UTF-8 (a stray byte, a cut sequence, an encoded
// surrogate) is kept with each bad piece replaced, so the history and its
// file hold only UTF-8.
TEST_F(ClipboardServiceTest, BytesThatAreNotUtf8AreReplaced) {
    // Each bad piece has its own count of replacements: the lone E9 gives one, the cut sequence E2
    // 82 gives one together, and the surrogate ED A0 80 gives three, as none of its bytes can
    // begin or continue a valid sequence there.
    ASSERT_TRUE(copy("caf\xE9 \xE2\x82 ok \xED\xA0\x80!"));
    const auto stored = contents().front();
    EXPECT_TRUE(platform::isValidUtf8(stored)) << stored;
    EXPECT_EQ(stored, "caf\uFFFD \uFFFD ok \uFFFD\uFFFD\uFFFD!");
    settle();
    EXPECT_EQ(savedContents(), std::vector<std::string>{stored});

    EXPECT_FALSE(copy("caf\uFFFD \uFFFD ok \uFFFD\uFFFD\uFFFD!")) << "the same text as the repaired one";
    // Calls ingest directly, past the pasteboard, which shows that the repair happens inside it.
    // Text made up entirely of bad bytes is still kept, one replacement for each byte.
    EXPECT_TRUE(service->ingest("\xFF\xFE", {}, {}));
    EXPECT_EQ(contents().front(), "\uFFFD\uFFFD");
}
