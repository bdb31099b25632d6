/*
 * Checks the tray's two counted texts in English: 1 takes the singular, 0 and larger counts the
 * plural, and an empty shelf reads "No files yet" instead of a number.
 */
#include "Features/Tray/Hub/TrayText.h"

#include "Support/EnglishTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(TrayTextTest, OnlyACountOfOneTakesTheSingularText) {
    // Kept in scope for the whole test, as the lookups below expect the English wording.
    const tavrin::testing::EnglishTexts texts;
    struct Case {
        std::int64_t count;
        const char* added;
        const char* onShelf;
    };
    const Case cases[] = {
        {0, "0 files added to the tray", "No files yet"},
        {1, "1 file added to the tray", "1 file"},
        {2, "2 files added to the tray", "2 files"},
        {30, "30 files added to the tray", "30 files"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayText::added(c.count), c.added) << c.count;
        EXPECT_EQ(TrayText::count(c.count), c.onShelf) << c.count;
    }
}

} // namespace
