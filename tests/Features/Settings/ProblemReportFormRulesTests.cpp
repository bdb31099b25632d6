#include "Features/Settings/ProblemReportFormRules.h"

#include "Core/Localization/Loc.h"
#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace ProblemReportFormRules;
using Status = ProblemReportModel::Status;

TEST(ProblemReportFormRules, TheCounterShowsTheCountedLengthAndTurnsToDangerOnlyPastTheLimit) {
    struct Row {
        std::string message;
        bool increaseContrast;
        std::string text;
        Tone tone;
    };
    const Row rows[] = {
        {"", false, "0/5000", Tone::textTertiary},
        {"", true, "0/5000", Tone::textSecondary},
        {"  \n\n ", false, "0/5000", Tone::textTertiary},
        {" hi\r\n", false, "2/5000", Tone::textTertiary},
        {std::string(5000, 'a'), false, "5000/5000", Tone::textTertiary},
        {std::string(5001, 'a'), false, "5001/5000", Tone::dangerText},
        {std::string(5001, 'a'), true, "5001/5000", Tone::dangerText},
        {std::string(12000, 'a'), false, "12000/5000", Tone::dangerText},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(counterText(row.message), row.text);
        EXPECT_EQ(counterTone(row.message, row.increaseContrast), row.tone) << row.text;
    }
}

TEST(ProblemReportFormRules, ThePlaceholderGoesWithTheFirstCharacterEvenABlankOne) {
    EXPECT_TRUE(showsPlaceholder(""));
    EXPECT_FALSE(showsPlaceholder(" "));
    EXPECT_FALSE(showsPlaceholder("\n"));
}

TEST(ProblemReportFormRules, HintsFollowTheAddressAndTheLastSend) {
    EXPECT_EQ(emailHint(""), std::nullopt);
    EXPECT_EQ(emailHint("   "), std::nullopt);
    EXPECT_EQ(emailHint("ana@example.com"), std::nullopt);
    EXPECT_EQ(emailHint("ana@example"), (Hint{"problemReport.email.invalid", Tone::warningText}));

    EXPECT_EQ(statusHint(Status::editing), std::nullopt);
    EXPECT_EQ(statusHint(Status::sending), std::nullopt);
    EXPECT_EQ(statusHint(Status::sent), (Hint{"problemReport.sent", Tone::successText}));
    EXPECT_EQ(statusHint(Status::failed), (Hint{"problemReport.failed", Tone::dangerText}));
}

TEST(ProblemReportFormRules, TheCardShowsTheFormWhileOpenAndTheConfirmationOnlyWhenClosedAfterASend) {
    struct Row {
        bool isFormShown;
        Status status;
        CardContent content;
    };
    const Row rows[] = {
        {true, Status::editing, CardContent::form},       {true, Status::sent, CardContent::form},
        {false, Status::sent, CardContent::confirmation}, {false, Status::failed, CardContent::nothing},
        {false, Status::editing, CardContent::nothing},   {false, Status::sending, CardContent::nothing},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cardContent(row.isFormShown, row.status), row.content)
            << row.isFormShown << " " << static_cast<int>(row.status);
    }
}

TEST(ProblemReportFormRules, ThePreviewShowsTheLoadingNoteUntilTheLogIsThere) {
    tavrin::testing::EnglishTexts texts;
    std::function<void(std::string)> pending;
    ProblemReportModel model({}, [&](std::function<void(std::string)> done) { pending = std::move(done); });
    model.message().set("It froze");
    EXPECT_EQ(previewText(model), model.report().text);

    model.setIncludesLog(true);
    EXPECT_EQ(previewText(model), loc("problemReport.log.loading"));
    pending("12:00:00 [App] started");
    EXPECT_EQ(previewText(model), model.report().text);
    EXPECT_NE(previewText(model).find("12:00:00 [App] started"), std::string::npos);
}

} // namespace
