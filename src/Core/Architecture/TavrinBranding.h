#pragma once

#include "Core/Architecture/SharedInstance.h"

#include <string>

class TavrinInfoDictionary;

// The application's identity texts in one place: name, version and build,
// author and copyright year, and the texts made from them. Set once at
// creation from the information entries and never changed afterwards, so
// any thread may read them; the two localized texts follow the current
// language on every read.
class TavrinBranding final : public SharedInstance<TavrinBranding> {
public:
    static constexpr const char* kVersionKey = "CFBundleShortVersionString";
    static constexpr const char* kBuildKey = "CFBundleVersion";
    // What a build without information entries (or with damaged ones) shows.
    static constexpr const char* kUnknownVersion = "dev";

    explicit TavrinBranding(const TavrinInfoDictionary& info);

    const std::string& appName() const { return appName_; }
    const std::string& appVersion() const { return appVersion_; }
    const std::string& appBuild() const { return appBuild_; }
    const std::string& authorName() const { return authorName_; }
    const std::string& copyrightYear() const { return copyrightYear_; }

    // "settings.about.copyright" with the year first and the author second;
    // a table text may show them in either order through positions.
    std::string copyrightNotice() const;
    // "branding.tagline"; `tagline` is the same text.
    std::string localizedTagline() const;
    std::string tagline() const { return localizedTagline(); }

private:
    std::string appName_ = "Tavrin";
    std::string appVersion_;
    std::string appBuild_;
    std::string authorName_ = "The Tavrin developers";
    std::string copyrightYear_ = "2026";
};
