#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A locale named by its ICU identifier ("en_US", "es_ES", "de_DE@calendar=gregorian").
class Locale final {
public:
    Locale() : identifier_("en_US_POSIX") {}
    explicit Locale(std::string identifier);

    const std::string& identifier() const { return identifier_; }
    std::string language() const;
    std::string region() const;

    // The base locale with its language replaced (no script), its region and
    // every other setting (calendar, first weekday, measurement...) kept.
    static Locale withLanguage(std::string_view language, const Locale& base);

    // Decimal number with exactly `digits` fraction digits and the locale's grouping.
    std::string formatDecimal(double value, int digits) const;
    // `value` × 100 as a whole percentage with the locale's sign and placement.
    std::string formatPercent(double fraction) const;
    // The items joined into one phrase the way the locale lists things
    // ("a, b, and c"; "a, b y c"). Empty for no items, the item itself for one.
    std::string formatList(const std::vector<std::string>& items) const;

    friend bool operator==(const Locale& a, const Locale& b) { return a.identifier_ == b.identifier_; }

private:
    std::string identifier_;
};

// What the user's session says about languages and formats. Called on any thread.
class SystemLocale {
public:
    virtual ~SystemLocale() = default;
    // Most preferred first, as BCP 47 tags ("es-MX", "en-US").
    virtual std::vector<std::string> preferredLanguages() const = 0;
    // The locale for number and date formats.
    virtual Locale currentLocale() const = 0;
};

} // namespace platform
