#include "Shared/Models/ZodizPage.h"

#include "Core/Localization/Loc.h"

namespace {

struct PageInfo {
    ZodizPage page;
    std::string_view key;
    std::string_view raw;
    std::string_view icon;
    std::string_view title;
};

constexpr std::array<PageInfo, 6> kPages{{
    {ZodizPage::music, "music", "Música", "music.note", locKey("module.music")},
    {ZodizPage::fileShelf, "fileShelf", "Archivos", "tray.full.fill", locKey("module.tray")},
    {ZodizPage::text, "text", "Texto", "doc.on.clipboard.fill", locKey("module.clipboard")},
    {ZodizPage::systemMonitor, "systemMonitor", "Rendimiento", "gauge.with.dots.needle.bottom.50percent",
     locKey("module.monitor")},
    {ZodizPage::cleaner, "cleaner", "Limpieza", "sparkles", locKey("module.cleaner")},
    {ZodizPage::pomodoro, "pomodoro", "Pomodoro", "target", locKey("module.focus")},
}};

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
    return info(page).key;
}
std::string_view rawValue(ZodizPage page) {
    return info(page).raw;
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
    for (const auto& entry : kPages) {
        if (entry.raw == raw) {
            return entry.page;
        }
    }
    return std::nullopt;
}

std::optional<ZodizPage> fromKey(std::string_view key) {
    for (const auto& entry : kPages) {
        if (entry.key == key) {
            return entry.page;
        }
    }
    return fromRaw(key);
}

} // namespace ZodizPages
