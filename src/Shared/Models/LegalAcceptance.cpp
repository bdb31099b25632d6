#include "Shared/Models/LegalAcceptance.h"

#include "Platform/UserDefaults.h"

bool LegalAcceptance::hasAcceptedCurrentTerms(const platform::UserDefaults& defaults) {
    // Only a text counts: a number or date stored under the key is no acceptance.
    const auto value = defaults.object(kVersionKey);
    const std::string* version = value ? value->asString() : nullptr;
    return version != nullptr && *version == currentTermsVersion;
}

void LegalAcceptance::record(platform::UserDefaults& defaults, double now) {
    defaults.set(kVersionKey, currentTermsVersion);
    defaults.set(kDateKey, platform::DefaultsDate{now});
}
