/*
 * Formats numbers, percentages and lists through ICU for the locale an identifier names, and
 * derives new identifiers from old ones. ICU objects are built from the identifier on demand;
 * number formatters come from a per-thread cache, shared by all Locale values with the same
 * identifier. As a cached formatter keeps its settings between uses, the number methods set digits
 * and grouping on each call. Where ICU cannot provide a formatter, they fall back on plain text.
 */
#include "Platform/Locale.h"

#include <cmath>
#include <map>
#include <memory>
#include <unicode/decimfmt.h>
#include <unicode/listformatter.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>
#include <utility>

namespace platform {

namespace {

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Building an ICU formatter costs far more than formatting with one, and
// readings are formatted every few seconds: keep one per locale and style.
// ICU formatters are not safe to share between threads, hence per thread.
icu::NumberFormat* cachedFormatter(const std::string& identifier, UNumberFormatStyle style) {
    // The cache owns the formatters, so callers must not delete the pointer or hand it to another
    // thread. Entries are not removed, and it stays valid until the thread ends.
    thread_local std::map<std::pair<std::string, int>, std::unique_ptr<icu::NumberFormat>> cache;
    const auto key = std::make_pair(identifier, static_cast<int>(style));
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> nf(
        icu::NumberFormat::createInstance(icu::Locale(identifier.c_str()), style, status));
    // A failure is not stored, so the next call tries again.
    if (U_FAILURE(status) || !nf) {
        return nullptr;
    }
    return cache.emplace(key, std::move(nf)).first->second.get();
}

} // namespace

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)) {}

std::string Locale::language() const {
    return icu::Locale(identifier_.c_str()).getLanguage();
}

std::string Locale::region() const {
    return icu::Locale(identifier_.c_str()).getCountry();
}

// Language "es" on the base "en_US@calendar=gregorian" gives "es_US@calendar=gregorian". A base
// without a region or keywords adds nothing, and its script is not carried over.
Locale Locale::withLanguage(std::string_view language, const Locale& base) {
    const icu::Locale b(base.identifier_.c_str());
    std::string id(language);
    const std::string region = b.getCountry();
    if (!region.empty()) {
        id += "_" + region;
    }
    // Keywords carry the other settings of the base (calendar, first weekday, numbers...).
    const std::string full = b.getName();
    if (const auto at = full.find('@'); at != std::string::npos) {
        id += full.substr(at);
    }
    return Locale(id);
}

std::string Locale::formatDecimal(double value, int digits) const {
    icu::NumberFormat* nf = cachedFormatter(identifier_, UNUM_DECIMAL);
    if (nf == nullptr) {
        return std::to_string(value);
    }
    // A negative count is treated as 0. Setting the minimum and maximum alike gives a fixed number
    // of decimals, so 3 with two digits keeps both zeros.
    const int d = digits < 0 ? 0 : digits;
    nf->setMinimumFractionDigits(d);
    nf->setMaximumFractionDigits(d);
    nf->setGroupingUsed(true);
    // Ties go to the even neighbour: without decimals, 2.5 becomes 2 and 3.5 becomes 4.
    nf->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    icu::UnicodeString out;
    nf->format(value, out);
    return toUtf8(out);
}

std::string Locale::formatPercent(double fraction) const {
    icu::NumberFormat* nf = cachedFormatter(identifier_, UNUM_PERCENT);
    if (nf == nullptr) {
        // The percent style multiplies by 100 itself, so only this fallback does so by hand: 0.42
        // gives "42%".
        return std::to_string(static_cast<long long>(std::llround(fraction * 100))) + "%";
    }
    nf->setMaximumFractionDigits(0);
    nf->setMinimumFractionDigits(0);
    nf->setGroupingUsed(true);
    icu::UnicodeString out;
    nf->format(fraction, out);
    return toUtf8(out);
}

std::string Locale::formatList(const std::vector<std::string>& items) const {
    // None or one item needs no joining, so ICU is not asked.
    if (items.size() < 2) {
        return items.empty() ? std::string() : items.front();
    }
    std::vector<icu::UnicodeString> parts;
    parts.reserve(items.size());
    for (const auto& item : items) {
        parts.push_back(icu::UnicodeString::fromUTF8(item));
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(
        icu::ListFormatter::createInstance(icu::Locale(identifier_.c_str()), status));
    icu::UnicodeString out;
    if (U_SUCCESS(status) && formatter) {
        formatter->format(parts.data(), static_cast<int32_t>(parts.size()), out, status);
    }
    // Tested after formatting, so that a failure in building the formatter and one in using it
    // both end here.
    if (U_FAILURE(status) || !formatter) {
        // Without the locale's patterns a plain comma list still reads.
        std::string joined = items.front();
        for (std::size_t i = 1; i < items.size(); ++i) {
            joined += ", " + items[i];
        }
        return joined;
    }
    return toUtf8(out);
}

} // namespace platform
