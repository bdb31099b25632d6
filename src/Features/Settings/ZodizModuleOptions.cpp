/*
 * Maps pages to fixed lists and keeps no state between calls. blocks() and hint() must agree: a
 * page listed with Block::hint needs a Hint, as fileShelf and systemMonitor have.
 */
#include "Features/Settings/ZodizModuleOptions.h"

#include "Core/Localization/Loc.h"

namespace ZodizModuleOptions {

std::vector<Block> blocks(ZodizPage page) {
    switch (page) {
    case ZodizPage::music:
        return {Block::marquee};
    case ZodizPage::text:
        return {Block::retention, Block::images, Block::excludedApps};
    case ZodizPage::fileShelf:
    case ZodizPage::systemMonitor:
        return {Block::hint};
    case ZodizPage::cleaner:
    case ZodizPage::pomodoro:
        return {};
    }
    // Reached by a value outside the enumerators. The switch has no default, so a compiler can
    // warn about a page that is not handled.
    return {};
}

std::optional<Hint> hint(ZodizPage page) {
    switch (page) {
    case ZodizPage::fileShelf:
        return Hint{"eye", "settings.modules.fileShelf.quickLookHint"};
    case ZodizPage::systemMonitor:
        return Hint{"cpu", "settings.modules.perf.hint"};
    case ZodizPage::music:
    case ZodizPage::text:
    case ZodizPage::cleaner:
    case ZodizPage::pomodoro:
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, double>> marqueeDelays() {
    return {{loc("settings.music.delay.1_5"), 1.5},
            {loc("settings.music.delay.2_5"), 2.5},
            {loc("settings.music.delay.4_0"), 4.0}};
}

// 0 is the choice for always, not a period of zero days; the others count days, so a week is 7.
std::vector<std::pair<std::string, std::int64_t>> retentionDays() {
    return {{loc("clipboard.retention.always"), 0},
            {loc("clipboard.retention.day"), 1},
            {loc("clipboard.retention.week"), 7},
            {loc("clipboard.retention.month"), 30}};
}

} // namespace ZodizModuleOptions
