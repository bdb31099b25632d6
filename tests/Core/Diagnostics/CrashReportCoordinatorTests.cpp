// The crash report offer from the search to the user's answer: what is
// read, what is asked, what is sent and where the checkpoint ends up.
#include "Core/Diagnostics/CrashReportCoordinator.h"

#include "Core/Architecture/TavrinBranding.h"
#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Diagnostics/CrashFiles.h"
#include "Core/Diagnostics/CrashReportCheckpoint.h"
#include "Core/Localization/Loc.h"
#include "Core/Localization/LocalizationManager.h"
#include "Platform/Linux/FileUserDefaults.h"
#include "Platform/Linux/PosixFileEntries.h"
#include "Platform/Testing/FakeAlerts.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/FakeSystemDescription.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/EnglishTexts.h"
#include "Support/FileTrees.h"
#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::kFirstButton;
using platform::ModalResponse;
using tavrin::testing::readFixture;
using tavrin::testing::TempDir;
using tavrin::testing::writeCrashFile;

namespace {

// Responses count up from the first button, so these follow the order of the question's buttons:
// send, don't send, show. The preview has only the first two.
constexpr ModalResponse kSend = kFirstButton;
constexpr ModalResponse kDontSend = kFirstButton + 1;
constexpr ModalResponse kShow = kFirstButton + 2;

constexpr double kNow = 820000000.0;
// The search window opens 10000 seconds before now, which leaves room for the files the tests date
// a few minutes after it.
constexpr double kLastChecked = kNow - 10000;

// The fixture with its own incident identifier, or as another program's.
std::string crashText(const std::string& incident, const std::string& appName = "Tavrin") {
    // Each replacement below depends on its text being in the fixture. If one is missing, find()
    // gives npos and replace() throws std::out_of_range, so a changed fixture fails loudly.
    std::string text = readFixture("tavrin.ips");
    const std::string id = "5C4B2A10-7D3E-4F21-9A66-0B1C2D3E4F50";
    text.replace(text.find(id), id.size(), incident);
    const std::string app = "\"app_name\":\"Tavrin\"";
    text.replace(text.find(app), app.size(), "\"app_name\":\"" + appName + "\"");
    // The user's home inside the report, which the offer must never show or send.
    const std::string signal = "\"signal\": \"SIGSEGV\"";
    // Keeps the signal entry and adds a message after it, so the report is still valid JSON. The
    // path starts with the home folder the harness gives the coordinator.
    text.replace(text.find(signal), signal.size(),
                 signal + ", \"message\": \"opening /srv/u/alex/notes.txt\"");
    return text;
}

// Keeps the completions without calling them, so a test decides when a send ends and how, and can
// look at the state in between.
struct RecordingSender {
    std::vector<CrashReport> reports;
    std::vector<ReportSendCompletion> completions;
};

// A coordinator with fakes around it and a crash folder of its own.
class OfferHarness {
public:
    OfferHarness()
        : branding(TavrinInfoDictionary(
              {{TavrinBranding::kVersionKey, "1.4.0"}, {TavrinBranding::kBuildKey, "142"}})),
          brandingInstalled(TavrinBranding::install(branding)) {
        // Built in the constructor's body, when the members it refers to exist, including those
        // declared further down.
        coordinator = std::make_unique<CrashReportCoordinator>(CrashReportCoordinator::Dependencies{
            .defaults = defaults,
            .alerts = alerts,
            .mainLoop = loop,
            .background = background,
            .system = system,
            .entries = entries,
            .clock = clock,
            .crashFolder = crashes.path(),
            .home = "/srv/u/alex",
            .activateApplication = [this] { ++activations; },
        });
    }

    // Left to the tests instead of the constructor, since having no sender is a case of its own.
    // Connecting one starts no search.
    void connectSender() {
        coordinator->sender = [this](const CrashReport& report, ReportSendCompletion done) {
            sender.reports.push_back(report);
            sender.completions.push_back(std::move(done));
        };
    }
    // Writes the date straight into the defaults, so a test can open the window without going
    // through a first search.
    void checkedBefore(double date) {
        defaults->set(CrashReportCheckpoint::kKey, platform::DefaultsDate{date});
    }
    std::optional<double> checkpoint() const { return defaults->dateForKey(CrashReportCheckpoint::kKey); }
    void write(const std::string& name, const std::string& text, double writtenAt) {
        writeCrashFile(crashes / name, text, writtenAt);
    }
    // Lets the search run in the background and its result reach the main loop.
    void search() {
        // The order matters: the background job has to finish before there is a result for the
        // main loop to deliver.
        background.runAll();
        loop.runPending();
    }
    void offer() {
        coordinator->offerPendingReportIfAny();
        search();
    }
    // The latest alert, answered or not, as shown() also keeps the earlier ones. At least one must
    // have been shown.
    const platform::AlertContent& lastAlert() const { return alerts.shown().back(); }

    tavrin::testing::EnglishTexts texts;
    // Comes after the texts it installs; members are set up in declaration order and torn down in
    // reverse.
    Installation localizationInstalled = LocalizationManager::install(*texts.localization);
    TavrinBranding branding;
    Installation brandingInstalled;
    platform::FileUserDefaultsProvider provider{std::nullopt, "com.tavrin.zodiz.tests"};
    std::shared_ptr<platform::UserDefaults> defaults = provider.standard();
    platform::testing::FakeAlerts alerts;
    platform::testing::FakeClock clock{kNow};
    // Given the clock above by pointer, so that one has to be declared first.
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    platform::testing::FakeSystemDescription system;
    platform::PosixFileEntries entries;
    platform::testing::LogCapture log;
    TempDir crashes;
    int activations = 0;
    RecordingSender sender;
    // Declared last and so destroyed first, before the alerts, loops and defaults it works with.
    std::unique_ptr<CrashReportCoordinator> coordinator;
};

TEST(CrashReportCoordinatorTest, WithoutASenderNothingIsReadAndNoCheckpointStarts) {
    OfferHarness h;
    h.write("Tavrin-a.ips", crashText("A"), kNow - 100);

    h.coordinator->offerPendingReportIfAny();

    // Without a sender the call returns before it queues a search, so no crash file is opened.
    EXPECT_EQ(h.background.pending(), 0u);
    EXPECT_FALSE(h.coordinator->isPrompting());
    // A checkpoint started here would leave this report behind it, and it would not be offered
    // once a sender is connected.
    EXPECT_FALSE(h.defaults->contains(CrashReportCheckpoint::kKey));
}

TEST(CrashReportCoordinatorTest, TheFirstLookStartsTheCheckpointAndOffersNothingOlder) {
    OfferHarness h;
    h.connectSender();
    h.write("Tavrin-a.ips", crashText("A"), kNow - 100);

    h.offer();

    // The file was written 100 seconds before the checkpoint that this very search sets, so it
    // falls outside the window.
    EXPECT_EQ(h.checkpoint(), kNow);
    EXPECT_TRUE(h.alerts.shown().empty());
    EXPECT_FALSE(h.coordinator->isPrompting());
}

// Walks through the four ways to answer. Whether the report is sent or declined, the checkpoint
// ends at the newest file's date, which settles the older file too.
TEST(CrashReportCoordinatorTest, TheAnswersSendOrDeclineTheNewestReport) {
    struct Case {
        const char* name;
        std::vector<ModalResponse> answers;
        bool sent;
    };
    const Case cases[] = {
        {"send", {kSend}, true},
        {"don't send", {kDontSend}, false},
        {"show, then send", {kShow, kSend}, true},
        {"show, then Escape", {kShow, kDontSend}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferHarness h;
        h.connectSender();
        h.checkedBefore(kLastChecked);
        // Both files lie in the window, 100 and 200 seconds after the last check; only the later
        // one may be asked about.
        h.write("Tavrin-old.ips", crashText("OLD"), kLastChecked + 100);
        h.write("Tavrin-new.ips", crashText("NEW"), kLastChecked + 200);

        h.offer();
        ASSERT_EQ(h.alerts.waitingCount(), 1u);
        EXPECT_EQ(h.activations, 1);
        // A copy, because showing the preview adds another alert to the list this one lives in.
        const auto question = h.lastAlert();
        // Comparing with loc() alone would also pass if the lookup merely gave the key back.
        EXPECT_NE(question.messageText, "crashReport.title") << "the key is missing from the table";
        EXPECT_EQ(question.messageText, loc("crashReport.title"));
        EXPECT_EQ(question.informativeText, loc("crashReport.message"));
        EXPECT_EQ(question.buttons,
                  (std::vector<std::string>{loc("crashReport.send"), loc("crashReport.dontSend"),
                                            loc("crashReport.show")}));
        // Position 1 is the second button, so Escape counts as "don't send". The preview keeps the
        // same rule.
        EXPECT_EQ(question.cancelButton, 1u);
        EXPECT_FALSE(question.accessoryText);

        std::optional<std::string> previewed;
        for (const auto answer : c.answers) {
            ASSERT_TRUE(h.alerts.answer(answer));
            if (answer == kShow) {
                // Asking to see the report is no final answer: a second alert with the report's
                // text takes the place of the first.
                ASSERT_EQ(h.alerts.waitingCount(), 1u);
                const auto& preview = h.lastAlert();
                EXPECT_EQ(preview.messageText, loc("crashReport.title"));
                EXPECT_EQ(preview.informativeText, loc("crashReport.preview.message"));
                EXPECT_EQ(preview.buttons,
                          (std::vector<std::string>{loc("crashReport.send"), loc("crashReport.dontSend")}));
                EXPECT_EQ(preview.cancelButton, 1u);
                ASSERT_TRUE(preview.accessoryText);
                EXPECT_NE(preview.accessoryText->find("\"NEW\""), std::string::npos);
                EXPECT_NE(preview.accessoryText->find("SIGSEGV"), std::string::npos);
                // The home path added by crashText() must be gone from the text, while the signal
                // beside it is still there.
                EXPECT_EQ(preview.accessoryText->find("/srv/u/alex"), std::string::npos);
                previewed = preview.accessoryText;
            }
        }

        if (c.sent) {
            ASSERT_EQ(h.sender.reports.size(), 1u);
            EXPECT_EQ(h.sender.reports[0].incidentID, "NEW");
            if (previewed) {
                // The user agreed to the text in the preview, so exactly that text has to go out.
                EXPECT_EQ(h.sender.reports[0].text, *previewed) << "sent something else than was shown";
            }
            // The alert is closed but the completion has not been called, so the offer still
            // counts as running and a new one cannot start.
            EXPECT_TRUE(h.coordinator->isPrompting()) << "still sending";
            EXPECT_EQ(h.checkpoint(), kLastChecked) << "moved before the endpoint accepted it";
            // No error means the report was accepted; this call is what moves the checkpoint and
            // ends the offer.
            h.sender.completions[0](std::nullopt);
            EXPECT_EQ(h.log.count("Reporte de cierre enviado: NEW"), 1u);
        } else {
            EXPECT_TRUE(h.sender.reports.empty());
            EXPECT_EQ(h.log.count("Reporte de cierre no enviado por decisión del usuario"), 1u);
        }
        // Declining moves the checkpoint just as far as sending, so the user is not asked about
        // the same crash again.
        EXPECT_EQ(h.checkpoint(), kLastChecked + 200);
        EXPECT_FALSE(h.coordinator->isPrompting());
        EXPECT_EQ(h.alerts.waitingCount(), 0u);

        // Both files now lie behind the checkpoint: the older one is never offered.
        h.offer();
        EXPECT_EQ(h.alerts.waitingCount(), 0u);
    }
}

TEST(CrashReportCoordinatorTest, AFailedSendIsShownAndTheSameReportComesBackNextTime) {
    OfferHarness h;
    h.connectSender();
    h.checkedBefore(kLastChecked);
    h.write("Tavrin-a.ips", crashText("A"), kLastChecked + 100);

    h.offer();
    ASSERT_TRUE(h.alerts.answer(kSend));
    ASSERT_EQ(h.sender.completions.size(), 1u);
    // The failure comes through the same completion as a success, this time carrying an error.
    h.sender.completions[0](ReportSendError{503, "the endpoint answered 503"});

    ASSERT_EQ(h.alerts.waitingCount(), 1u);
    const auto notice = h.lastAlert();
    EXPECT_EQ(notice.style, platform::AlertStyle::warning);
    EXPECT_EQ(notice.messageText, loc("crashReport.failed.title"));
    EXPECT_EQ(notice.informativeText, loc("crashReport.failed.message"));
    EXPECT_EQ(notice.buttons, std::vector<std::string>{loc("crashReport.ok")});
    // The error's own text goes to the log; the notice shows only the general localized message.
    EXPECT_EQ(h.log.count("No se pudo enviar el reporte de cierre: the endpoint answered 503"), 1u);
    // The offer lasts until the failure notice is dismissed, not just until the send has failed.
    EXPECT_TRUE(h.coordinator->isPrompting());
    h.alerts.answer(kFirstButton);
    EXPECT_FALSE(h.coordinator->isPrompting());
    // Left where it was, so the next search finds the same file again.
    EXPECT_EQ(h.checkpoint(), kLastChecked);

    h.offer();
    ASSERT_EQ(h.alerts.waitingCount(), 1u);
    h.alerts.answer(kSend);
    ASSERT_EQ(h.sender.reports.size(), 2u);
    // Compares whole reports: the second attempt reads the file anew and must arrive at the same
    // content.
    EXPECT_EQ(h.sender.reports[1], h.sender.reports[0]);
}

// A file that was read and refused must not be looked at again, so the checkpoint passes it even
// when it is newer than the report offered, or when nothing is offered.
TEST(CrashReportCoordinatorTest, RefusedFilesLeaveTheWindowOnceSettled) {
    struct Case {
        const char* name;
        // Written oldest first, one minute apart.
        std::vector<std::string> files;
        std::optional<std::string> offered;
        // Seconds after the last check; the files lie at 60, 120 and 180.
        double checkpointAfter;
    };
    const std::string foreign = crashText("FOREIGN", "Toolbox");
    // In the first row the foreign file at 180 is refused and the one at 120 is offered. Once that
    // is sent the checkpoint goes to 180, past both. In the second row nothing is offered, yet the
    // checkpoint still moves to 120.
    const Case cases[] = {
        {"the newest is another program's",
         {crashText("OLDEST"), crashText("MIDDLE"), foreign},
         "MIDDLE",
         180},
        {"nothing is acceptable", {"not a crash report", foreign}, std::nullopt, 120},
        // Acceptable if it were read: JSON allows the trailing spaces.
        {"the newest is oversized",
         {crashText("SMALL"), crashText("HUGE") + std::string(5u * 1024u * 1024u, ' ')},
         "SMALL",
         120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferHarness h;
        h.connectSender();
        h.checkedBefore(kLastChecked);
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            // The index is raised by one so that even the first file is newer than the checkpoint;
            // at +0 it would carry the checkpoint's own date.
            h.write("Tavrin-" + std::to_string(i) + ".ips", c.files[i], kLastChecked + 60.0 * (i + 1));
        }

        h.offer();
        if (c.offered) {
            ASSERT_TRUE(h.alerts.answer(kSend));
            ASSERT_EQ(h.sender.reports.size(), 1u);
            EXPECT_EQ(h.sender.reports[0].incidentID, *c.offered);
            h.sender.completions[0](std::nullopt);
        } else {
            // Refused files are settled silently, without a question or a notice.
            EXPECT_TRUE(h.alerts.shown().empty());
        }

        EXPECT_EQ(h.checkpoint(), kLastChecked + c.checkpointAfter);
        EXPECT_FALSE(h.coordinator->isPrompting());
    }
}

// Unlike a refused file, one that cannot be opened is not settled: it may be a report worth
// offering later, so the checkpoint has to stop short of it.
TEST(CrashReportCoordinatorTest, AFileThatCannotBeReadStaysInTheWindow) {
    OfferHarness h;
    h.connectSender();
    h.checkedBefore(kLastChecked);
    h.write("Tavrin-1.ips", crashText("GOOD"), kLastChecked + 100);
    h.write("Tavrin-2.ips", crashText("OTHER", "Toolbox"), kLastChecked + 200);
    h.write("Tavrin-3.ips", crashText("LOCKED"), kLastChecked + 300);
    h.write("Tavrin-4.ips", crashText("OTHER", "Toolbox"), kLastChecked + 400);
    // Takes away the read permission after the file has been written and dated.
    fs::permissions(h.crashes / "Tavrin-3.ips", fs::perms::none);

    h.coordinator->offerPendingReportIfAny();
    // Root may read a file whatever its mode bits say, so the search, the step that opens the
    // files, runs inside this helper.
    tavrin::testing::withoutPermissionOverride([&h] { h.background.runAll(); });
    h.loop.runPending();
    ASSERT_EQ(h.alerts.waitingCount(), 1u);
    // The question is about the file at 100, the only readable report of this program.
    h.alerts.answer(kDontSend);

    // Past the refused file below the unreadable one, and no further.
    EXPECT_EQ(h.checkpoint(), kLastChecked + 200);
}

TEST(CrashReportCoordinatorTest, ACallWhileSearchingOrAskingDoesNothing) {
    OfferHarness h;
    h.connectSender();
    h.checkedBefore(kLastChecked);
    h.write("Tavrin-a.ips", crashText("A"), kLastChecked + 100);

    h.coordinator->offerPendingReportIfAny();
    // Already true while the search is only queued, which is what turns the second call away.
    EXPECT_TRUE(h.coordinator->isPrompting());
    h.coordinator->offerPendingReportIfAny();
    EXPECT_EQ(h.background.pending(), 1u);
    h.search();
    // This time the question is open and unanswered, and the call must not queue another search.
    h.coordinator->offerPendingReportIfAny();
    h.search();

    EXPECT_EQ(h.alerts.shown().size(), 1u);
    EXPECT_EQ(h.activations, 1);
}

TEST(CrashReportCoordinatorTest, ASearchEndingAfterTheCoordinatorWentDoesNothing) {
    OfferHarness h;
    h.connectSender();
    h.checkedBefore(kLastChecked);
    h.write("Tavrin-a.ips", crashText("A"), kLastChecked + 100);

    h.coordinator->offerPendingReportIfAny();
    // The search is queued but has not run, so its work and its result both come after the
    // coordinator is gone.
    h.coordinator.reset();
    h.search();

    // No question appears, although the file lies in the window and a sender had been connected.
    EXPECT_TRUE(h.alerts.shown().empty());
}

} // namespace
