/*
 * Picks the program's recent entries out of the log hub and renders them as text for a problem
 * report. lastHour filters by subsystem and age; format then writes each line, repairs its UTF-8,
 * flattens it, scrubs user paths and finally drops lines from the front to meet the budget. The
 * budget is applied last because scrubbing changes a line's length.
 */
#include "Core/Diagnostics/TavrinLogCollector.h"

#include "Core/Architecture/TavrinLog.h"
#include "Core/Diagnostics/CrashReportSanitizer.h"
#include "Platform/Clock.h"
#include "Platform/Logger.h"
#include "Shared/Utilities/UnicodeText.h"

#include <memory>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace TavrinLogCollector {

namespace {

constexpr double kWindowSeconds = 3600;

// "HH:mm:ss" under fixed rules: a user's locale must not turn the hour into
// a 12-hour one or its digits into another script.
class TimeFormatter final {
public:
    explicit TimeFormatter(const std::string& timeZone) {
        UErrorCode status = U_ZERO_ERROR;
        formatter_ = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString("HH:mm:ss", -1, US_INV),
                                                             icu::Locale("en_US_POSIX"), status);
        // Without a formatter the lines are still written, with "--:--:--" in place of the time.
        if (U_FAILURE(status)) {
            formatter_.reset();
            return;
        }
        // The formatter takes ownership of the zone. ICU answers an unknown zone name with a GMT
        // zone, not with null.
        formatter_->adoptTimeZone(
            timeZone.empty() ? icu::TimeZone::createDefault()
                             : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone)));
    }

    std::string operator()(double date) const {
        if (!formatter_)
            return "--:--:--";
        icu::UnicodeString text;
        // ICU counts milliseconds from 1970, while `date` is in seconds from 2001: shift first,
        // then scale.
        formatter_->format((date + platform::kSecondsFrom1970To2001) * 1000.0, text);
        std::string out;
        text.toUTF8String(out);
        return out;
    }

private:
    std::unique_ptr<icu::SimpleDateFormat> formatter_;
};

// Keeps one entry on one line, so that dropping a line always drops a whole entry.
std::string onOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text;
}

} // namespace

std::optional<std::vector<Line>> lastHour(double now) {
    const double since = now - kWindowSeconds;
    std::vector<Line> lines;
    for (auto& entry : platform::LogHub::shared().recent()) {
        // An entry exactly an hour old is kept: with `now` at 7200, one at 3600 stays and one at
        // 3599 goes. If nothing matches, the result is an empty vector, not none.
        if (entry.subsystem != TavrinLog::kSubsystem || entry.timestamp < since)
            continue;
        lines.push_back(Line{entry.timestamp, std::move(entry.category), std::move(entry.message)});
    }
    return lines;
}

std::string format(const std::vector<Line>& lines, std::size_t maxBytes, const std::string& timeZone,
                   const std::string& home) {
    const TimeFormatter time(timeZone);
    const CrashReportSanitizer::UserHome scrubbedHome = CrashReportSanitizer::userHome(home);
    std::vector<std::string> formatted;
    formatted.reserve(lines.size());
    std::size_t size = 0;
    for (const auto& line : lines) {
        // A logged file name need not be UTF-8, and one such byte would keep
        // the whole report from being sent.
        const std::string written = time(line.date) + " [" + line.category + "] " + line.message;
        formatted.push_back(CrashReportSanitizer::scrubbingUserPaths(
            onOneLine(UnicodeText::wellFormed(written)), scrubbedHome));
        size += formatted.back().size() + 1;
    }

    std::size_t dropped = 0;
    // Each line counts one byte extra for its line feed. Lines of 10, 20 and 30 bytes make 63;
    // with a budget of 52 the first goes, 52 remain and the loop stops.
    while (size > maxBytes && dropped < formatted.size()) {
        size -= formatted[dropped].size() + 1;
        ++dropped;
    }

    // These are views into `formatted`, and later `omitted`, so both must stay unchanged until the
    // text is joined.
    std::vector<std::string_view> kept(formatted.begin() + static_cast<std::ptrdiff_t>(dropped),
                                       formatted.end());
    const std::string omitted = "(" + std::to_string(dropped) + " earlier lines omitted)";
    if (dropped > 0)
        kept.insert(kept.begin(), omitted);
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += kept[i];
    }
    return text;
}

} // namespace TavrinLogCollector
