/*
 * Drives a problem report form model with no log reader and no network. The fixture hands the
 * model two callbacks that just store what they are given, so a log load or a send ends when a
 * test calls the stored completion. That lets a test answer loads out of order, look at the state
 * while a send is under way, and choose between success and failure. The last test leaves the
 * fixture aside and runs the model's own log loader on a fake background and a hand-cranked main
 * loop.
 */
#include "Features/Settings/ProblemReportModel.h"

#include "Core/Localization/Loc.h"
#include "Platform/Testing/FakeBackground.h"
#include "Platform/Testing/LogCapture.h"
#include "Platform/Testing/ManualRunLoop.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Status = ProblemReportModel::Status;

// A model whose log loads and sends end only when the test says so.
class ProblemReportModelTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the model exists by the time it gets its
    // sender.
    ProblemReportModelTest() {
        model.setSender([this](const ProblemReport& report, ReportSendCompletion done) {
            sent.push_back(report);
            sends.push_back(std::move(done));
        });
    }

    // Writes the three fields and then calls didEdit once, as one edit. Arguments left out empty
    // their field, so type("hi") also clears a name or address from an earlier call.
    void type(const std::string& message, const std::string& name = "", const std::string& email = "") {
        model.message().set(message);
        model.name().set(name);
        model.email().set(email);
        model.didEdit();
    }

    tavrin::testing::EnglishTexts texts;
    std::vector<std::function<void(std::string)>> loads;
    std::vector<ProblemReport> sent;
    std::vector<ReportSendCompletion> sends;
    // Declared after the vectors its callbacks push into, so it is destroyed before them.
    ProblemReportModel model{
        [] {
            return std::vector<ReportContextLine>{{"Tavrin", "1.2 (7)"}};
        },
        [this](std::function<void(std::string)> done) { loads.push_back(std::move(done)); }};
};

TEST_F(ProblemReportModelTest, SendingNeedsASenderAValidMessageAShortNameAndAnAcceptableAddress) {
    struct Row {
        const char* what;
        std::string message;
        std::string name;
        std::string email;
        bool messageValid;
        bool canSend;
    };
    // The limits are 5000 characters for the message and 100 for the name, both inclusive. The
    // padded row is 5006 characters long and still passes, because the blanks at both ends are
    // dropped before counting. A name of 101 blocks sending but leaves messageValid true: that
    // flag judges the message alone.
    const Row rows[] = {
        {"message at the limit", std::string(5000, 'a'), "", "", true, true},
        {"message over the limit", std::string(5001, 'a'), "", "", false, false},
        {"blanks around do not count", "  \n" + std::string(5000, 'a') + "\n\t ", "", "", true, true},
        {"blank message", " \n\t \n", "", "", false, false},
        {"control characters only", "\x01\x02\r", "", "", false, false},
        {"name at the limit", "hi", std::string(100, 'n'), "", true, true},
        {"name over the limit", "hi", std::string(101, 'n'), "", true, false},
        {"address with spaces around", "hi", "", "  ana@example.com ", true, true},
        {"address without a dot", "hi", "", "ana@example", true, false},
    };
    for (const auto& row : rows) {
        type(row.message, row.name, row.email);
        EXPECT_EQ(model.canSend(), row.canSend) << row.what;
        EXPECT_EQ(model.isMessageValid(), row.messageValid) << row.what;
    }

    // With an acceptable form and an empty sender, canSend is false, and send() must leave the
    // status at editing rather than get stuck in sending.
    type("hi");
    model.setSender({});
    EXPECT_FALSE(model.canSend());
    model.send();
    EXPECT_EQ(model.status().get(), Status::editing);
}

TEST_F(ProblemReportModelTest, OnlyTheLatestLogLoadStoresItsText) {
    type("hi");
    model.setIncludesLog(true);
    model.setIncludesLog(false);
    EXPECT_FALSE(model.isLoadingLog().get()) << "switching off ends the wait at once";
    model.setIncludesLog(true);
    // Switching on twice starts two loads. Neither has been answered yet, so the first is still
    // able to come back late.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(model.logRequest(), 3);
    EXPECT_TRUE(model.isLoadingLog().get());
    EXPECT_FALSE(model.canSend()) << "a report never goes with a half-loaded log";

    // The older load answers while the newer one is awaited. Its text must be dropped and the wait
    // must go on, or the report would carry a log from a request already given up.
    loads[0]("stale");
    EXPECT_EQ(model.logText().get(), std::nullopt);
    EXPECT_TRUE(model.isLoadingLog().get());

    loads[1]("fresh");
    EXPECT_EQ(model.logText().get(), "fresh");
    EXPECT_FALSE(model.isLoadingLog().get());
    EXPECT_TRUE(model.canSend());
    EXPECT_NE(model.report().text.find("fresh"), std::string::npos);
}

// Unlike the test above, no newer load is waiting here: switching off is enough by itself to make
// the pending answer void.
TEST_F(ProblemReportModelTest, ALoadThatEndsAfterTheSwitchWentOffTouchesNothing) {
    model.setIncludesLog(true);
    model.setIncludesLog(false);
    loads[0]("late");
    EXPECT_EQ(model.logText().get(), std::nullopt);
    EXPECT_FALSE(model.isLoadingLog().get());
    EXPECT_FALSE(model.includesLog().get());
}

TEST_F(ProblemReportModelTest, TheReportCarriesTheLogSectionOnlyWhileTheLogIsOn) {
    type("It froze");
    const std::string logHeading = loc("problemReport.text.log") + ":\n";
    EXPECT_EQ(model.report().text.find(logHeading), std::string::npos);

    // On, and the text not come yet: the section says the log is empty.
    model.includesLog().set(true);
    const std::string withLog = model.report().text;
    // The heading is followed directly by the "empty" text, so a missing log is stated in the
    // report rather than left out.
    EXPECT_NE(withLog.find(logHeading + loc("problemReport.text.logEmpty")), std::string::npos) << withLog;
    EXPECT_NE(withLog.find("Tavrin: 1.2 (7)"), std::string::npos) << withLog;
    EXPECT_NE(withLog.find("It froze"), std::string::npos) << withLog;

    model.setIncludesLog(false);
    loads.clear();
    // Puts a text in place by hand while the switch is off. The report must still leave it out, so
    // the switch decides and not the presence of a text.
    model.logText().set("kept for later");
    EXPECT_EQ(model.report().text.find("kept for later"), std::string::npos);
}

TEST_F(ProblemReportModelTest, ASuccessfulSendEmptiesTheFormAndSaysSo) {
    platform::testing::LogCapture log;
    model.isFormShown().set(true);
    type("It froze", "Ana", "ana@example.com");
    model.setIncludesLog(true);
    loads[0]("the log");

    // The load was answered above because a report cannot be sent while its log is still loading.
    model.send();
    EXPECT_EQ(model.status().get(), Status::sending);
    EXPECT_FALSE(model.canSend());
    model.send();
    ASSERT_EQ(sends.size(), 1u) << "a second send while one is under way does nothing";
    EXPECT_EQ(sent[0].replyEmail, "ana@example.com");
    EXPECT_NE(sent[0].text.find("the log"), std::string::npos);

    // A completion called with no error means success. Until this call the status stays at sending
    // and the form keeps its contents.
    sends[0](std::nullopt);
    EXPECT_EQ(model.status().get(), Status::sent);
    EXPECT_FALSE(model.isFormShown().get());
    EXPECT_EQ(model.message().get(), "");
    EXPECT_EQ(model.name().get(), "");
    EXPECT_EQ(model.email().get(), "");
    EXPECT_FALSE(model.includesLog().get());
    EXPECT_EQ(model.logText().get(), std::nullopt);
    // The log line is matched in Spanish although the fixture installs English texts.
    EXPECT_EQ(log.count("Reporte de problema enviado", "App"), 1u);
}

TEST_F(ProblemReportModelTest, AFailedSendKeepsEverythingForAnotherTry) {
    platform::testing::LogCapture log;
    type("It froze", "Ana");
    model.send();
    // The second member of the error is the text that ends up after the colon in the log line
    // checked below.
    sends[0](ReportSendError{503, "status 503"});
    EXPECT_EQ(model.status().get(), Status::failed);
    EXPECT_EQ(model.message().get(), "It froze");
    EXPECT_EQ(model.name().get(), "Ana");
    EXPECT_TRUE(model.canSend());
    EXPECT_EQ(log.count("No se pudo enviar el reporte de problema: status 503", "App"), 1u);

    // The retry needs no edit in between: a failed status still allows sending, and a second
    // completion is stored.
    model.send();
    EXPECT_EQ(sends.size(), 2u);
}

TEST_F(ProblemReportModelTest, EditsReturnToEditingAfterAFailureAndAfterASuccessOnceSomethingIsTyped) {
    struct Row {
        const char* what;
        Status before;
        std::string message;
        Status after;
    };
    // A success empties the form by itself, so an edit that leaves it empty must keep the sent
    // status; the first typed character ends it. A failure ends with any edit, even one that
    // empties the message. An edit never interrupts a send under way.
    const Row rows[] = {
        {"failed, emptied", Status::failed, "", Status::editing},
        {"failed, typed", Status::failed, "a", Status::editing},
        {"sent, still empty", Status::sent, "", Status::sent},
        {"sent, typed", Status::sent, "a", Status::editing},
        {"sending, typed", Status::sending, "a", Status::sending},
        {"editing, emptied", Status::editing, "", Status::editing},
    };
    for (const auto& row : rows) {
        // Sets the status directly, so each row starts from its own state without going through a
        // send.
        model.status().set(row.before);
        type(row.message);
        EXPECT_EQ(model.status().get(), row.after) << row.what;
    }
    // A name or an address counts as typing too.
    model.status().set(Status::sent);
    // Message and name stay empty here, so the single letter in the address is what ends the sent
    // status.
    type("", "", "a");
    EXPECT_EQ(model.status().get(), Status::editing);
}

TEST(ProblemReportModelLog, TheDefaultLoaderReadsInTheBackgroundAndAnswersOnTheMainLoop) {
    tavrin::testing::EnglishTexts texts;
    platform::testing::FakeClock clock{800'000'000.0};
    platform::testing::ManualRunLoop loop{&clock};
    platform::testing::FakeBackground background;
    // The loader is built from the fakes. Switching the log on queues one background job, runAll()
    // does the reading, and the result waits in the main loop until runPending().
    ProblemReportModel model({}, ProblemReportModel::readLog(background, loop, clock, "/home/ana"));

    model.setIncludesLog(true);
    EXPECT_EQ(background.pending(), 1u) << "nothing is read on the main thread";
    background.runAll();
    EXPECT_TRUE(model.isLoadingLog().get()) << "the text comes back through the main loop";
    loop.runPending();
    EXPECT_FALSE(model.isLoadingLog().get());
    ASSERT_TRUE(model.logText().get().has_value());
    // The home directory given to readLog must not appear in the text that goes into a report.
    EXPECT_EQ(model.logText().get()->find("/home/ana"), std::string::npos);
}

} // namespace
