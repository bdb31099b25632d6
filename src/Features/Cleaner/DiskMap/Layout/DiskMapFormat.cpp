/*
 * Turns a byte count and its total into percent text through ICU, falling back to locPercent when
 * the total is below 1 or no ICU formatter can be made. The form without a locale adds the
 * application's and hands on to the other. The formatter is kept per thread, so calls share no
 * state across threads.
 */
#include "Features/Cleaner/DiskMap/Layout/DiskMapFormat.h"

#include "Core/Localization/LocalizationManager.h"
#include "Shared/Utilities/TavrinNumberFormat.h"

#include <cmath>
#include <memory>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace DiskMapFormat {

namespace {

// A treemap labels dozens of blocks per layout; one formatter per thread and
// locale spares building ICU's each time.
icu::NumberFormat* formatter(const platform::Locale& locale) {
    thread_local std::string identifier;
    thread_local std::unique_ptr<icu::NumberFormat> format;
    if (format && identifier == locale.identifier()) {
        // The pointer stays owned by this thread's cache and dies when a call here asks for
        // another locale, so it must not be stored.
        return format.get();
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> made(
        icu::NumberFormat::createPercentInstance(icu::Locale(locale.identifier().c_str()), status));
    if (U_FAILURE(status) || !made) {
        return nullptr;
    }
    made->setMinimumFractionDigits(0);
    made->setMaximumFractionDigits(1);
    made->setGroupingUsed(true);
    made->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    // Formatter and identifier change together and only on success, so a failed locale leaves the
    // previous pair matched.
    format = std::move(made);
    identifier = locale.identifier();
    return format.get();
}

} // namespace

std::string share(std::int64_t bytes, std::int64_t total, const platform::Locale& locale) {
    if (total < 1) {
        return locPercent(0.0, locale);
    }
    double fraction = static_cast<double>(bytes) / static_cast<double>(total);
    // A share that rounds away reads as zero, never as "-0%".
    if (std::abs(fraction) * 1000 < 0.5) {
        // 3 bytes of 10,000 give 0.0003, times 1000 is 0.3: zero. 6 bytes give 0.6 and go on to
        // read as 0.1%.
        fraction = 0;
    }
    icu::NumberFormat* format = formatter(locale);
    if (format == nullptr) {
        return locPercent(fraction, locale);
    }
    icu::UnicodeString text;
    format->format(fraction, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string share(std::int64_t bytes, std::int64_t total) {
    return share(bytes, total, LocalizationManager::appLocale());
}

} // namespace DiskMapFormat
