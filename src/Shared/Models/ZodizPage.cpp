/*
 * Translates notch pages to and from their text forms and looks up their icons and titles. Stored
 * page keys live in a table private to this file, while the raw titles come from the table in the
 * header. Icon and title share a third table, which info() searches on behalf of the accessors.
 */
#include "Shared/Models/ZodizPage.h"

#include "Core/Localization/Loc.h"

#include <algorithm>

namespace {

// The page keys, the case names, are what storage keeps.
constexpr auto kPageKeys = platform::rawValues<ZodizPage>({
    {ZodizPage::music, "music"},
    {ZodizPage::fileShelf, "fileShelf"},
    {ZodizPage::text, "text"},
    {ZodizPage::systemMonitor, "systemMonitor"},
    {ZodizPage::cleaner, "cleaner"},
    {ZodizPage::pomodoro, "pomodoro"},
});

struct PageInfo {
    ZodizPage page;
    std::string_view icon;
    std::string_view title;
};

constexpr std::array<PageInfo, 6> kPages{{
    {ZodizPage::music, "music.note", locKey("module.music")},
    {ZodizPage::fileShelf, "tray.full.fill", locKey("module.tray")},
    {ZodizPage::text, "doc.on.clipboard.fill", locKey("module.clipboard")},
    {ZodizPage::systemMonitor, "gauge.with.dots.needle.bottom.50percent", locKey("module.monitor")},
    {ZodizPage::cleaner, "sparkles", locKey("module.cleaner")},
    {ZodizPage::pomodoro, "target", locKey("module.focus")},
}};
// A page missing here would silently take the first row's icon and title.
static_assert(std::ranges::equal(kPages, ZodizPages::allCases, {}, &PageInfo::page));

// The fallback is reached only by a value outside the enumeration, since the assertion above gives
// each declared page a row; it keeps the returned reference valid.
const PageInfo& info(ZodizPage page) {
    for (const auto& entry : kPages) {
        if (entry.page == page) {
            return entry;
        }
    }
    return kPages.front();
}

} // namespace

std::string_view pageKey(ZodizPage page) {
    return kPageKeys.rawValue(page);
}
std::string_view rawValue(ZodizPage page) {
    return ZodizPages::kRawValues.rawValue(page);
}
std::string_view iconName(ZodizPage page) {
    return info(page).icon;
}
std::string_view titleKey(ZodizPage page) {
    return info(page).title;
}
std::string localizedTitle(ZodizPage page) {
    return loc(titleKey(page));
}

namespace ZodizPages {

std::optional<ZodizPage> fromRaw(std::string_view raw) {
    return kRawValues.fromRaw(raw);
}

// Keys win over raw values: "text" matches at once, while "Texto" misses the key table and is
// found by the second lookup. A string in neither table gives no page.
std::optional<ZodizPage> fromKey(std::string_view key) {
    if (const auto page = kPageKeys.fromRaw(key)) {
        return page;
    }
    return fromRaw(key);
}

} // namespace ZodizPages
