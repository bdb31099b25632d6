/*
 * Puts one row of the cleaner window's list on screen and checks what it shows and what its
 * controls do. Each test builds a CleanerItem and passes it to the fixture's helper, which places
 * a new view in the stage's host, waits for the window and returns the laid-out row. Changes to a
 * row already on screen go in through setItem. Clicks come out in three places: a counter bumped
 * by the toggle callback, the quick look service with its panel, and the list of actions kept by
 * the workspace.
 */
#include "Features/Cleaner/Views/CleanerWindowRowView.h"

#include "Core/Localization/Loc.h"
#include "Features/Cleaner/ViewModels/CleanerItemRowRules.h"
#include "Features/Cleaner/Views/CleanerPageStage.h"
#include "Features/Cleaner/Views/CleanupRiskBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/PlainTextBlock.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinBadge.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinCheckbox.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconButton.h"
#include "Shared/UIComponents/DesignSystem/Components/Views/TavrinIconTile.h"
#include "Support/ViewRendering.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace cleanerpagetest;
using namespace tavrin::testing;

namespace {

// The width a row gets unless a test asks for another; the path test needs both this one and a
// much wider one.
constexpr int kRowWidth = 640;

// Looks the key up in the active tables, so the expectations follow the wording there and do not
// repeat it.
QString t(std::string_view key) {
    return QString::fromStdString(loc(key));
}

// The base supplies the host, the home folder and the services the row is built with. Bases
// outlive the members declared here, so the row is gone before the host it sits in.
class CleanerWindowRowViewTest : public ::testing::Test, protected CleanerPageStage {
protected:
    // Builds a new row and drops the one before it, so a reference from an earlier call dangles as
    // soon as this is called again.
    CleanerWindowRowView& row(CleanerItem shown, int width = kRowWidth) {
        row_ = std::make_unique<CleanerWindowRowView>(
            std::move(shown), home, [this] { ++toggles; }, quickLookService, workspace, &host);
        // The row decides its own height; the host takes the same size, so a picture of the host
        // holds the row and nothing around it.
        host.resize(width, row_->height());
        row_->setGeometry(0, 0, width, row_->height());
        row_->show();
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        settle();
        return *row_;
    }
    // Maps into the root's coordinates, since x() alone is relative to each widget's own parent
    // and would not compare across nested widgets. The root must be an ancestor of the widget.
    static int left(const QWidget* widget, const QWidget* root) {
        return widget->mapTo(root, QPoint(0, 0)).x();
    }

    // Counts over the whole test, across rows, because the callback captures the fixture.
    int toggles = 0;
    // Also a child of the host. Destroying it here first takes it out of the host's children, so
    // it is not deleted twice.
    std::unique_ptr<CleanerWindowRowView> row_;
};

// The age and the running owner are written onto the item afterwards, as the item helper takes
// neither.
CleanerItem project(std::optional<std::int64_t> inactiveDays, bool appIsRunning,
                    CleanupRisk risk = CleanupRisk::safe) {
    auto found = item("p", CleanerCategory::projectArtifacts, 12 * kMB, false, risk);
    found.inactiveDays = inactiveDays;
    found.appIsRunning = appIsRunning;
    return found;
}

// An item gets the forgotten badge from 90 inactive days on, while an unknown age counts as not
// forgotten. The risk badge shows in every case.
TEST_F(CleanerWindowRowViewTest, BadgesFollowTheRiskTheAgeAndTheOwnerInThatOrder) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> inactiveDays;
        bool appIsRunning;
        bool forgotten;
    };
    // Each case changes one thing against the plain first one, and 89 and 90 stand on either side
    // of the limit.
    const Case cases[] = {
        {"no age", std::nullopt, false, false},
        {"89 days", 89, false, false},
        {"90 days", 90, false, true},
        {"app open", std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        auto& r = row(project(c.inactiveDays, c.appIsRunning));
        EXPECT_TRUE(r.riskBadge()->isVisibleTo(&r)) << c.name;
        EXPECT_EQ(r.forgottenBadge()->isVisibleTo(&r), c.forgotten) << c.name;
        EXPECT_EQ(r.appOpenBadge()->isVisibleTo(&r), c.appIsRunning) << c.name;
        if (c.forgotten) {
            EXPECT_EQ(r.forgottenBadge()->text(), QString::fromStdString(loc("cleaner.badge.forgotten", 90)));
            EXPECT_EQ(r.forgottenBadge()->systemImage(), QStringLiteral("clock"));
        }
    }

    // An old item with a risk and a running owner shows all three badges at once, which the
    // comparison of their order below needs.
    auto& r = row(project(120, true, CleanupRisk::caution));
    EXPECT_EQ(r.riskBadge()->badge()->text(), t("cleaner.risk.caution"));
    EXPECT_EQ(r.riskBadge()->badge()->kind(), TavrinBadge::Kind::danger);
    EXPECT_EQ(r.riskBadge()->toolTip(), t("cleaner.risk.caution.help"));
    EXPECT_EQ(r.appOpenBadge()->text(), t("cleaner.badge.appOpen"));
    EXPECT_EQ(r.appOpenBadge()->toolTip(), t("cleaner.badge.appOpen.help"));
    // Strictly less, so two pieces starting at the same x fail as well.
    EXPECT_LT(left(r.nameText(), &r), left(r.riskBadge(), &r));
    EXPECT_LT(left(r.riskBadge(), &r), left(r.forgottenBadge(), &r));
    EXPECT_LT(left(r.forgottenBadge(), &r), left(r.appOpenBadge(), &r));
    // Every badge whole.
    for (auto* badge : r.findChildren<TavrinBadge*>()) {
        // A badge cut for lack of room would show a text other than its full one; hidden badges
        // have nothing to cut.
        if (badge->isVisibleTo(&r)) {
            EXPECT_EQ(badge->shownText(), badge->text());
        }
    }
    // The picture is for looking at; no expectation reads it.
    saveViewImage(renderWidget(host, r.size()), QStringLiteral("CleanerWindowRowView"),
                  QStringLiteral("caution-app-open"));
}

TEST_F(CleanerWindowRowViewTest, TheRowsMeasuresComeFromItsPaddings) {
    auto& r = row(project(std::nullopt, false));
    // No date: no date text; the size keeps its 70 points.
    EXPECT_FALSE(r.dateText()->isVisibleTo(&r));
    // A minimum and not an exact width, so that a longer size may widen the column.
    EXPECT_GE(r.sizeText()->width(), 70);
    EXPECT_EQ(r.sizeShown(), QString::fromStdString(CleanerItem::format(12 * kMB)));
    // 5 above and below the tallest piece, everything centred between.
    int top = r.height();
    // Top starts at the row's height and bottom at 0, so the first piece already replaces both and
    // the loop ends with the outermost edges.
    int bottom = 0;
    const std::vector<QWidget*> pieces{r.checkbox(),  r.iconTile(), r.nameText(),
                                       r.riskBadge(), r.pathText(), r.quickLookButton()};
    for (QWidget* piece : pieces) {
        const QRect frame(piece->mapTo(&r, QPoint(0, 0)), piece->size());
        top = std::min(top, frame.top());
        // QRect's bottom() is the last row inside the rectangle, hence the 1: a piece 26 high at y
        // 5 has bottom() 30 and ends at 31.
        bottom = std::max(bottom, frame.bottom() + 1);
    }
    EXPECT_EQ(top, 5);
    EXPECT_EQ(bottom, r.height() - 5);
    // The static height must agree with the one the layout arrives at.
    EXPECT_EQ(r.height(), CleanerWindowRowView::rowHeight(&r));
    EXPECT_EQ(r.quickLookButton()->height(), 26);
    EXPECT_EQ(r.revealButton()->height(), 26);
    EXPECT_EQ(r.iconTile()->height(), 24);
    EXPECT_EQ(r.quickLookButton()->label(), t("cleanerWindow.quickLook"));
    EXPECT_EQ(r.revealButton()->label(), t("cleanerWindow.revealInFinder"));

    // With a date it shows in the locale's form, and the size column stays as wide.
    auto dated = project(std::nullopt, false);
    // This is 8464.5 days of 86400 seconds. Counted from the start of 2001 in UTC that is noon on
    // 5 March 2024, so a local offset of a few hours does not change the day shown.
    dated.lastModifiedDate = 731332800.0;
    // The same row takes the new item, so the date text hidden until now has to appear in place.
    r.setItem(dated);
    settle();
    EXPECT_TRUE(r.dateText()->isVisibleTo(&r));
    EXPECT_EQ(r.dateText()->text(), QStringLiteral("Mar 5, 2024"));
    EXPECT_GE(r.sizeText()->width(), 70);
    EXPECT_LT(r.dateText()->geometry().right(), r.sizeText()->geometry().left());
}

TEST_F(CleanerWindowRowViewTest, ThePathIsShortenedOnlyUnderTheHomeFolder) {
    struct Case {
        const char* name;
        fs::path path;
        QString shown;
    };
    // The sibling's path begins with the same letters as the home folder. Comparing plain text
    // would shorten it to "~by/x"; only whole path components may match.
    const Case cases[] = {
        {"the home folder", home, QStringLiteral("~")},
        {"below it", home / ".cache/app", QStringLiteral("~/.cache/app")},
        {"a sibling sharing its name", fs::path(home.string() + "by/x"),
         QString::fromStdString(home.string() + "by/x")},
        {"outside", "/opt/data", QStringLiteral("/opt/data")},
    };
    for (const auto& c : cases) {
        // At 1400 wide the paths fit uncut, so the text on screen can equal the full display path.
        auto& r = row(item("i", CleanerCategory::userCaches, 1, false, CleanupRisk::safe, c.path), 1400);
        EXPECT_EQ(r.displayPath(), c.shown) << c.name;
        EXPECT_EQ(r.pathShown(), c.shown) << c.name;
    }
    // A long path is cut in the middle, keeping its name.
    auto& r = row(item("i", CleanerCategory::userCaches, 1, false, CleanupRisk::safe,
                       home / std::string(300, 'd') / "last-name.bin"));
    // At the default width the 300-letter folder cannot fit. The ellipsis must fall inside it,
    // with the start and the file name kept at both ends.
    EXPECT_TRUE(r.pathShown().contains(QChar(0x2026)));
    EXPECT_TRUE(r.pathShown().endsWith(QStringLiteral("last-name.bin")));
    EXPECT_TRUE(r.pathShown().startsWith(QStringLiteral("~/d")));
}

TEST_F(CleanerWindowRowViewTest, NamesAndPathsShowAsWritten) {
    auto shown =
        item("<b>bold</b>", CleanerCategory::userCaches, 1, true, CleanupRisk::safe, "/tmp/<img src=x>");
    auto& r = row(shown);
    EXPECT_EQ(r.nameShown(), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(r.checkbox()->label(), "<b>bold</b>");
    // Qt reads a tool tip that looks like markup as rich text, so the comparison is made on what
    // the reader would see.
    EXPECT_EQ(toolTipAsShown(r.nameText()->toolTip()), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(toolTipAsShown(r.toolTip()), QStringLiteral("/tmp/<img src=x>"));
    EXPECT_EQ(r.checkbox()->state(), TavrinCheckbox::Mark::on);

    // A name from a key, formatted with its arguments.
    shown.nameKey = "cleanerWindow.confirmEmptyTrash.message";
    // The item still carries its literal name; once a key is set, the key's text takes its place.
    shown.nameArguments = {"5 MB"};
    r.setItem(shown);
    EXPECT_EQ(r.nameText()->accessibleName(),
              QString::fromStdString(loc("cleanerWindow.confirmEmptyTrash.message", std::string("5 MB"))));
}

TEST_F(CleanerWindowRowViewTest, TheCheckboxOnlyAsksAndTheButtonsPreviewAndReveal) {
    const auto found = item("a", CleanerCategory::userCaches, 1, false, CleanupRisk::safe, home / "a.bin");
    auto& r = row(found);
    QTest::mouseClick(r.checkbox(), Qt::LeftButton, {}, r.checkbox()->rect().center());
    // The click reaches the callback once and changes nothing in the row itself.
    EXPECT_EQ(toggles, 1);
    // The caller passes the new state; until then the row shows the old one.
    EXPECT_EQ(r.checkbox()->state(), TavrinCheckbox::Mark::off);
    auto selected = found;
    selected.isSelected = true;
    r.setItem(selected);
    EXPECT_EQ(r.checkbox()->state(), TavrinCheckbox::Mark::on);

    // The button works as a switch: the first click opens the preview with just this row's file,
    // the second closes it. The service's state and the panel are checked separately, as one could
    // change without the other.
    QTest::mouseClick(r.quickLookButton(), Qt::LeftButton, {}, r.quickLookButton()->rect().center());
    EXPECT_TRUE(quickLookService.isQuickLookOpen().get());
    EXPECT_EQ(quickLookService.urls().get(), (std::vector<fs::path>{home / "a.bin"}));
    EXPECT_TRUE(quickLook.panel().isVisible());
    QTest::mouseClick(r.quickLookButton(), Qt::LeftButton, {}, r.quickLookButton()->rect().center());
    EXPECT_FALSE(quickLookService.isQuickLookOpen().get());
    EXPECT_FALSE(quickLook.panel().isVisible());

    // Space on the row does the same.
    r.setFocus();
    QTest::keyClick(&r, Qt::Key_Space);
    EXPECT_TRUE(quickLookService.isQuickLookOpen().get());
    QTest::keyClick(&r, Qt::Key_Space);
    EXPECT_FALSE(quickLookService.isQuickLookOpen().get());

    QTest::mouseClick(r.revealButton(), Qt::LeftButton, {}, r.revealButton()->rect().center());
    // The whole list is compared, so the previews above must have left no action in the workspace.
    EXPECT_EQ(workspace.actions, (std::vector<std::string>{"reveal " + (home / "a.bin").string()}));
    // Still the one click on the checkbox: previewing and revealing leave the selection alone.
    EXPECT_EQ(toggles, 1);
}

} // namespace
