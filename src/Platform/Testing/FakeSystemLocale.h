/*
 * Gives back a preferred language list and a current locale held in memory. The two are set
 * independently, so changing one leaves the other alone, and a change shows only at the next
 * query.
 */
#pragma once

#include "Platform/Locale.h"

namespace platform::testing {

class FakeSystemLocale final : public SystemLocale {
public:
    FakeSystemLocale(std::vector<std::string> preferred = {"en-US"}, Locale current = Locale("en_US"))
        : preferred_(std::move(preferred)), current_(std::move(current)) {}
    std::vector<std::string> preferredLanguages() const override { return preferred_; }
    Locale currentLocale() const override { return current_; }
    void setPreferredLanguages(std::vector<std::string> p) { preferred_ = std::move(p); }
    void setCurrentLocale(Locale l) { current_ = std::move(l); }

private:
    std::vector<std::string> preferred_;
    Locale current_;
};

} // namespace platform::testing
