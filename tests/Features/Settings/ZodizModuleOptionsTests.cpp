/*
 * Checks page by page which option blocks are offered, and that a hint with the right icon exists
 * just where one is expected.
 */
#include "Features/Settings/ZodizModuleOptions.h"

#include <gtest/gtest.h>

namespace {

using B = ZodizModuleOptions::Block;

TEST(ZodizModuleOptions, EachPageShowsItsOwnBlocks) {
    struct Row {
        ZodizPage page;
        std::vector<B> blocks;
        const char* hintIcon; // null: no hint line
    };
    // Blocks are compared as vectors, so their order counts too: the text page has to give
    // retention, images and excludedApps in this order.
    const Row rows[] = {
        {ZodizPage::music, {B::marquee}, nullptr},
        {ZodizPage::fileShelf, {B::hint}, "eye"},
        {ZodizPage::text, {B::retention, B::images, B::excludedApps}, nullptr},
        {ZodizPage::systemMonitor, {B::hint}, "cpu"},
        {ZodizPage::cleaner, {}, nullptr},
        {ZodizPage::pomodoro, {}, nullptr},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ZodizModuleOptions::blocks(row.page), row.blocks) << pageKey(row.page);
        const auto hint = ZodizModuleOptions::hint(row.page);
        ASSERT_EQ(hint.has_value(), row.hintIcon != nullptr) << pageKey(row.page);
        if (hint) {
            EXPECT_EQ(hint->icon, row.hintIcon);
        }
    }
}

} // namespace
