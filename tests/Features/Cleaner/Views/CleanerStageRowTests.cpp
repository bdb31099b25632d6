/*
 * Checks one stage row of the cleaner on its own: how each stage shows in its tile, text, colour
 * and marks, how it holds its height with long texts, and when its spinner's clock runs. Each test
 * gets its row from row() and shows the host separately, so content and size can be set before
 * anything is visible. Timer checks read the shared loop directly after a change, without
 * settle(), so starting and stopping must take effect at once.
 */
#include "Features/Cleaner/Views/CleanerStageRow.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/ViewModels/CleanerCategoryInfo.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Shared/UIComponents/Views/FrameClock.h"
#include "Shared/UIComponents/Views/SymbolImage.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

using Stage = CleanerStageRow::Stage;

constexpr int kWidth = 520;

QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

class CleanerStageRowTest : public ::testing::Test, protected CleanerPageStage {
protected:
    // Category and stage count only on the first call; later calls return the same row. The host
    // is its Qt parent and deletes it, so the fixture has no destructor for it.
    CleanerStageRow& row(CleanerCategory category = CleanerCategory::browserCache,
                         std::optional<Stage> stage = std::nullopt) {
        if (row_ == nullptr) {
            row_ = new CleanerStageRow(category, localizedInfo(category, 100), stage, &host);
            host.resize(kWidth, 64);
            row_->setGeometry(0, 0, kWidth, 64);
        }
        return *row_;
    }
    // Kept apart from row() so that a test can also show the host again after hiding it. A failed
    // ASSERT leaves this helper only, not the test.
    void show() {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    CleanerStageRow* row_ = nullptr;
};

TEST_F(CleanerStageRowTest, ShowsTheStageAsTextColourAndTile) {
    const TavrinTheme theme = TavrinTheme::light();
    // A null picture means no image is saved, and an empty text means the whole status mark is
    // hidden. The colour is compared only where there is a text.
    struct Case {
        std::optional<Stage> stage;
        const char* picture;
        std::optional<std::string> text;
        TavrinRGB color;
        bool selected;
        bool spinner;
        bool checkmark;
    };
    const Case cases[] = {
        {std::nullopt, nullptr, std::nullopt, {}, false, false, false},
        {Stage::pending, "pending", loc("cleaner.page.stage.pending"), theme.textTertiary(), false, false,
         false},
        {Stage::scanning, "scanning", loc("cleaner.page.stage.scanning"), theme.accentText(), true, true,
         false},
        {Stage::done, "done", loc("cleaner.page.stage.done"), theme.successText(), false, false, true},
    };
    auto& r = row();
    show();
    // One row goes through the stages in turn, so leftovers of the stage before would be noticed.
    // It ends on done, which the icon and accessibility checks after the loop rely on.
    for (const auto& c : cases) {
        r.setStage(c.stage);
        settle();
        const std::string name = c.picture != nullptr ? c.picture : "none";
        if (c.picture != nullptr) {
            saveViewImage(renderWidget(host, {kWidth, 64}), QStringLiteral("CleanerStageRow"),
                          QString::fromLatin1(c.picture));
        }
        EXPECT_EQ(r.iconTile()->isSelected(), c.selected) << name;
        EXPECT_EQ(r.statusMark()->isVisible(), c.text.has_value()) << name;
        EXPECT_EQ(r.spinner()->isVisible(), c.spinner) << name;
        EXPECT_EQ(r.statusIcon()->isVisible(), c.checkmark) << name;
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1: 520 - 1 - 12 =
        // 507.
        if (c.text) {
            EXPECT_EQ(r.statusText()->text(), qs(*c.text)) << name;
            EXPECT_EQ(r.statusText()->color(), c.color) << name;
            // The mark sits at the trailing edge, 12 in.
            EXPECT_EQ(r.statusMark()->geometry().right(), kWidth - 1 - 12) << name;
        }
        EXPECT_EQ(r.height(), 64) << name;
    }
    EXPECT_EQ(r.statusIcon()->systemName(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(r.iconTile()->systemImage(),
              qs(std::string(CleanerCategories::iconName(CleanerCategory::browserCache))));
    EXPECT_EQ(r.iconTile()->tileSize(), 36);
    EXPECT_EQ(r.iconTile()->x(), 12);

    auto* element = QAccessible::queryAccessibleInterface(&r);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), r.titleLabel()->text() + QStringLiteral(", ") +
                                                    r.infoLabel()->text() + QStringLiteral(", ") +
                                                    qs(loc("cleaner.page.stage.done")));
    // Title, explanation and stage are joined in the row's own name, so its parts are not offered
    // again as children.
    EXPECT_EQ(element->childCount(), 0);
}

TEST_F(CleanerStageRowTest, KeepsItsHeightAndCutsLongTexts) {
    auto& r = row(CleanerCategory::largeFiles, Stage::pending);
    // The run of 40 letters has no place to break, so wrapping is tried with an overlong word as
    // well as with too much text.
    r.setInfo("A long explanation " + std::string(40, 'x') +
              " that goes on and on over several lines of the row, "
              "more than two lines can hold at this width, and then some more words to be sure of it.");
    host.resize(360, 200);
    r.setGeometry(0, 0, 360, 64);
    show();
    settle();
    EXPECT_EQ(r.height(), 64);
    EXPECT_EQ(r.titleLabel()->lines(r.titleLabel()->width()).size(), 1);
    const auto lines = r.infoLabel()->lines(r.infoLabel()->width());
    ASSERT_EQ(lines.size(), 2);
    // U+2026 is the ellipsis: the text is cut at the end of the second line, not just clipped.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_EQ(r.infoLabel()->color(), TavrinTheme::light().textSecondary());
    EXPECT_EQ(r.titleLabel()->color(), TavrinTheme::light().textPrimary());
    // The whole explanation is the tooltip, as plain text.
    r.setInfo("Files <b>over</b> 100 MB");
    // Qt can take a tooltip with tags for rich text, so the check is that the angle brackets come
    // through as typed.
    EXPECT_EQ(toolTipAsShown(r.toolTip()), QStringLiteral("Files <b>over</b> 100 MB"));
    // In a column that offers more, the row stays 64 high.
    auto* column = new QVBoxLayout(&host);
    column->addWidget(&r);
    host.resize(360, 300);
    // The layout now has 300 to give to its single row, and the row must not grow into it.
    settle();
    EXPECT_EQ(r.height(), 64);
}

TEST_F(CleanerStageRowTest, ItsSpinnerTurnsOnlyWhileScanningAndSeen) {
    auto& r = row(CleanerCategory::userCaches, Stage::pending);
    show();
    EXPECT_FALSE(r.spinnerClock().isTicking());
    // Visible but not scanning: no timer at all may be waiting on the loop, not even an idle one.
    EXPECT_EQ(loop.pendingTimerCount(), 0u);

    r.setStage(Stage::scanning);
    EXPECT_TRUE(r.spinnerClock().isTicking());
    // Time passes through the clock's ticks, which shows that it keeps going after the first.
    loop.advance(0.5);
    EXPECT_TRUE(r.spinnerClock().isTicking());

    host.hide();
    // The stage is still scanning; hiding the host alone stops the clock, and showing it again
    // restarts it without another setStage().
    EXPECT_FALSE(r.spinnerClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    show();
    EXPECT_TRUE(r.spinnerClock().isTicking());

    r.setStage(Stage::done);
    EXPECT_FALSE(r.spinnerClock().isTicking());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    r.setStage(std::nullopt);
    // Taking the stage away after done must not leave a timer behind either.
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

} // namespace
