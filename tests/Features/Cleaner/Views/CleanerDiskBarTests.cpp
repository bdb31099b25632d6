/*
 * Gives a CleanerDiskBar disk readings and selected amounts through setDisk() and checks the name,
 * the free text, the accessible name, the geometry and the drawn colours. Without a usable reading
 * the bar and the free text are hidden and the name stands alone. Colours are sampled from a
 * rendered image at fractions of the track's width.
 */
#include "Features/Cleaner/Views/CleanerDiskBar.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/Models/CleanerItem.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Support/ViewRendering.h"

#include <QAccessible>
#include <gtest/gtest.h>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

// A decimal gigabyte, so 125 * kGB reads as 125.0 GB in the expected text.
constexpr std::int64_t kGB = 1'000'000'000;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

class CleanerDiskBarTest : public ::testing::Test, protected CleanerPageStage {
protected:
    CleanerDiskBarTest() : bar(new CleanerDiskBar(&host)) { ViewEnvironment::setIsWindow(&host, true); }

    QString accessibleName() const {
        return QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name);
    }

    CleanerDiskBar* bar;
};

TEST_F(CleanerDiskBarTest, WithoutAUsableReadingOnlyTheNameShows) {
    // Two cases end alike: no reading at all, which falls back to the general disk name, and a
    // reading with a total of 0, which keeps its own name but has nothing to take shares of. The
    // selection of 10 GB must not bring the bar back in either.
    for (const auto& [disk, name] :
         {std::pair{std::optional<CleanerDiskSpace>{}, loc("cleaner.hero.disk")},
          std::pair{std::optional(CleanerDiskSpace{"Data", 0, 0}), std::string("Data")}}) {
        bar->setDisk(disk, 10 * kGB);
        EXPECT_EQ(bar->nameBlock()->text(), text(name));
        EXPECT_TRUE(bar->bar()->isHidden());
        EXPECT_TRUE(bar->freeBlock()->isHidden());
        EXPECT_EQ(bar->shares(), std::nullopt);
        EXPECT_EQ(accessibleName(), text(name));
    }
}

TEST_F(CleanerDiskBarTest, AReadingShowsTheBarWithTheSelectionAtTheEndOfTheUsedPart) {
    // 75% used, of which 20% of the disk is selected.
    bar->setDisk(CleanerDiskSpace{std::nullopt, 500 * kGB, 125 * kGB}, 100 * kGB);
    EXPECT_EQ(bar->nameBlock()->text(), text(loc("cleaner.hero.disk")));
    const QString free =
        QStringLiteral("125.0 GB ") + text(loc("cleaner.hero.free", CleanerItem::format(500 * kGB)));
    EXPECT_EQ(bar->freeBlock()->text(), free);
    EXPECT_FALSE(bar->bar()->isHidden());
    EXPECT_FALSE(bar->freeBlock()->isHidden());
    EXPECT_EQ(accessibleName(), bar->nameBlock()->text() + QStringLiteral(", ") + free);

    const QImage image = renderWidget(*bar, QSize(720, 24));
    saveViewImage(image, QStringLiteral("CleanerDiskBar"), QStringLiteral("reading"));
    const QRect track = bar->bar()->geometry();
    EXPECT_EQ(track.width(), 360);
    EXPECT_EQ(track.height(), 8);
    // right() is the last column of the track, so 1 more is the first free one, and 12 is the gap.
    EXPECT_EQ(bar->freeBlock()->x(), track.right() + 1 + 12);
    EXPECT_EQ(track.x(), bar->nameBlock()->geometry().right() + 1 + 12);

    const TavrinTheme theme = ViewEnvironment::theme(bar);
    const int y = track.center().y();
    // Turns a share into a pixel on the 360 wide track. Used is (500 - 125) / 500 = 0.75 and
    // selected 100 / 500 = 0.20, so the accent runs from pixel 198 to 270, and 0.65 lands inside
    // it at 234.
    const auto at = [&](double share) {
        return colorAt(image, {track.x() + static_cast<int>(share * 360), y});
    };
    // Selected from 55% to 75%; used without the selection before it, the
    // bare track after it.
    EXPECT_TRUE(colorsClose(at(0.65), toQColor(theme.accent())));
    EXPECT_FALSE(colorsClose(at(0.45), toQColor(theme.accent())));
    EXPECT_FALSE(colorsClose(at(0.85), toQColor(theme.accent())));
    EXPECT_FALSE(colorsClose(at(0.45), at(0.85)));
    EXPECT_TRUE(colorsClose(at(0.10), at(0.45)));
    EXPECT_TRUE(colorsClose(at(0.85), at(0.98)));

    // The same bar goes from a reading back to none, so what the reading made visible has to be
    // hidden again.
    bar->setDisk(std::nullopt, 0);
    EXPECT_TRUE(bar->bar()->isHidden());
    EXPECT_TRUE(bar->freeBlock()->isHidden());
}

} // namespace
