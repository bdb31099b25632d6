/*
 * Checks how acceptance of the legal terms is written to user defaults and read back. Each test
 * gets a fixture with its own environment, writes to the defaults directly or through record, then
 * asks hasAcceptedCurrentTerms whether the stored value counts. The accepted version is spelled
 * out as a literal, so these checks fail when the version in force changes.
 */
#include "Shared/Models/LegalAcceptance.h"

#include "Support/FoundationFixtures.h"

#include <gtest/gtest.h>

namespace {

class LegalAcceptanceTest : public ::testing::Test {
protected:
    tavrin::testing::TestEnvironment env_;
    // Must stay below env_: members are built in declaration order, and this initializer calls
    // into env_.
    std::shared_ptr<platform::UserDefaults> defaults_ = env_.environment().userDefaults();
};

TEST_F(LegalAcceptanceTest, OnlyTheCurrentVersionAsTextCountsAsAccepted) {
    EXPECT_FALSE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_)) << "nothing stored";

    struct Case {
        const char* name;
        platform::DefaultsValue stored;
        bool accepted;
    };
    const Case cases[] = {
        {"current", "2026-12-17", true},
        {"earlier version", "2025-01-01", false},
        {"trailing space", "2026-12-17 ", false},
        {"trailing line break", "2026-12-17\n", false},
        {"empty", "", false},
        {"a number", std::int64_t{20261217}, false},
        {"a date", platform::DefaultsDate{1000}, false},
        {"a list holding the version", platform::DefaultsArray{"2026-12-17"}, false},
    };
    for (const Case& c : cases) {
        // All cases share one store, so each overwrites the value of the case before.
        defaults_->set(LegalAcceptance::kVersionKey, c.stored);
        EXPECT_EQ(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_), c.accepted) << c.name;
    }
}

TEST_F(LegalAcceptanceTest, RecordingStoresTheVersionAndTheLatestDate) {
    LegalAcceptance::record(*defaults_, 800'000'000.5);
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_));
    EXPECT_EQ(defaults_->stringForKey("acceptedTermsVersion"), "2026-12-17");
    ASSERT_TRUE(defaults_->object("acceptedTermsDate")->asDate() != nullptr)
        << "stored as a date, not a number";
    EXPECT_EQ(defaults_->dateForKey("acceptedTermsDate"), 800'000'000.5);

    // Recorded again 86,399.5 seconds later: the new date replaces the first, and the version
    // still counts.
    LegalAcceptance::record(*defaults_, 800'086'400.0);
    EXPECT_EQ(defaults_->dateForKey("acceptedTermsDate"), 800'086'400.0);
    EXPECT_TRUE(LegalAcceptance::hasAcceptedCurrentTerms(*defaults_));
}

TEST_F(LegalAcceptanceTest, TestRunsKeepTheAcceptanceInTheTestSuite) {
    EXPECT_EQ(defaults_->suiteName(), "com.tavrin.zodiz.tests");
    LegalAcceptance::record(*defaults_, 1.0);
    EXPECT_FALSE(env_.defaults().standard()->contains("acceptedTermsVersion"));
}

} // namespace
