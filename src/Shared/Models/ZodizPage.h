#pragma once

#include "Platform/RawValues.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The pages the opened notch can show. Persisted by page key (the case name),
// never by raw value (a fixed Spanish title).
enum class ZodizPage { music, fileShelf, text, systemMonitor, cleaner, pomodoro };

// The form written to storage: the case name.
std::string_view pageKey(ZodizPage page);
// The fixed Spanish title that is the page's raw text.
std::string_view rawValue(ZodizPage page);
// The system symbol name of the page's icon.
std::string_view iconName(ZodizPage page);
// The localization key of the page's title (the owning module's title).
std::string_view titleKey(ZodizPage page);
// The title in the application's current language; any thread.
std::string localizedTitle(ZodizPage page);

namespace ZodizPages {

inline constexpr auto kRawValues = platform::rawValues<ZodizPage>({
    {ZodizPage::music, "Música"},
    {ZodizPage::fileShelf, "Archivos"},
    {ZodizPage::text, "Texto"},
    {ZodizPage::systemMonitor, "Rendimiento"},
    {ZodizPage::cleaner, "Limpieza"},
    {ZodizPage::pomodoro, "Pomodoro"},
});

// Exact match against the raw values only.
std::optional<ZodizPage> fromRaw(std::string_view raw);
// Exact match against the page keys, then against the raw values.
std::optional<ZodizPage> fromKey(std::string_view key);
// The six pages in declaration order.
inline constexpr std::array<ZodizPage, 6> allCases = kRawValues.allCases();

} // namespace ZodizPages
