/*
 * Pins the page table from both directions: page to key, raw value, icon and title key, and text
 * back to page. One row per page drives the forward functions and the reverse lookups together, so
 * a reordered or renamed page fails here. Separate tests cover near misses that must find nothing
 * and titles that must resolve to real text.
 */
#include "Shared/Models/ZodizPage.h"

#include "Core/Localization/Loc.h"

#include <gtest/gtest.h>

TEST(ZodizPage, KeysRawValuesAndIconsFollowTheTable) {
    struct Row {
        ZodizPage page;
        const char* key;
        const char* raw;
        const char* icon;
        const char* title;
    };
    const Row rows[] = {
        {ZodizPage::music, "music", "Música", "music.note", "module.music"},
        {ZodizPage::fileShelf, "fileShelf", "Archivos", "tray.full.fill", "module.tray"},
        {ZodizPage::text, "text", "Texto", "doc.on.clipboard.fill", "module.clipboard"},
        {ZodizPage::systemMonitor, "systemMonitor", "Rendimiento", "gauge.with.dots.needle.bottom.50percent",
         "module.monitor"},
        {ZodizPage::cleaner, "cleaner", "Limpieza", "sparkles", "module.cleaner"},
        {ZodizPage::pomodoro, "pomodoro", "Pomodoro", "target", "module.focus"},
    };
    // Fatal on a mismatch, because the loop indexes allCases by row number; a page added without a
    // row stops here.
    ASSERT_EQ(ZodizPages::allCases.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(ZodizPages::allCases[i], r.page) << r.key;
        EXPECT_EQ(pageKey(r.page), r.key);
        EXPECT_EQ(rawValue(r.page), r.raw);
        EXPECT_EQ(iconName(r.page), r.icon);
        EXPECT_EQ(titleKey(r.page), r.title);
        EXPECT_EQ(ZodizPages::fromKey(r.key), r.page);
        // fromKey accepts the raw value as well, so "Texto" finds the same page as "text".
        EXPECT_EQ(ZodizPages::fromKey(r.raw), r.page);
        EXPECT_EQ(ZodizPages::fromRaw(r.raw), r.page);
    }
}

TEST(ZodizPage, LookupsAreExact) {
    // Near misses in case, surrounding spaces and accents: "Musica" lacks the accent of "Música"
    // and must not match.
    for (const char* text :
         {"rendimiento", "SystemMonitor", " systemMonitor", "systemMonitor ", "", "Musica"}) {
        EXPECT_FALSE(ZodizPages::fromKey(text).has_value()) << '"' << text << '"';
    }
    // Raw values are the Spanish titles, never the keys.
    EXPECT_FALSE(ZodizPages::fromRaw("music").has_value());
    // Differs from the key "pomodoro" in its capital only.
    EXPECT_EQ(ZodizPages::fromRaw("Pomodoro"), ZodizPage::pomodoro);
}

TEST(ZodizPage, TitlesComeFromTheModuleKeysNotThePageKeys) {
    EXPECT_EQ(localizedTitle(ZodizPage::fileShelf), loc("module.tray"));
    EXPECT_EQ(localizedTitle(ZodizPage::pomodoro), loc("module.focus"));
    for (auto page : ZodizPages::allCases) {
        EXPECT_NE(localizedTitle(page), titleKey(page)) << "no text for " << titleKey(page);
    }
}
