/*
 * Alerts are shown from a later job of the loop, not from the call that asks for them, and the
 * answer comes back through a callback. The tests turn the loop by hand and note the order in
 * which things happen.
 */
#include "Core/SystemServices/ModalPresenter.h"

#include "Platform/Testing/FakeAlerts.h"
#include "Platform/Testing/ManualRunLoop.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ModalPresenter, AlertRunsAfterTheCurrentJobAndResumesOnceWithTheAnswer) {
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeAlerts alerts;
    alerts.setResponse(platform::kFirstButton + 1);
    std::vector<std::string> order;
    std::vector<platform::ModalResponse> answers;

    // A button handler asks for the alert, then finishes its own work.
    platform::AlertContent alert;
    alert.messageText = "¿Enviar el informe?";
    alert.buttons = {"Enviar", "No enviar"};
    ModalPresenter::run(loop, alerts, alert, [&](platform::ModalResponse r) {
        order.push_back("answer");
        answers.push_back(r);
    });
    order.push_back("handler done");
    EXPECT_TRUE(alerts.shown().empty()) << "never from inside the caller's job";

    loop.runPending();
    EXPECT_EQ(order, (std::vector<std::string>{"handler done", "answer"}));
    EXPECT_EQ(answers, std::vector<platform::ModalResponse>{platform::kFirstButton + 1});
    ASSERT_EQ(alerts.shown().size(), 1u);
    EXPECT_EQ(alerts.shown()[0].messageText, alert.messageText);
    // A further turn of the loop finds nothing left to do, so the answer is not delivered twice.
    loop.runPending();
    EXPECT_EQ(answers.size(), 1u);
}

TEST(ModalPresenter, WorkScheduledWhileAnAlertIsUpRunsInItsLoop) {
    platform::testing::ManualRunLoop loop;
    platform::testing::FakeAlerts alerts;
    bool ranDuringAlert = false;
    // The fake's nested loop turns the main loop once, as a modal loop does.
    alerts.setWhileShown([&] {
        ModalPresenter::outsideMainQueue(loop, [&] { ranDuringAlert = true; });
        loop.runPending();
    });
    // The expectation inside the callback would be skipped silently if the callback did not run,
    // so this flag proves that it did. By then the nested turn must have run the job scheduled
    // during the alert.
    bool answered = false;
    ModalPresenter::run(loop, alerts, {}, [&](platform::ModalResponse) {
        EXPECT_TRUE(ranDuringAlert);
        answered = true;
    });
    loop.runPending();
    EXPECT_TRUE(answered);
}

} // namespace
