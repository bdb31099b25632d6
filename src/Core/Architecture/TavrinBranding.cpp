/*
 * Copies version and build out of the information entries once, with a fallback for a missing
 * entry, and looks up the localized texts anew on each call.
 */
#include "Core/Architecture/TavrinBranding.h"

#include "Core/Architecture/TavrinInfoDictionary.h"
#include "Core/Localization/Loc.h"

TavrinBranding::TavrinBranding(const TavrinInfoDictionary& info)
    : appVersion_(info.string(kVersionKey).value_or(kUnknownVersion)),
      appBuild_(info.string(kBuildKey).value_or(kUnknownVersion)) {}

std::string TavrinBranding::copyrightNotice() const {
    return loc("settings.about.copyright", copyrightYear_, authorName_);
}

std::string TavrinBranding::localizedTagline() const {
    return loc("branding.tagline");
}
