#pragma once

namespace platform {
class UserDefaults;
}

// The user's acceptance of the terms of use: one half of the consent that lets
// the modules run (the other is the completed-onboarding flag). Every reader of
// the acceptance goes through here; nothing reads the keys directly.
struct LegalAcceptance final {
    // A new version of the terms gets a new text, which sends every earlier
    // acceptance back through onboarding without touching what was stored.
    static constexpr const char* currentTermsVersion = "2026-12-17";
    static constexpr const char* kVersionKey = "acceptedTermsVersion";
    // Kept for the record only; nothing reads it.
    static constexpr const char* kDateKey = "acceptedTermsDate";

    // True only when the stored version is text equal to the current one.
    static bool hasAcceptedCurrentTerms(const platform::UserDefaults& defaults);
    // Stores the current version, then `now` (seconds since 2001) as the date.
    static void record(platform::UserDefaults& defaults, double now);
};
